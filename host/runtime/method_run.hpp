// What a form's method runs for, and the method that runs now in the process: what the one place
// that runs form methods (Window::runMethod) names when one fails, and what a fatal signal's
// handler can still read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// What a method runs for: an event of an object ("pushButton" of "btDONE"), or a custom
// method called by its name (no object).
struct MethodCall {
    std::string_view event;
    std::string_view object;
    // "pushButton of btDONE", or the custom method's name.
    std::string text() const;
};

// What a call of a form's custom method came to: it ran to its end, it failed (the failure
// reported as any failed method is), or the form has no such method.
enum class Called : std::uint8_t { ran, failed, noSuchMethod };

// What the host says of a thrown value that is no std::exception and so has no message.
inline constexpr std::string_view kNotStdException = "threw something that is not a std::exception";

// Marks, while it lives, the method of the form named form as the one that runs now in the
// process, the one before it again after it.
class RunningMethod {
  public:
    explicit RunningMethod(const std::string& form) noexcept;
    ~RunningMethod();
    RunningMethod(const RunningMethod&) = delete;
    RunningMethod& operator=(const RunningMethod&) = delete;

  private:
    const char* outer_;
};

// The module name of the form whose method runs now in the process, or nullptr: read by one
// pointer load, so a signal handler may ask it.
const char* formRunningNow() noexcept;

}  // namespace host
