// A form's method failed: the error is recorded and shown.
#include "host/desktop.hpp"

namespace host {

void Desktop::handlerFailed(Window& w, const Event& event, std::string_view what) {
    lastError_ = w.formName() + ": " + std::string(eventName(event.kind())) + " of " +
                 std::string(event.self().name()) + ": " + std::string(what);
    errorShow(lastError_);
}

}  // namespace host
