#include "host/runtime/method_run.hpp"

#include <atomic>

namespace host {

namespace {

// A signal handler reads it, so it is a lock-free atomic: never torn, never cached.
std::atomic<const char*> running{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

}  // namespace

std::string MethodCall::text() const {
    std::string s(event);
    if (!object.empty()) s.append(" of ").append(object);
    return s;
}

RunningMethod::RunningMethod(const std::string& form) noexcept
    : outer_(running.exchange(form.c_str())) {}

RunningMethod::~RunningMethod() {
    running.store(outer_);
}

const char* formRunningNow() noexcept {
    return running.load();
}

}  // namespace host
