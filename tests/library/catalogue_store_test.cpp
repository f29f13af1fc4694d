#include "document_library.h"
#include "platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <climits>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace velmora {
namespace {

using testing::readFile;
using testing::storedText;
using testing::TempFolder;
using testing::writeFile;

TEST(Catalogue, EntriesArePositionedAndPicturedAsTheListShowsThem)
{
    const auto& catalogue = DocumentCatalog();
    EXPECT_EQ(catalogue.front().caption, "Акт_об_отказе_по_поводу_опоздания");
    EXPECT_EQ(catalogue[6].caption, "Трудовой_договор");
    EXPECT_EQ(catalogue[kCatalogueCount - 1].caption, "Трудовой_договор_с_мигрантом");
    std::set<std::string_view> captions;
    for (int i = 0; i < kDocumentCount; ++i) {
        const TCatalogEntry& entry = catalogue[i];
        EXPECT_EQ(entry.position, i);
        EXPECT_EQ(entry.imageIndex, 0);
        EXPECT_EQ(entry.selectedIndex, i == kCatalogueCount - 1 ? 0 : 1) << entry.caption;
        EXPECT_EQ(IsInMoreTemplates(i), i >= kCatalogueCount) << entry.caption;
        EXPECT_EQ(entry.stateIndex, -1);
        EXPECT_EQ(entry.overlayIndex, -1);
        EXPECT_LE(entry.caption.size(), 255u);
        // Captions become file names: nothing a file system would refuse.
        EXPECT_EQ(entry.caption.find_first_of("/\\:*?\"<>|"), std::string_view::npos) << entry.caption;
        captions.insert(entry.caption);
    }
    EXPECT_EQ(captions.size(), catalogue.size()) << "captions must be unique";
}

struct NameCase {
    int position;
    const char* expected;  // nullptr: none
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << "position " << c.position;
}

class ResourceNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResourceNames, FollowThePositionRule)
{
    const auto name = ResourceNameOf(GetParam().position);
    if (GetParam().expected)
        EXPECT_EQ(name, std::optional<std::string>(GetParam().expected));
    else
        EXPECT_FALSE(name.has_value());
}

INSTANTIATE_TEST_SUITE_P(Positions, ResourceNames,
                         ::testing::Values(NameCase{0, "t_1"}, NameCase{6, "t_7"}, NameCase{40, "t_41"},
                                           NameCase{kDocumentCount, nullptr}, NameCase{-1, nullptr},
                                           NameCase{INT_MIN, nullptr}));

// The group "More templates" follows the catalogue under the same rule: its first
// entry, position 41, is stored as "T_42".
TEST(ResourceNames, CoverTheGroupAfterTheCatalogue)
{
    EXPECT_EQ(ResourceNameOf(kDocumentCount - 1), "t_" + std::to_string(kDocumentCount));
    if (kMoreTemplateCount > 0) {
        EXPECT_EQ(ResourceNameOf(kCatalogueCount), std::optional<std::string>("t_42"));
    }
}

TEST(Store, LookupIgnoresCaseAndChecksType)
{
    EXPECT_TRUE(FindStoredDocument("t_7"));
    EXPECT_TRUE(FindStoredDocument("T_7"));
    EXPECT_TRUE(FindStoredDocument("t_7", "file"));
    EXPECT_FALSE(FindStoredDocument("t_7", "RCDATA"));
    EXPECT_FALSE(FindStoredDocument("t_" + std::to_string(kDocumentCount + 1)));
    EXPECT_FALSE(FindStoredDocument("t_"));
    EXPECT_FALSE(FindStoredDocument(""));
}

TEST(Store, EveryStoredBlockIsItsFileByteForByte)
{
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(VELMORA_DOCUMENTS_DIR)) {
        if (file.path().extension() != ".rtf")
            continue;
        const std::string name = file.path().stem().string();
        const auto block = FindStoredDocument(name);
        ASSERT_TRUE(block) << name;
        EXPECT_TRUE(readFile(file.path()) == storedText(name)) << name << " differs from its file";
        ++checked;
    }
    for (int position = 0; position < kDocumentCount; ++position)
        EXPECT_TRUE(FindStoredDocument(*ResourceNameOf(position))) << position;
    EXPECT_GE(checked, kDocumentCount);
}

TEST(Extract, WritesTheBlockAndTruncatesALargerFile)
{
    TempFolder folder;
    const auto path = folder.path() / "r.rtf";
    writeFile(path, std::string(2'000'000, 'x'));
    ExtractDocument("t_18", path);
    EXPECT_TRUE(readFile(path) == storedText("t_18"));
    EXPECT_EQ(std::filesystem::file_size(path), FindStoredDocument("t_18")->size());
}

TEST(Extract, UnknownResourceIsReportedByName)
{
    TempFolder folder;
    try {
        ExtractDocument("t_99", folder.path() / "r.rtf");
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        EXPECT_STREQ(error.what(), "Resource t_99 not found");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "r.rtf"));
}

TEST(Extract, MissingFolderIsCannotCreateFile)
{
    TempFolder folder;
    const auto path = folder.path() / "missing" / "r.rtf";
    try {
        ExtractDocument("t_1", path);
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + path.string());
    }
}

TEST(Extract, UnwritableFolderLeavesTheOldFileUntouched)
{
    TempFolder folder;
    const auto path = folder.path() / "r.rtf";
    writeFile(path, "previous document");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Privileges that ignore permissions (root), and Windows, whose read-only folders
    // still take new files, leave nothing to test.
    if (const auto probe = folder.path() / "probe"; std::ofstream(probe)) {
        std::filesystem::remove(probe);
        GTEST_SKIP() << "the folder takes new files whatever its permissions";
    }
    try {
        ExtractDocument("t_1", path);
        ADD_FAILURE() << "no error";
    } catch (const LibraryError& error) {
        // The system's own reason, so that the window can say what to do about it.
        EXPECT_EQ(platform::ReasonOf(error.Reason()), FileErrorReason::AccessDenied) << error.Reason().message();
    }
    EXPECT_EQ(readFile(path), "previous document");
}

// Folders the test run prepares from outside, where a write really fails: one the
// user may not write to, one on a full disk (VELMORA_UNWRITABLE_FOLDER,
// VELMORA_FULL_FOLDER). Under Wine this is how the Windows calls' own reasons show.
struct PreparedFailure {
    const char* name;
    const char* variable;
    FileErrorReason reason;
};

class WriteRefusedBySystem : public ::testing::TestWithParam<PreparedFailure> {};

TEST_P(WriteRefusedBySystem, SaysTheSystemsReason)
{
    const char* folder = std::getenv(GetParam().variable);
    if (folder == nullptr || *folder == '\0')
        GTEST_SKIP() << GetParam().variable << " is not set";
    const auto path = std::filesystem::path(folder) / "r.rtf";
    try {
        ExtractDocument("t_7", path);  // the largest documents fill a small disk
        ExtractDocument("t_28", std::filesystem::path(folder) / "k.rtf");
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        EXPECT_EQ(platform::ReasonOf(error.Reason()), GetParam().reason) << error.what() << ": " << error.Reason().message();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteRefusedBySystem,
                         ::testing::Values(PreparedFailure{"unwritable", "VELMORA_UNWRITABLE_FOLDER",
                                                           FileErrorReason::AccessDenied},
                                           PreparedFailure{"full", "VELMORA_FULL_FOLDER", FileErrorReason::DiskFull}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Extract, MissingFolderIsReportedWithItsReason)
{
    TempFolder folder;
    const auto path = folder.path() / "missing" / "r.rtf";
    try {
        ExtractDocument("t_1", path);
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::CannotCreateFile);
        EXPECT_EQ(platform::ReasonOf(error.Reason()), FileErrorReason::NotFound) << error.Reason().message();
    }
}

TEST(Extract, FolderInTheWayIsCannotCreateFileAndStaysUntouched)
{
    TempFolder folder;
    const auto path = folder.path() / "r.rtf";
    std::filesystem::create_directory(path);
    writeFile(path / "inside.txt", "kept");
    EXPECT_THROW(ExtractDocument("t_1", path), LibraryError);
    EXPECT_EQ(readFile(path / "inside.txt"), "kept");
}

#ifndef _WIN32  // Windows has no pipes in the file system
// Moving a file over a device or a pipe succeeds, and would replace it.
TEST(Extract, PipeInTheWayIsRefusedAndStaysAPipe)
{
    TempFolder folder;
    const auto path = folder.path() / "r.rtf";
    if (::mkfifo(path.c_str(), 0600) != 0)
        GTEST_SKIP() << "no pipes here";
    try {
        ExtractDocument("t_1", path);
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + path.string() + ": not a regular file");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}
#endif

}  // namespace
}  // namespace velmora
