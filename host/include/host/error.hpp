// The error the host throws at a form that asked for something its design does not have. Like
// any exception out of a form's method it ends that method, and the host shows its message.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <stdexcept>

namespace host {

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace host

#endif  // FORMHOST_CXX20
