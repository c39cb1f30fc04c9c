/*
 * Draws evenly from 0 to n - 1; n must be at least 1.
 */
#include "platform/system/random.h"

namespace orvanta {

int SeededRandom::below(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

}  // namespace orvanta
