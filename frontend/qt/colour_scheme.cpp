#include "frontend/qt/colour_scheme.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace qt {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr int kReplyMs = 100;  // a portal that does not answer by then is taken as absent
constexpr unsigned kPrefersDark = 1, kPrefersLight = 2;

// The portal's colour scheme: 0 for no preference (or no portal).
unsigned portalScheme() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return 0;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
    QVariant value = reply.arguments().first();
    // The value comes as a variant, in older portals a variant in a variant.
    while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    return value.toUInt();
}

bool paletteIsDark() {
    const QPalette p = QGuiApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

// The toolkit's own parts (the message box, the title bar Qt draws on Wayland) in the dark
// tone, where the portal asks for dark and the palette is light.
QPalette darkened(QPalette p) {
    const image::Palette& own = image::paletteOf(image::Tone::dark);
    const auto qcolor = [](host::Color c) { return QColor(c.r, c.g, c.b); };
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        p.setColor(role, qcolor(own.face));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, qcolor(own.lit));
    return p;
}

}  // namespace

ColourScheme::ColourScheme(std::function<void()> changed) : changed_(std::move(changed)) {
    read();
    reread_.setSingleShot(true);
    connect(&reread_, &QTimer::timeout, this, [this] {
        const image::Tone was = tone_;
        read();
        if (tone_ != was) changed_();
    });
    // The signal's arguments are not needed: it only says to read the setting again.
    QDBusConnection::sessionBus().connect(
        kPortal, kPortalPath, kSettings, QStringLiteral("SettingChanged"), &reread_, SLOT(start()));
}

void ColourScheme::read() {
    const unsigned scheme = portalScheme();
    if (!lightPalette_ && paletteIsDark()) {  // the toolkit's theme is dark already
        tone_ = scheme == kPrefersLight ? image::Tone::light : image::Tone::dark;
        return;
    }
    tone_ = scheme == kPrefersDark ? image::Tone::dark : image::Tone::light;
    if (tone_ == image::Tone::dark && !lightPalette_) {
        lightPalette_ = QGuiApplication::palette();
        QGuiApplication::setPalette(darkened(*lightPalette_));
    } else if (tone_ == image::Tone::light && lightPalette_) {
        QGuiApplication::setPalette(*lightPalette_);
        lightPalette_.reset();
    }
}

}  // namespace qt
