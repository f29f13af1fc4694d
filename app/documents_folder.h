// The user's documents folder, where the work folder lives on Linux.
#pragma once

#include <QString>

#include <filesystem>

namespace velmora {

// `location` (the desktop's documents folder) as a path, created first when it
// is missing: the work folder is made one level deep, so without its parent
// no document could be shown. Minimal installations often have no ~/Documents.
std::filesystem::path UserDocumentsFolder(const QString& location);

}  // namespace velmora
