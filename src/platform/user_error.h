#pragma once

#include <stdexcept>

namespace orvanta {

// A message of the program's own for the user, translated, in UTF-8: an
// operation that could not be done, told as it is. Other exceptions are
// faults of the program or of a library, whose English texts the user
// never sees.
class UserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvanta
