#pragma once
#include <stdexcept>

namespace app {

/// A save that cannot be read or written: the message says which file and why.
class SaveStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace app
