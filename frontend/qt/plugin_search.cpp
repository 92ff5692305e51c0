#include "frontend/qt/plugin_search.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "host/loading/module_files.hpp"
#include "host/loading/plugin_dirs.hpp"

namespace qt {

bool trustPluginSearch(std::string& error) {
    // Before an application exists this is QT_PLUGIN_PATH's directories and Qt's own.
    const QStringList paths = QCoreApplication::libraryPaths();
    QStringList searched = paths;
    searched += qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    // The application's directory, as Qt finds it: the executable's, links resolved.
    if (const QFileInfo exe(QStringLiteral("/proc/self/exe")); exe.exists())
        searched += QFileInfo(exe.canonicalFilePath()).absolutePath();
    if (const auto& bin = host::executableDir(); bin) searched += QFile::decodeName(bin->c_str());
    for (const QString& dir : searched) {
        const std::string fault =
            host::searchedDirectoryFault(QFile::encodeName(dir).toStdString());
        if (!fault.empty()) {
            error = "refused: " + fault;
            return false;
        }
    }
    QCoreApplication::setLibraryPaths(paths);
    return true;
}

}  // namespace qt
