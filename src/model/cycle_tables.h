#pragma once

#include <array>
#include <cstdint>

namespace orvanta {

inline constexpr int kIntellectDays = 33;
inline constexpr int kEmotionDays = 28;
inline constexpr int kPhysicalDays = 23;

// One sampled sine period per cycle at the current zoom, in thousandths.
// A sample covers two pixel columns, so a day covers dayWidth / 2 samples.
class CycleTables {
public:
    // Room for spans up to a day width of 100 pixels.
    static constexpr int kMaxDayWidth = 100;

    explicit CycleTables(int dayWidth = 14) { SetDayWidth(dayWidth); }

    void SetDayWidth(int width);

    int dayWidth() const { return dayWidth_; }
    int intellectSpan() const { return intellectSpan_; }
    int emotionSpan() const { return emotionSpan_; }
    int physicalSpan() const { return physicalSpan_; }

    // Any sample index, negative included, wraps into the period.
    int IntellectAt(int32_t i) const { return intellect_[wrap(i, intellectSpan_)]; }
    int EmotionAt(int32_t i) const { return emotion_[wrap(i, emotionSpan_)]; }
    int PhysicalAt(int32_t i) const { return physical_[wrap(i, physicalSpan_)]; }

    // Sample index of a whole day at the given age (negative before the birth).
    int32_t dayIndex(int32_t age) const { return age * dayWidth_ / 2; }

private:
    static int32_t wrap(int32_t i, int32_t n) { return ((i % n) + n) % n; }

    int dayWidth_ = 0;
    int intellectSpan_ = 0;
    int emotionSpan_ = 0;
    int physicalSpan_ = 0;
    std::array<int16_t, kMaxDayWidth * kIntellectDays / 2 + 1> intellect_{};
    std::array<int16_t, kMaxDayWidth * kEmotionDays / 2 + 1> emotion_{};
    std::array<int16_t, kMaxDayWidth * kPhysicalDays / 2 + 1> physical_{};
};

// Curve heights on the chart: a band's half height times a sample divided by
// these, so the three curves reach 80 %, 67 % and 57 % of the half height.
inline constexpr int kIntellectDivisor = 1250;
inline constexpr int kEmotionDivisor = 1500;
inline constexpr int kPhysicalDivisor = 1750;

// Three times a composite value: the sum of the signed values (relative) or
// of their magnitudes (absolute).
template <typename T>
T compositeSum(T intellect, T emotion, T physical, bool relative)
{
    if (relative)
        return intellect + emotion + physical;
    const auto magnitude = [](T v) { return v < 0 ? -v : v; };
    return magnitude(intellect) + magnitude(emotion) + magnitude(physical);
}

// The three values of one day, in thousandths.
struct DayValues {
    int intellect = 0;
    int emotion = 0;
    int physical = 0;
};

DayValues valuesAtAge(const CycleTables& tables, int32_t age);

// Whole percent, halves to the even neighbour (945 gives 94, -95 gives -10).
int wholePercentOf(int sample);

}  // namespace orvanta
