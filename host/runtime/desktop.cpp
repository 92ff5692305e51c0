// The desktop itself: opening forms into windows, finding windows, calling a form's custom
// methods and reporting what failed in a form's method, the screen services.
#include "host/runtime/desktop.hpp"

#include "host/text/ascii.hpp"

namespace host {

Desktop::Desktop(Frontend& frontend, ModuleLoader loader, Services services)
    : frontend_(frontend), services_(std::move(services)), loader_(std::move(loader)) {
    services_.notices.sendTo([this](std::string_view text) { frontend_.notice(text); });
    services_.notices.waitVia([this](std::string_view text, int ready, int timeoutMs) {
        return frontend_.keepWaiting(text, ready, timeoutMs);
    });
}

Desktop::~Desktop() {
    // Forms are destroyed without running their close handlers here: closeAll() is the orderly
    // way, and the front ends call it; this only frees what is left.
    order_.clear();
    active_ = nullptr;
    windows_.clear();
}

Window* Desktop::open(std::string_view name) {
    Result<ModuleLoader::Found> found = loader_.find(name);
    if (!found) {
        lastError_ = found.reason();
        return nullptr;
    }
    const std::uint64_t id = nextId_++;
    std::unique_ptr<Window> created;
    try {
        WindowOwner& owner = *this;
        created = std::make_unique<Window>(owner, id, runningForm(),
                                           std::move(found.value().module), *found->cls);
    } catch (const std::exception& e) {
        lastError_ = "cannot open form \"" + std::string(name) + "\": " + e.what();
        return nullptr;
    } catch (...) {  // from the form's constructor
        lastError_ =
            "cannot open form \"" + std::string(name) + "\": " + std::string(kNotStdException);
        return nullptr;
    }
    Window* w = windows_.emplace(id, std::move(created)).first->second.get();
    order_.insert(order_.begin(), w);
    if (firstId_ == 0) {
        firstId_ = id;
        firstHandsBack_ = found->cls->handsBackResult;
    }
    Event opening(On::open, w->page());
    w->dispatch(opening);
    moveToFront(*w);
    makeActive(w);
    changed();
    return w;
}

// The window whose form's method runs now: a busy one that does not wait (the forms it waits
// for run theirs meanwhile); 0 when none runs.
std::uint64_t Desktop::runningForm() const {
    for (const Window* w : order_)
        if (w->isBusy() && !w->isSuspended()) return w->id();
    return 0;
}

Window* Desktop::find(std::uint64_t id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window* Desktop::findByTitle(std::string_view title) const {
    for (Window* w : order_)
        if (w->title() == title) return w;
    return nullptr;
}

void Desktop::delayScreenUpdates(bool yes) {
    if (held_ == yes) return;
    held_ = yes;
    changed();
}

void Desktop::changed() {
    frontend_.changed();
}

Called Desktop::call(Window& w, std::string_view method, const std::string& arg) {
    for (const CustomMethodRow& m : w.formClass().customMethods) {
        if (!equalsNoCase(m.name, method)) continue;
        const bool ran = w.runMethod({method, {}}, [&](Form& f) { (f.*m.method)(arg); });
        return ran ? Called::ran : Called::failed;
    }
    return Called::noSuchMethod;
}

void Desktop::methodFailed(const Window& w, MethodCall what, std::string_view why) {
    lastError_ = w.formName() + ": " + what.text() + ": " + std::string(why);
    errorShow(lastError_);
    frontend_.methodFailed(lastError_);
}

}  // namespace host
