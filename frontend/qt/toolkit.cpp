#include "frontend/qt/toolkit.hpp"

#include "frontend/qt/accessible.hpp"
#include "frontend/qt/plugin_search.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qt {

namespace {

constexpr int kStartFailed = 2;

// What Qt said while starting, and last while running: the reason of a failure.
std::string& firstWarning() {
    static std::string text;
    return text;
}
bool starting = false;
bool guarded = false;

[[noreturn]] void fail(const char* what, const std::string& reason) {
    const std::string line = std::string("formhost: ") + what + ": " + reason + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(kStartFailed);
}

std::string firstLine(const QString& text) {
    std::string s = text.toStdString();
    if (const auto nl = s.find('\n'); nl != std::string::npos) s.resize(nl);
    return s;
}

// Qt's own messages stay off the terminal; a fatal one ends the run here, with our line and
// status, rather than by abort() and a core dump.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        if (firstWarning().empty() || !starting) firstWarning() = firstLine(text);
        return;
    }
    if (type != QtFatalMsg) return;
    const std::string reason = firstWarning().empty() ? firstLine(text) : firstWarning();
    fail(starting ? "cannot open a window" : "the window system failed", reason);
}

void onExit() {
    if (!guarded) return;
    fail("the display went away",
         firstWarning().empty() ? "the toolkit ended the run" : firstWarning());
}

// Xlib, which the X platform plugin also uses, prints a line of its own and exits when the
// connection breaks under one of its calls; the run says it once, in our words.
int onXlibConnectionLost(void*) {
    fail("the display went away", "the X11 connection broke");
    return 0;
}

void quietXlib() {
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);  // only where Qt loaded it
    if (!xlib) return;
    if (void* set = ::dlsym(xlib, "XSetIOErrorHandler"))
        reinterpret_cast<SetHandler>(set)(onXlibConnectionLost);
    ::dlclose(xlib);
}

// The windows' class, application id and icon are formhost's: the installed theme's icon, or
// the one built in.
void nameApplication() {
    QGuiApplication::setApplicationName(QStringLiteral("formhost"));
    QGuiApplication::setDesktopFileName(QStringLiteral("formhost"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("formhost"), QIcon(QStringLiteral(":/formhost/formhost-48.png"))));
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return (x && *x) || (wayland && *wayland) || (platform && *platform);
}

}  // namespace

std::unique_ptr<QApplication> startToolkit(std::string& error) {
    if (!haveDisplay()) {
        error = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }
    if (!trustPluginSearch(error)) return nullptr;
    qInstallMessageHandler(onQtMessage);
    static int argc = 1;
    static char name[] = "formhost";
    static char* argv[] = {name, nullptr};
    starting = true;
    auto app = std::make_unique<QApplication>(argc, argv);
    nameApplication();
    installAccessibility();
    quietXlib();
    starting = false;
    firstWarning().clear();
    static const bool registered = std::atexit(onExit) == 0;
    (void)registered;
    return app;
}

void windowSystemFailed(const std::string& reason) {
    fail("the window system failed", reason);
}

void guardUnexpectedExit(bool on) {
    guarded = on;
}

}  // namespace qt
