#include "document_library.h"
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
#ifndef _WIN32
    EXPECT_EQ(DefaultWorkFolderPath("/home/user/Documents"), std::filesystem::path("/home/user/Documents/XELD"));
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
