#include "documents_folder.h"

#include <QByteArray>
#include <QDir>

#include <string>

namespace velmora {

std::filesystem::path UserDocumentsFolder(const QString& location)
{
    // A failure shows later, as the work folder's "Cannot create file".
    if (!location.isEmpty()) QDir().mkpath(location);
    const QByteArray utf8 = location.toUtf8();
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace velmora
