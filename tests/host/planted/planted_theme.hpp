// A Qt platform theme plugin planted where Qt looks for plugins (the application's directory):
// Qt loads it for its key "planted", and the planted library's constructor built into it would
// leave a mark and end the process with status 42. Only its metadata makes it a plugin; it is
// never used as one.
#pragma once

#include <QObject>
#include <QtPlugin>

class PlantedTheme : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE
                          "planted_theme.json")
};
