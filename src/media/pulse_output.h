#pragma once

#include <functional>
#include <memory>

namespace orvanta {

// Stereo sound out through the desktop's sound server (PulseAudio, or
// PipeWire standing in for it), rendered in the stream's own callback when
// the server asks for more, some four times a second. FluidSynth's own
// PulseAudio driver writes from a thread of its own that waits for room
// through a second thread, both woken some forty times a second: together
// they cost more than the synthesiser itself.
class PulseOutput {
public:
    // Fills count frames of interleaved stereo samples; runs on the output's
    // own thread, never after the output is destroyed.
    using Render = std::function<void(float* frames, int count)>;
    // Runs on the output's own thread, once, when the server goes away or
    // drops the stream after it has played.
    using Lost = std::function<void()>;

    enum class Failure { None, NoServer, ServerSilent };

    // Connects to the server and starts asking for sound; nothing when there
    // is no server, the server refuses the stream, or it does not answer
    // within a few seconds (then `failure` says so).
    static std::unique_ptr<PulseOutput> open(int sampleRate, int periodFrames, Render render, Lost lost = {},
                                             Failure* failure = nullptr);

    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;
    // Returns once the output's thread has ended.
    ~PulseOutput();

private:
    struct Stream;
    explicit PulseOutput(std::unique_ptr<Stream> stream);

    std::unique_ptr<Stream> stream_;
};

}  // namespace orvanta
