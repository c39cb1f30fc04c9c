#pragma once

namespace orvanta {

// Clears a flag for as long as it lives, then puts back the value it found,
// also when an exception passes through. Guards made this way nest: an inner
// one gives back the cleared flag, the outer one the original value.
class ScopedClear {
public:
    explicit ScopedClear(bool& flag) : flag_(flag), saved_(flag) { flag_ = false; }
    ~ScopedClear() { flag_ = saved_; }
    ScopedClear(const ScopedClear&) = delete;
    ScopedClear& operator=(const ScopedClear&) = delete;

private:
    bool& flag_;
    bool saved_;
};

}  // namespace orvanta
