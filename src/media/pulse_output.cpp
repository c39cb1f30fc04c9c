#include "media/pulse_output.h"

#include <QCoreApplication>
#include <algorithm>
#include <pulse/pulseaudio.h>

namespace orvanta {

namespace {

constexpr size_t kFrameBytes = 2 * sizeof(float);
// A server that accepts the connection and then says nothing is given up
// on after this long; libpulse itself would wait a minute.
constexpr pa_usec_t kAnswerTime = 3 * PA_USEC_PER_SEC;

}  // namespace

// The server connection, its loop thread and the playback stream. The loop
// thread runs every callback; the other threads touch the connection only
// with the loop locked, or after the loop has stopped.
struct PulseOutput::Stream {
    Stream(PulseOutput::Render render, PulseOutput::Lost lost) : render(std::move(render)), lost(std::move(lost)) {}

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    ~Stream()
    {
        // Stopping the loop joins its thread: no callback runs after this.
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (stream) {
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }

    PulseOutput::Failure connect(int sampleRate, int periodFrames);
    bool connectPlayback(int sampleRate, int periodFrames);
    static pa_proplist* properties(const char* name, const char* value);

    // Waits, the loop locked, until the object is ready; false once it can
    // no longer become so, or the server has not answered in time.
    template <typename Object, typename State>
    bool waitUntilReady(Object* object, State (*stateOf)(const Object*), State ready, int (*good)(State))
    {
        for (State state = stateOf(object); state != ready; state = stateOf(object)) {
            if (!good(state) || silent)
                return false;
            pa_threaded_mainloop_wait(loop);
        }
        return true;
    }

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onAnswerTime(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);
    void wakeWaiter() const { pa_threaded_mainloop_signal(loop, 0); }
    // Once the stream has played, its end or the connection's is a loss.
    void checkLost(bool good);

    const PulseOutput::Render render;
    const PulseOutput::Lost lost;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    bool playing = false;  // these three only with the loop locked, or on its thread
    bool silent = false;
    bool reportedLost = false;
};

pa_proplist* PulseOutput::Stream::properties(const char* name, const char* value)
{
    pa_proplist* list = pa_proplist_new();
    pa_proplist_sets(list, name, value);
    return list;
}

PulseOutput::Failure PulseOutput::Stream::connect(int sampleRate, int periodFrames)
{
    loop = pa_threaded_mainloop_new();
    if (!loop)
        return Failure::NoServer;
    pa_threaded_mainloop_set_name(loop, "orvanta-music");
    pa_proplist* application = properties(PA_PROP_APPLICATION_NAME, "Orvanta");
    context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Orvanta", application);
    pa_proplist_free(application);
    if (!context)
        return Failure::NoServer;
    pa_context_set_state_callback(context, &Stream::onContextState, this);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return Failure::NoServer;
    pa_threaded_mainloop_lock(loop);
    pa_time_event* answerTime = nullptr;
    bool connected = pa_threaded_mainloop_start(loop) >= 0;
    if (connected) {
        answerTime = pa_context_rttime_new(context, pa_rtclock_now() + kAnswerTime, &Stream::onAnswerTime, this);
        connected = waitUntilReady(context, pa_context_get_state, PA_CONTEXT_READY, PA_CONTEXT_IS_GOOD) &&
                    connectPlayback(sampleRate, periodFrames);
    }
    if (answerTime)
        pa_threaded_mainloop_get_api(loop)->time_free(answerTime);
    playing = connected;
    const bool silentServer = silent;
    pa_threaded_mainloop_unlock(loop);
    return connected ? Failure::None : silentServer ? Failure::ServerSilent : Failure::NoServer;
}

bool PulseOutput::Stream::connectPlayback(int sampleRate, int periodFrames)
{
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, uint32_t(sampleRate), 2};
    pa_proplist* music = properties(PA_PROP_MEDIA_ROLE, "music");
    // The name a sound mixer shows.
    const QByteArray name = QCoreApplication::translate("Music", "背景音乐").toUtf8();
    stream = pa_stream_new_with_proplist(context, name.constData(), &format, nullptr, music);
    pa_proplist_free(music);
    if (!stream)
        return false;
    pa_stream_set_state_callback(stream, &Stream::onStreamState, this);
    pa_stream_set_write_callback(stream, &Stream::onWritable, this);
    // A period queued, as FluidSynth's own driver keeps, and the request
    // size left to the server: a request size of our own, or more queued,
    // made the server work many times harder for the same sound.
    const auto period = uint32_t(size_t(periodFrames) * kFrameBytes);
    const pa_buffer_attr buffer{uint32_t(-1), period, uint32_t(-1), uint32_t(-1), uint32_t(-1)};
    if (pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        return false;
    return waitUntilReady(stream, pa_stream_get_state, PA_STREAM_READY, PA_STREAM_IS_GOOD);
}

void PulseOutput::Stream::onContextState(pa_context* context, void* self)
{
    auto* output = static_cast<Stream*>(self);
    output->checkLost(PA_CONTEXT_IS_GOOD(pa_context_get_state(context)));
    output->wakeWaiter();
}

void PulseOutput::Stream::onStreamState(pa_stream* stream, void* self)
{
    auto* output = static_cast<Stream*>(self);
    output->checkLost(PA_STREAM_IS_GOOD(pa_stream_get_state(stream)));
    output->wakeWaiter();
}

void PulseOutput::Stream::onAnswerTime(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto* output = static_cast<Stream*>(self);
    output->silent = true;
    output->wakeWaiter();
}

void PulseOutput::Stream::checkLost(bool good)
{
    if (good || !playing || reportedLost)
        return;
    reportedLost = true;
    if (lost)
        lost();
}

void PulseOutput::Stream::onWritable(pa_stream* stream, size_t bytes, void* self)
{
    const auto& output = *static_cast<Stream*>(self);
    while (bytes >= kFrameBytes) {
        // Memory of the connection's own pool, so the samples are rendered straight into what is sent.
        void* data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0 || !data)
            return;
        if (size < kFrameBytes) {
            pa_stream_cancel_write(stream);
            return;
        }
        const size_t frames = std::min(size, bytes) / kFrameBytes;
        output.render(static_cast<float*>(data), int(frames));
        if (pa_stream_write(stream, data, frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= frames * kFrameBytes;
    }
}

std::unique_ptr<PulseOutput> PulseOutput::open(int sampleRate, int periodFrames, Render render, Lost lost,
                                               Failure* failure)
{
    auto stream = std::make_unique<Stream>(std::move(render), std::move(lost));
    const Failure result = stream->connect(sampleRate, periodFrames);
    if (failure)
        *failure = result;
    if (result != Failure::None)
        return nullptr;
    return std::unique_ptr<PulseOutput>(new PulseOutput(std::move(stream)));
}

PulseOutput::PulseOutput(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}

PulseOutput::~PulseOutput() = default;

}  // namespace orvanta
