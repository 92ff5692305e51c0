// The result of an operation that can fail for a reason a person should read: a value, or
// the reason it could not be had. Shaped like std::expected, which GCC 12 lacks.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <string>
#include <utility>
#include <variant>

namespace host {

// The reason of a failure, one line meant for a person ("cannot write /x/cal.ini: read-only").
struct Failure {
    std::string reason;
};

inline Failure fail(std::string reason) {
    return Failure{std::move(reason)};
}

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    // Empty when ok.
    const std::string& reason() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).reason;
    }

  private:
    std::variant<T, Failure> state_;
};

// Done, or not done for a reason.
// Callers may ignore it where a failure is reported elsewhere (the notice service).
template <>
class Result<void> {
  public:
    Result() = default;
    Result(const Failure& failure) : failed_(true), reason_(failure.reason) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return reason_; }

  private:
    bool failed_ = false;
    std::string reason_;
};

}  // namespace host

#endif  // FORMHOST_CXX20
