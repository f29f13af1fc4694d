// The work folder and its scratch files.
#include "document_library.h"
#include "platform.h"

#include <system_error>

namespace velmora {

WorkFolder::WorkFolder(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

std::filesystem::path WorkFolder::HandOffPath(std::string_view caption) const
{
    std::u8string name(caption.begin(), caption.end());
    name += u8".rtf";
    return m_folder / std::filesystem::path(name);
}

std::filesystem::path DefaultWorkFolderPath(const std::filesystem::path& documentsFolder)
{
#ifdef _WIN32
    (void)documentsFolder;
    return std::filesystem::path(L"c:\\XELD");
#else
    return documentsFolder / "XELD";
#endif
}

void DeleteScratchFiles(const WorkFolder& folder)
{
    std::error_code ignored;
    std::filesystem::remove(folder.CurrentScratchPath(), ignored);
    std::filesystem::remove(folder.SecondScratchPath(), ignored);
}

void PrepareWorkFolder(const WorkFolder& folder)
{
    DeleteScratchFiles(folder);
    std::error_code ignored;
    std::filesystem::create_directory(folder.WorkFolderPath(), ignored);
}

}  // namespace velmora
