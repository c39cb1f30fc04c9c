#pragma once

#include "model/calendar.h"

namespace orvanta {

// Today's local date, behind an interface so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
};

class SystemClock final : public Clock {
public:
    Date today() const override;
};

} // namespace orvanta
