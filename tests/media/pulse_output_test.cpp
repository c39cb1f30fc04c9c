#include "media/pulse_output.h"
#include "support/sound_server.h"

#include <QTest>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

constexpr int kRate = 32000;
constexpr int kPeriod = 8192;

// A 440 Hz tone, counting what it is asked for.
struct ToneSource {
    std::atomic<long> frames{0};
    std::atomic<int> calls{0};

    PulseOutput::Render render()
    {
        return [this](float* out, int count) {
            const long start = frames.load();
            for (int i = 0; i < count; ++i) {
                const auto sample = float(0.3 * std::sin(2 * M_PI * 440.0 * double(start + i) / kRate));
                out[2 * i] = out[2 * i + 1] = sample;
            }
            frames += count;
            ++calls;
        };
    }
};

TEST(PulseOutput, SoundsWhatItRendersAndRendersNothingOnceDestroyed)
{
    testing::PrivateSoundServer sound;
    ASSERT_TRUE(sound.ready()) << "the sound server did not start";
    testing::SoundServerAddress address(sound.address());
    ToneSource tone;
    auto output = PulseOutput::open(kRate, kPeriod, tone.render());
    ASSERT_NE(output, nullptr);
    // A tone at 0.3 of full scale has a loudness near 6 950 in 16-bit samples.
    EXPECT_TRUE(sound.waitForSound(5000, 10000));
    output.reset();
    const long rendered = tone.frames;
    QTest::qWait(300);
    EXPECT_EQ(tone.frames, rendered);
}

TEST(PulseOutput, IsNothingWithoutAServer)
{
    testing::SoundServerAddress address("unix:/nonexistent/orvanta-test/native");
    ToneSource tone;
    EXPECT_EQ(PulseOutput::open(kRate, kPeriod, tone.render()), nullptr);
    EXPECT_EQ(tone.calls, 0);
}

// A server that takes the connection and never answers is given up on
// after a few seconds, not libpulse's minute, and said to be silent.
TEST(PulseOutput, GivesUpOnAServerThatNeverAnswers)
{
    testing::SilentSoundServer silent;
    ASSERT_TRUE(silent.ready());
    testing::SoundServerAddress address(silent.address());
    ToneSource tone;
    PulseOutput::Failure failure = PulseOutput::Failure::None;
    EXPECT_EQ(PulseOutput::open(kRate, kPeriod, tone.render(), {}, &failure), nullptr);
    EXPECT_EQ(failure, PulseOutput::Failure::ServerSilent);
    EXPECT_EQ(tone.calls, 0);
}

}  // namespace
}  // namespace orvanta
