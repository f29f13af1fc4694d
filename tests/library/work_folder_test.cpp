#include "document_library.h"
#include "platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

TEST(WorkFolder, PathsDeriveFromTheFolder)
{
    const WorkFolder folder("/home/user/Documents/XELD");
    EXPECT_EQ(folder.CurrentScratchPath(), std::filesystem::path("/home/user/Documents/XELD/r.rtf"));
    EXPECT_EQ(folder.SecondScratchPath(), std::filesystem::path("/home/user/Documents/XELD/k.rtf"));
    EXPECT_EQ(folder.HandOffPath("Трудовой_договор"), testing::u8path("/home/user/Documents/XELD/Трудовой_договор.rtf"));
    // The user's own folder on every system; the shared one of older versions is only read.
    EXPECT_EQ(DefaultWorkFolderPath("/home/user/Documents"), std::filesystem::path("/home/user/Documents") / "XELD");
#ifdef _WIN32
    EXPECT_EQ(EarlierWorkFolderPath(), std::filesystem::path(L"c:\\XELD"));
#else
    EXPECT_TRUE(EarlierWorkFolderPath().empty());
#endif
}

TEST(WorkFolder, PrepareRemovesScratchFilesAndKeepsEverythingElse)
{
    TempFolder temp;
    const WorkFolder folder(temp.path() / "XELD");
    std::filesystem::create_directory(folder.WorkFolderPath());
    writeFile(folder.CurrentScratchPath(), "old r");
    writeFile(folder.SecondScratchPath(), "old k");
    writeFile(folder.HandOffPath("Трудовой_договор"), "user's edits");
    writeFile(folder.WorkFolderPath() / "notes.txt", "notes");

    PrepareWorkFolder(folder);

    EXPECT_FALSE(std::filesystem::exists(folder.CurrentScratchPath()));
    EXPECT_FALSE(std::filesystem::exists(folder.SecondScratchPath()));
    EXPECT_EQ(readFile(folder.HandOffPath("Трудовой_договор")), "user's edits");
    EXPECT_EQ(readFile(folder.WorkFolderPath() / "notes.txt"), "notes");
}

TEST(WorkFolder, PrepareCreatesOneLevelOnlyAndNeverReports)
{
    TempFolder temp;
    const WorkFolder fresh(temp.path() / "XELD");
    EXPECT_NO_THROW(PrepareWorkFolder(fresh));
    EXPECT_TRUE(std::filesystem::is_directory(fresh.WorkFolderPath()));

    const WorkFolder deep(temp.path() / "missing" / "XELD");
    EXPECT_NO_THROW(PrepareWorkFolder(deep));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "missing"));

    // A file where the folder should be: nothing is created, nothing is said.
    writeFile(temp.path() / "blocked", "a file");
    EXPECT_NO_THROW(PrepareWorkFolder(WorkFolder(temp.path() / "blocked")));
    EXPECT_EQ(readFile(temp.path() / "blocked"), "a file");
}

TEST(WorkFolder, DeleteScratchFilesIsSilentWhenTheyAreMissing)
{
    TempFolder temp;
    const WorkFolder folder(temp.path());
    writeFile(folder.SecondScratchPath(), "k only");
    EXPECT_NO_THROW(DeleteScratchFiles(folder));
    EXPECT_FALSE(std::filesystem::exists(folder.SecondScratchPath()));
    EXPECT_NO_THROW(DeleteScratchFiles(WorkFolder(temp.path() / "nowhere")));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

struct ReasonCase {
    const char* name;
    std::error_code error;
    FileErrorReason reason;
};

class SystemReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(SystemReason, IsTheKindAUserCanActOn)
{
    EXPECT_EQ(platform::ReasonOf(GetParam().error), GetParam().reason);
}

std::error_code generic(std::errc value)
{
    return std::make_error_code(value);
}

const ReasonCase kReasonCases[] = {
    {"none", {}, FileErrorReason::None},
    {"no_rights", generic(std::errc::permission_denied), FileErrorReason::AccessDenied},
    {"read_only", generic(std::errc::read_only_file_system), FileErrorReason::ReadOnlyDisk},
    {"full", generic(std::errc::no_space_on_device), FileErrorReason::DiskFull},
    {"missing", generic(std::errc::no_such_file_or_directory), FileErrorReason::NotFound},
    {"other", generic(std::errc::io_error), FileErrorReason::Other},
#ifdef _WIN32
    // Windows' own codes, which errno never holds after a Win32 call.
    {"win_access", {5, std::system_category()}, FileErrorReason::AccessDenied},
    {"win_write_protect", {19, std::system_category()}, FileErrorReason::ReadOnlyDisk},
    {"win_disk_full", {112, std::system_category()}, FileErrorReason::DiskFull},
    {"win_path_not_found", {3, std::system_category()}, FileErrorReason::NotFound},
    {"win_sharing", {32, std::system_category()}, FileErrorReason::InUse},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, SystemReason, ::testing::ValuesIn(kReasonCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
