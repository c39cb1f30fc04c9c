#include "media/pulse_output.h"

#include "media/library_symbols.h"

#include <algorithm>
#include <optional>
#include <pulse/pulseaudio.h>

namespace orvanta {

namespace {

constexpr size_t kFrameBytes = 2 * sizeof(float);

// The functions of libpulse the output uses, resolved at run time.
struct PulseApi {
    decltype(&::pa_threaded_mainloop_new) newLoop = nullptr;
    decltype(&::pa_threaded_mainloop_free) freeLoop = nullptr;
    decltype(&::pa_threaded_mainloop_start) startLoop = nullptr;
    decltype(&::pa_threaded_mainloop_stop) stopLoop = nullptr;
    decltype(&::pa_threaded_mainloop_lock) lock = nullptr;
    decltype(&::pa_threaded_mainloop_unlock) unlock = nullptr;
    decltype(&::pa_threaded_mainloop_wait) wait = nullptr;
    decltype(&::pa_threaded_mainloop_signal) signal = nullptr;
    decltype(&::pa_threaded_mainloop_get_api) loopApi = nullptr;
    decltype(&::pa_threaded_mainloop_set_name) nameLoop = nullptr;
    decltype(&::pa_proplist_new) newProperties = nullptr;
    decltype(&::pa_proplist_sets) setProperty = nullptr;
    decltype(&::pa_proplist_free) freeProperties = nullptr;
    decltype(&::pa_context_new_with_proplist) newContext = nullptr;
    decltype(&::pa_context_set_state_callback) onContextState = nullptr;
    decltype(&::pa_context_connect) connectContext = nullptr;
    decltype(&::pa_context_get_state) contextState = nullptr;
    decltype(&::pa_context_disconnect) disconnectContext = nullptr;
    decltype(&::pa_context_unref) unrefContext = nullptr;
    decltype(&::pa_stream_new_with_proplist) newStream = nullptr;
    decltype(&::pa_stream_set_state_callback) onStreamState = nullptr;
    decltype(&::pa_stream_set_write_callback) onWritable = nullptr;
    decltype(&::pa_stream_connect_playback) connectPlayback = nullptr;
    decltype(&::pa_stream_get_state) streamState = nullptr;
    decltype(&::pa_stream_begin_write) beginWrite = nullptr;
    decltype(&::pa_stream_write) write = nullptr;
    decltype(&::pa_stream_cancel_write) cancelWrite = nullptr;
    decltype(&::pa_stream_disconnect) disconnectStream = nullptr;
    decltype(&::pa_stream_unref) unrefStream = nullptr;
};

std::optional<PulseApi> loadPulseLibrary()
{
    QLibrary library(QStringLiteral("pulse"), 0);
    if (!library.load())
        return std::nullopt;
    PulseApi api;
    LibrarySymbols resolve(library);
    resolve(api.newLoop, "pa_threaded_mainloop_new");
    resolve(api.freeLoop, "pa_threaded_mainloop_free");
    resolve(api.startLoop, "pa_threaded_mainloop_start");
    resolve(api.stopLoop, "pa_threaded_mainloop_stop");
    resolve(api.lock, "pa_threaded_mainloop_lock");
    resolve(api.unlock, "pa_threaded_mainloop_unlock");
    resolve(api.wait, "pa_threaded_mainloop_wait");
    resolve(api.signal, "pa_threaded_mainloop_signal");
    resolve(api.loopApi, "pa_threaded_mainloop_get_api");
    resolve(api.nameLoop, "pa_threaded_mainloop_set_name");
    resolve(api.newProperties, "pa_proplist_new");
    resolve(api.setProperty, "pa_proplist_sets");
    resolve(api.freeProperties, "pa_proplist_free");
    resolve(api.newContext, "pa_context_new_with_proplist");
    resolve(api.onContextState, "pa_context_set_state_callback");
    resolve(api.connectContext, "pa_context_connect");
    resolve(api.contextState, "pa_context_get_state");
    resolve(api.disconnectContext, "pa_context_disconnect");
    resolve(api.unrefContext, "pa_context_unref");
    resolve(api.newStream, "pa_stream_new_with_proplist");
    resolve(api.onStreamState, "pa_stream_set_state_callback");
    resolve(api.onWritable, "pa_stream_set_write_callback");
    resolve(api.connectPlayback, "pa_stream_connect_playback");
    resolve(api.streamState, "pa_stream_get_state");
    resolve(api.beginWrite, "pa_stream_begin_write");
    resolve(api.write, "pa_stream_write");
    resolve(api.cancelWrite, "pa_stream_cancel_write");
    resolve(api.disconnectStream, "pa_stream_disconnect");
    resolve(api.unrefStream, "pa_stream_unref");
    return resolve.complete() ? std::optional<PulseApi>(api) : std::nullopt;
}

}  // namespace

// The server connection, its loop thread and the playback stream. The loop
// thread runs every callback; the other threads touch the connection only
// with the loop locked, or after the loop has stopped.
struct PulseOutput::Stream {
    Stream(const PulseApi& api, PulseOutput::Render render) : pulse(api), render(std::move(render)) {}

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    ~Stream()
    {
        // Stopping the loop joins its thread: no callback runs after this.
        if (loop)
            pulse.stopLoop(loop);
        if (stream) {
            pulse.disconnectStream(stream);
            pulse.unrefStream(stream);
        }
        if (context) {
            pulse.disconnectContext(context);
            pulse.unrefContext(context);
        }
        if (loop)
            pulse.freeLoop(loop);
    }

    bool connect(int sampleRate, int periodFrames);
    bool awaitContext();
    bool connectPlayback(int sampleRate, int periodFrames);
    pa_proplist* properties(const char* name, const char* value) const;

    // Waits, the loop locked, until the object is ready; false once it can no longer become so.
    template <typename Object, typename State>
    bool waitUntilReady(Object* object, State (*stateOf)(const Object*), State ready, int (*good)(State)) const
    {
        for (State state = stateOf(object); state != ready; state = stateOf(object)) {
            if (!good(state))
                return false;
            pulse.wait(loop);
        }
        return true;
    }

    // A change of state wakes the thread that waits for the connection.
    static void onContextState(pa_context*, void* self) { static_cast<Stream*>(self)->wakeWaiter(); }
    static void onStreamState(pa_stream*, void* self) { static_cast<Stream*>(self)->wakeWaiter(); }
    void wakeWaiter() const { pulse.signal(loop, 0); }
    static void onWritable(pa_stream* stream, size_t bytes, void* self);

    const PulseApi pulse;
    const PulseOutput::Render render;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
};

pa_proplist* PulseOutput::Stream::properties(const char* name, const char* value) const
{
    pa_proplist* list = pulse.newProperties();
    pulse.setProperty(list, name, value);
    return list;
}

bool PulseOutput::Stream::connect(int sampleRate, int periodFrames)
{
    loop = pulse.newLoop();
    if (!loop)
        return false;
    pulse.nameLoop(loop, "orvanta-music");
    pa_proplist* application = properties(PA_PROP_APPLICATION_NAME, "Orvanta");
    context = pulse.newContext(pulse.loopApi(loop), "Orvanta", application);
    pulse.freeProperties(application);
    if (!context)
        return false;
    pulse.onContextState(context, &Stream::onContextState, this);
    if (pulse.connectContext(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return false;
    pulse.lock(loop);
    const bool connected = pulse.startLoop(loop) >= 0 && awaitContext() && connectPlayback(sampleRate, periodFrames);
    pulse.unlock(loop);
    return connected;
}

bool PulseOutput::Stream::awaitContext()
{
    return waitUntilReady(context, pulse.contextState, PA_CONTEXT_READY, PA_CONTEXT_IS_GOOD);
}

bool PulseOutput::Stream::connectPlayback(int sampleRate, int periodFrames)
{
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, uint32_t(sampleRate), 2};
    pa_proplist* music = properties(PA_PROP_MEDIA_ROLE, "music");
    stream = pulse.newStream(context, "背景音乐", &format, nullptr, music);
    pulse.freeProperties(music);
    if (!stream)
        return false;
    pulse.onStreamState(stream, &Stream::onStreamState, this);
    pulse.onWritable(stream, &Stream::onWritable, this);
    // A period queued, as FluidSynth's own driver keeps, and the request
    // size left to the server: a request size of our own, or more queued,
    // made the server work many times harder for the same sound.
    const auto period = uint32_t(size_t(periodFrames) * kFrameBytes);
    const pa_buffer_attr buffer{uint32_t(-1), period, uint32_t(-1), uint32_t(-1), uint32_t(-1)};
    if (pulse.connectPlayback(stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        return false;
    return waitUntilReady(stream, pulse.streamState, PA_STREAM_READY, PA_STREAM_IS_GOOD);
}

void PulseOutput::Stream::onWritable(pa_stream* stream, size_t bytes, void* self)
{
    const auto& output = *static_cast<Stream*>(self);
    while (bytes >= kFrameBytes) {
        // Memory of the connection's own pool, so the samples are rendered straight into what is sent.
        void* data = nullptr;
        size_t size = bytes;
        if (output.pulse.beginWrite(stream, &data, &size) < 0 || !data)
            return;
        if (size < kFrameBytes) {
            output.pulse.cancelWrite(stream);
            return;
        }
        const size_t frames = std::min(size, bytes) / kFrameBytes;
        output.render(static_cast<float*>(data), int(frames));
        if (output.pulse.write(stream, data, frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= frames * kFrameBytes;
    }
}

std::unique_ptr<PulseOutput> PulseOutput::open(int sampleRate, int periodFrames, Render render)
{
    const std::optional<PulseApi> api = loadPulseLibrary();
    if (!api)
        return nullptr;
    auto stream = std::make_unique<Stream>(*api, std::move(render));
    if (!stream->connect(sampleRate, periodFrames))
        return nullptr;
    return std::unique_ptr<PulseOutput>(new PulseOutput(std::move(stream)));
}

PulseOutput::PulseOutput(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}

PulseOutput::~PulseOutput() = default;

}  // namespace orvanta
