// The work folder and its scratch files.
#include "document_library.h"
#include "safe_write.h"

#include <system_error>

namespace velmora {

WorkFolder::WorkFolder(std::filesystem::path folder, std::filesystem::path earlierFolder)
    : m_folder(std::move(folder))
    , m_earlierFolder(std::move(earlierFolder))
{
    std::error_code error;
    if (!m_earlierFolder.empty() && !m_folder.empty() && std::filesystem::equivalent(m_folder, m_earlierFolder, error))
        m_earlierFolder.clear();
}

std::filesystem::path WorkFolder::HandOffPath(std::string_view caption, DocumentLanguage language) const
{
    std::u8string name(caption.begin(), caption.end());
    if (language == DocumentLanguage::Kazakh)
        name += u8" (каз)";
    name += u8".rtf";
    return m_folder / std::filesystem::path(name);
}

std::filesystem::path DefaultWorkFolderPath(const std::filesystem::path& documentsFolder)
{
    return documentsFolder.empty() ? std::filesystem::path() : documentsFolder / "XELD";
}

std::filesystem::path EarlierWorkFolderPath()
{
#ifdef _WIN32
    return std::filesystem::path(L"c:\\XELD");
#else
    return {};
#endif
}

void RequireWorkFolder(const WorkFolder& folder)
{
    // Else every file would land in whatever the current folder happens to be.
    if (folder.WorkFolderPath().empty())
        throw LibraryError(ErrorKind::NoHomeFolder);
}

namespace {

// A scratch file, or a link planted in its place; never a folder of the same name.
void deleteScratchFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    const auto type = std::filesystem::symlink_status(path, ignored).type();
    if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink)
        std::filesystem::remove(path, ignored);
}

}  // namespace

void DeleteScratchFiles(const WorkFolder& folder)
{
    if (folder.WorkFolderPath().empty())
        return;
    deleteScratchFile(folder.CurrentScratchPath());
    deleteScratchFile(folder.SecondScratchPath());
}

void PrepareWorkFolder(const WorkFolder& folder)
{
    if (folder.WorkFolderPath().empty())
        return;
    DeleteScratchFiles(folder);
    std::error_code ignored;
    std::filesystem::create_directory(folder.WorkFolderPath(), ignored);
    RemoveWriteLeftovers(folder.WorkFolderPath());
}

}  // namespace velmora
