#include "frontend/qt/toolkit.hpp"

#include "frontend/qt/accessible.hpp"
#include "frontend/qt/display_loss.hpp"
#include "frontend/qt/plugin_search.hpp"

#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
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
// status, rather than by abort() and a core dump. So does Qt's word that the X11 connection
// broke: Qt ends the run after it with a status of its own, or lets Xlib print a line first.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QLatin1String("The X11 connection broke")))
        fail("the display went away", firstLine(text));
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        if (firstWarning().empty() || !starting) firstWarning() = firstLine(text);
        return;
    }
    if (type != QtFatalMsg) return;
    const std::string reason = firstWarning().empty() ? firstLine(text) : firstWarning();
    if (displayLost()) fail("the display went away", reason);
    fail(starting ? "cannot open a window" : "the window system failed", reason);
}

// An end that formhost did not ask for: Qt's, while it starts or once the display went away.
void onExit() {
    if (!guarded && !starting) return;
    const std::string reason =
        firstWarning().empty() ? "the toolkit ended the run" : firstWarning();
    fail(starting && !displayLost() ? "cannot open a window" : "the display went away", reason);
}

// Xlib, which the X platform plugin also uses, prints a line of its own and exits when the
// connection breaks under one of its calls; the run says it once, in our words. Xlib is loaded
// with the module (cairo uses it), before Qt opens the display.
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

// The windows' icon: the installed theme's, or the one built in, at the sizes taskbars and
// window lists ask for. Each size a window offers goes to the display with every window
// (_NET_WM_ICON): the theme's largest stay in the theme.
QIcon windowIcon() {
    constexpr int kSizes[] = {16, 24, 32, 48, 64};
    QIcon builtIn;
    for (int size : kSizes)
        builtIn.addFile(QStringLiteral(":/formhost/formhost-%1.png").arg(size), QSize(size, size));
    const QIcon source = QIcon::fromTheme(QStringLiteral("formhost"), builtIn);
    QIcon icon;
    for (int size : kSizes) icon.addPixmap(source.pixmap(size));
    return icon;
}

// The windows' class, application id and icon are formhost's.
void nameApplication() {
    QGuiApplication::setApplicationName(QStringLiteral("formhost"));
    QGuiApplication::setDesktopFileName(QStringLiteral("formhost"));
    QGuiApplication::setWindowIcon(windowIcon());
}

// Qt's connection to the X server, or -1 on another window system.
int connectionFd() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() ? xcb_get_file_descriptor(x11->connection()) : -1;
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
    static const bool registered = std::atexit(onExit) == 0;
    (void)registered;
    starting = true;
    watchDisplayLoss();
    quietXlib();  // for Xlib's first calls, before Qt sets a handler of its own
    auto app = std::make_unique<QApplication>(argc, argv);
    nameApplication();
    installAccessibility();
    quietXlib();
    toolkitStarted(connectionFd());
    starting = false;
    firstWarning().clear();
    return app;
}

void windowSystemFailed(const std::string& reason) {
    fail("the window system failed", reason);
}

void displayWentAway(const std::string& reason) {
    fail("the display went away", reason);
}

void guardUnexpectedExit(bool on) {
    guarded = on;
    if (!on) stopWatchingDisplayLoss();
}

}  // namespace qt
