#include "documents_folder.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

#include <string>

namespace velmora {

QString DocumentsLocation()
{
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("HOME"))
        return {};
#endif
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::filesystem::path UserDocumentsFolder(const QString& location)
{
    // A failure shows later, as the work folder's "Cannot create file".
    if (!location.isEmpty()) QDir().mkpath(location);
    const QByteArray utf8 = location.toUtf8();
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace velmora
