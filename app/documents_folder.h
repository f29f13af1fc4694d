// The user's documents folder, where the work folder lives on Linux.
#pragma once

#include <QString>

#include <filesystem>

namespace velmora {

// The desktop's documents folder; empty when no home folder is set (HOME empty or
// unset), where Qt would offer "//Documents" under the root folder instead.
QString DocumentsLocation();

// `location` (the desktop's documents folder) as a path, created first when it
// is missing: the work folder is made one level deep, so without its parent
// no document could be shown. Minimal installations often have no ~/Documents.
// An empty location gives an empty path: no work folder, which the library reports.
std::filesystem::path UserDocumentsFolder(const QString& location);

}  // namespace velmora
