// A variable of a form's variable block: a value, or unassigned.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace host {

template <class T>
class Var {
  public:
    Var() = default;
    Var& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    bool isAssigned() const { return value_.has_value(); }
    // An unassigned variable reads as the empty value of its type.
    const T& value() const { return value_ ? *value_ : empty_; }
    operator const T&() const { return value(); }  // NOLINT: reads like the form's own language

  private:
    std::optional<T> value_;
    static inline const T empty_{};
};

using Logical = Var<bool>;
using String = Var<std::string>;

inline bool operator==(const String& a, std::string_view b) {
    return a.value() == b;
}

}  // namespace host

#endif  // FORMHOST_CXX20
