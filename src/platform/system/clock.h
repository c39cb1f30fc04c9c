#pragma once

#include "model/calendar.h"

#include <cstdint>

namespace orvanta {

// Today's local date, behind an interface so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
    // What the random numbers are seeded from at start.
    virtual int64_t secondsSinceEpoch() const = 0;
};

class SystemClock final : public Clock {
public:
    Date today() const override;
    int64_t secondsSinceEpoch() const override;
};

}  // namespace orvanta
