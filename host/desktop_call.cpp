// Custom methods of a form, called from outside it.
#include "host/ascii.hpp"
#include "host/desktop.hpp"

namespace host {

void Desktop::failed(const Window& w, std::string_view method, std::string_view why) {
    lastError_ = w.formName() + ": " + std::string(method) + ": " + std::string(why);
    errorShow(lastError_);
}

bool Desktop::call(Window& w, std::string_view method, const std::string& arg) {
    for (const CustomMethodRow& m : w.formClass().customMethods) {
        if (!equalsNoCase(m.name, method)) continue;
        // Stays in force through the catch blocks, so a close() asked for by the method, or while
        // its error is being shown, is deferred and w remains valid.
        const Window::Busy busy(w);
        try {
            (w.form().*m.method)(arg);
        } catch (const std::exception& e) {
            failed(w, method, e.what());
        } catch (...) {
            failed(w, method, kNotStdException);
        }
        // True means the name matched, even if the method threw; the first matching row ends the
        // search.
        return true;
    }
    return false;
}

}  // namespace host
