#pragma once

#include <stdexcept>

namespace keyfold {

/// Data could not be sealed, deciphered or unpacked. The message never holds any of the data.
class SealingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace keyfold
