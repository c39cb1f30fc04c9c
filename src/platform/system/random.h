#pragma once

#include <cstdint>
#include <random>

namespace orvanta {

// The program's random numbers, behind an interface so tests can choose them.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(uint32_t value) = 0;
    // A whole number from 0 to n - 1, each equally likely.
    virtual int below(int n) = 0;
};

class SeededRandom final : public RandomSource {
public:
    void seed(uint32_t value) override { engine_.seed(value); }
    int below(int n) override;

private:
    std::mt19937 engine_;
};

}  // namespace orvanta
