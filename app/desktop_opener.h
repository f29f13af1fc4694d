// Opens a file with the application the desktop has registered for its type.
#pragma once

#include "document_library.h"

namespace velmora {

class DesktopOpener : public IFileOpener {
public:
    bool OpenWithRegisteredApplication(const std::filesystem::path& file) override;
};

}  // namespace velmora
