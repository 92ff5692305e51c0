// The desktop's light or dark preference, which the windows' page and frame follow: the
// freedesktop settings portal's colour scheme (org.freedesktop.appearance color-scheme, as
// GNOME, KDE and others publish it), else the toolkit's palette (a dark window colour under
// light text, as a dark Qt or GTK theme gives it). Followed while the run lasts.
#pragma once

#include <QObject>
#include <QPalette>
#include <QTimer>
#include <functional>
#include <optional>

#include "frontend/image/scene.hpp"

namespace qt {

class ColourScheme : public QObject {
  public:
    // changed() is called when the preference changes while the run lasts.
    explicit ColourScheme(std::function<void()> changed);

    image::Tone tone() const { return tone_; }

  private:
    void read();

    std::function<void()> changed_;
    QTimer reread_;  // the portal's change signal starts it; it reads the setting again
    image::Tone tone_ = image::Tone::light;
    // The toolkit's palette before the run darkened it for the desktop's preference.
    std::optional<QPalette> lightPalette_;
};

}  // namespace qt
