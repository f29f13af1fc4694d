// Work-folder writes against what other programs, other running copies and kills
// can do to the folder in between.
#include "document_library.h"
#include "platform.h"
#include "recording.h"
#include "safe_write.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace velmora {
namespace {

using testing::readFile;
using testing::RecordingOpener;
using testing::storedText;
using testing::TempFolder;
using testing::writeFile;
namespace fs = std::filesystem;

// Rows of the case tables print as their names.
template <typename Case>
    requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

struct NullView : IDocumentView {
    void LoadRichTextFile(const fs::path&) override {}
    void LoadWrittenRichText(std::span<const std::byte>, const fs::path&) override {}
    void Clear() override {}
};

std::string caption(int position)
{
    return std::string(DocumentCatalog()[position].caption);
}

std::string stored(int position)
{
    return storedText(*ResourceNameOf(position));
}

std::vector<fs::path> privateFilesIn(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (platform::IsPrivateFileName(entry.path().filename()))
            found.push_back(entry.path());
    return found;
}

// Makes a file look as if a write stopped long ago had left it.
void age(const fs::path& path)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - kLeftoverAge - std::chrono::minutes(1));
}

// False where the system refuses symbolic links (Windows without the privilege).
bool plantSymlink(const fs::path& to, const fs::path& link)
{
    std::error_code error;
    fs::create_symlink(to, link, error);
    return !error;
}

// The seam is process-wide: every test leaves it as it found it.
class SeamReset {
public:
    ~SeamReset() { platform::SetWriteSeam({}); }
};

// A work folder inside a temporary folder that also holds a file of the user's
// outside the work folder, where a planted link may point.
class WorkFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(folder.WorkFolderPath());
        PrepareWorkFolder(folder);
        writeFile(usersFile, "the user's letter");
    }
    void select(int position) { ShowDocumentAt(position, view, folder); }
    void send(int position) { SendCurrentToWord(folder, caption(position), opener); }
    fs::path handOff(int position) const { return folder.HandOffPath(caption(position)); }

    TempFolder temp;
    WorkFolder folder{temp.path() / "XELD"};
    fs::path usersFile = temp.path() / "letter.txt";
    NullView view;
    RecordingOpener opener;
    SeamReset seamReset;
};

// ---------------------------------------------------------------- links planted as r.rtf

#ifndef _WIN32
enum class Planted { Symlink, DanglingSymlink, HardLink };

struct PlantedCase {
    const char* name;
    Planted link;
};

class LinkAsScratch : public WorkFolderTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(LinkAsScratch, SelectionAndSendNeverWriteThroughIt)
{
    const fs::path outside = temp.path() / "created-outside.rtf";
    select(3);
    switch (GetParam().link) {
    case Planted::Symlink:
        fs::remove(folder.CurrentScratchPath());
        fs::create_symlink(usersFile, folder.CurrentScratchPath());
        break;
    case Planted::DanglingSymlink:
        fs::remove(folder.CurrentScratchPath());
        fs::create_symlink(outside, folder.CurrentScratchPath());
        break;
    case Planted::HardLink:
        fs::remove(folder.CurrentScratchPath());
        fs::create_hard_link(usersFile, folder.CurrentScratchPath());
        break;
    }

    select(6);
    EXPECT_EQ(fs::symlink_status(folder.CurrentScratchPath()).type(), fs::file_type::regular);
    EXPECT_TRUE(readFile(folder.CurrentScratchPath()) == stored(6));
    send(6);
    EXPECT_TRUE(readFile(handOff(6)) == stored(6));

    EXPECT_EQ(readFile(usersFile), "the user's letter");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_TRUE(privateFilesIn(folder.WorkFolderPath()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkAsScratch,
                         ::testing::Values(PlantedCase{"Symlink", Planted::Symlink},
                                           PlantedCase{"DanglingSymlink", Planted::DanglingSymlink},
                                           PlantedCase{"HardLink", Planted::HardLink}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the older no-replace fallback left after a kill between its two steps: the
// hand-off file and r.rtf as two names of one file. The user fills the copy in;
// the next selection must not overwrite it.
TEST_F(WorkFolderTest, ScratchSharingTheUsersCopyIsNeverWrittenThrough)
{
    writeFile(handOff(6), "filled in by the user");
    fs::create_hard_link(handOff(6), folder.CurrentScratchPath());
    select(7);
    send(6);
    EXPECT_EQ(readFile(handOff(6)), "filled in by the user");
}
#endif

// ---------------------------------------------------------------- the hand-off path

TEST_F(WorkFolderTest, EmptyHandOffFileLeftByAnOlderVersionIsWrittenAfresh)
{
    writeFile(handOff(6), "");
    select(6);
    send(6);
    EXPECT_TRUE(readFile(handOff(6)) == stored(6));
    EXPECT_FALSE(fs::exists(folder.CurrentScratchPath()));
    EXPECT_EQ(opener.requests.size(), 1u);
}

enum class InTheWay { Folder, Pipe, DanglingLink };

struct InTheWayCase {
    const char* name;
    InTheWay what;
    const char* message;  // after the path
};

class HandOffInTheWay : public WorkFolderTest, public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(HandOffInTheWay, IsAClearErrorAndNothingIsOpened)
{
    const fs::path target = handOff(6);
    switch (GetParam().what) {
    case InTheWay::Folder:
        fs::create_directory(target);
        break;
    case InTheWay::Pipe:
#ifndef _WIN32
        if (::mkfifo(target.c_str(), 0600) != 0)
#endif
            GTEST_SKIP() << "no pipes here";
        break;
    case InTheWay::DanglingLink:
        if (!plantSymlink(temp.path() / "gone.rtf", target))
            GTEST_SKIP() << "no symbolic links here";
        break;
    }
    const auto typeBefore = fs::symlink_status(target).type();
    select(6);
    try {
        send(6);
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        std::string expected = std::string("Cannot ") + GetParam().message;
        expected.replace(expected.find('%'), 1, target.string());
        EXPECT_EQ(std::string(error.what()), expected);
    }
    EXPECT_TRUE(opener.requests.empty());
    EXPECT_EQ(fs::symlink_status(target).type(), typeBefore);
    EXPECT_FALSE(fs::exists(temp.path() / "gone.rtf"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HandOffInTheWay,
                         ::testing::Values(InTheWayCase{"Folder", InTheWay::Folder, "open file %: not a regular file"},
                                           InTheWayCase{"Pipe", InTheWay::Pipe, "open file %: not a regular file"},
                                           InTheWayCase{"DanglingLink", InTheWay::DanglingLink,
                                                        "create file %: a link to a missing file is in its place"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- start-up cleaning

TEST_F(WorkFolderTest, StartUpCleaningTakesFilesLinksAndOldLeftoversOnly)
{
    const fs::path oldLeftover = folder.WorkFolderPath() / ".velmora-0123456789abcdef.tmp";
    const fs::path freshLeftover = folder.WorkFolderPath() / ".velmora-fedcba9876543210.tmp";
    const fs::path lookalike = folder.WorkFolderPath() / ".velmora-notes.tmp";
    for (const fs::path& file : {oldLeftover, freshLeftover, lookalike})
        writeFile(file, "left");
    age(oldLeftover);
    age(lookalike);
    fs::create_directory(folder.CurrentScratchPath());  // empty: a plain remove() would take it
    if (!plantSymlink(usersFile, folder.SecondScratchPath()))
        GTEST_SKIP() << "no symbolic links here";

    PrepareWorkFolder(folder);

    EXPECT_TRUE(fs::is_directory(folder.CurrentScratchPath()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.SecondScratchPath())));
    EXPECT_EQ(readFile(usersFile), "the user's letter");
    EXPECT_FALSE(fs::exists(oldLeftover));
    EXPECT_TRUE(fs::exists(freshLeftover)) << "may be another running copy's write";
    EXPECT_TRUE(fs::exists(lookalike));
}

// ---------------------------------------------------------------- failed steps

struct FailedStepCase {
    const char* name;
    platform::WriteStep step;
    bool (*hook)(platform::WriteStep);
    const char* message;  // % stands for r.rtf's path
};

template <platform::WriteStep failing>
bool failAt(platform::WriteStep step)
{
    return step != failing;
}

class FailedStep : public WorkFolderTest, public ::testing::WithParamInterface<FailedStepCase> {};

TEST_P(FailedStep, LeavesThePreviousScratchFileAndNoLeftover)
{
    select(3);
    platform::SetWriteSeam({GetParam().hook, false});
    try {
        select(6);
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        std::string expected = GetParam().message;
        if (const auto at = expected.find('%'); at != std::string::npos)
            expected.replace(at, 1, folder.CurrentScratchPath().string());
        EXPECT_EQ(std::string(error.what()), expected);
    }
    EXPECT_TRUE(readFile(folder.CurrentScratchPath()) == stored(3));
    EXPECT_TRUE(privateFilesIn(folder.WorkFolderPath()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedStep,
                         ::testing::Values(FailedStepCase{"Create", platform::WriteStep::Created,
                                                          failAt<platform::WriteStep::Created>, "Cannot create file %"},
                                           FailedStepCase{"Write", platform::WriteStep::Written,
                                                          failAt<platform::WriteStep::Written>, "Stream write error"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkFolderTest, NoWorkFolderIsReportedAndNothingIsWrittenHere)
{
    const WorkFolder none{fs::path()};
    const fs::path here = fs::current_path();
    EXPECT_NO_THROW(PrepareWorkFolder(none));
    for (const auto& call : {+[](const WorkFolder& f, IDocumentView& v, IFileOpener&) { ShowDocumentAt(6, v, f); },
                             +[](const WorkFolder& f, IDocumentView&, IFileOpener& o) {
                                 SendCurrentToWord(f, caption(6), o);
                             }}) {
        try {
            call(none, view, opener);
            FAIL() << "no error";
        } catch (const LibraryError& error) {
            EXPECT_STREQ(error.what(), "No home folder is set, so there is no work folder to write documents to");
        }
    }
    EXPECT_FALSE(fs::exists(here / "r.rtf"));
    EXPECT_FALSE(fs::exists(here / handOff(6).filename()));
    EXPECT_TRUE(opener.requests.empty());
}

// ---------------------------------------------------------------- kills

constexpr int kKilled = 86;

template <platform::WriteStep fatal>
bool killAt(platform::WriteStep step)
{
    if (step == fatal)
        std::_Exit(kKilled);
    return true;
}

using KilledWriteDeathTest = WorkFolderTest;

TEST_F(KilledWriteDeathTest, KillAfterCreatingLeavesNoHandOffFile)
{
    select(6);
    EXPECT_EXIT(
        {
            platform::SetWriteSeam({killAt<platform::WriteStep::Created>, false});
            send(6);
        },
        ::testing::ExitedWithCode(kKilled), "");
    EXPECT_FALSE(fs::exists(handOff(6)));

    send(6);  // the next Send makes the copy
    EXPECT_TRUE(readFile(handOff(6)) == stored(6));
    EXPECT_EQ(opener.requests.size(), 1u);

    for (const fs::path& leftover : privateFilesIn(folder.WorkFolderPath()))
        age(leftover);
    PrepareWorkFolder(folder);
    EXPECT_TRUE(privateFilesIn(folder.WorkFolderPath()).empty());
}

#ifndef _WIN32
TEST_F(KilledWriteDeathTest, KillBetweenTheFallbackStepsSharesNothingWithScratch)
{
    select(6);
    EXPECT_EXIT(
        {
            platform::SetWriteSeam({killAt<platform::WriteStep::LinkedAsTarget>, true});
            send(6);
        },
        ::testing::ExitedWithCode(kKilled), "");
    ASSERT_TRUE(readFile(handOff(6)) == stored(6));

    writeFile(handOff(6), "filled in by the user");
    select(7);
    select(6);
    send(6);
    for (const fs::path& leftover : privateFilesIn(folder.WorkFolderPath()))
        age(leftover);
    PrepareWorkFolder(folder);
    EXPECT_EQ(readFile(handOff(6)), "filled in by the user");
    EXPECT_TRUE(privateFilesIn(folder.WorkFolderPath()).empty());
}

TEST_F(WorkFolderTest, FallbackMoveNeverReplacesTheUsersCopy)
{
    platform::SetWriteSeam({nullptr, true});
    const std::string text = "new";
    const auto bytes = std::as_bytes(std::span(text));
    EXPECT_TRUE(WriteFileSafely(folder.WorkFolderPath() / "new.rtf", bytes, WriteMode::NeverReplace));
    EXPECT_FALSE(WriteFileSafely(usersFile, bytes, WriteMode::NeverReplace));
    EXPECT_EQ(readFile(usersFile), "the user's letter");
    EXPECT_EQ(readFile(folder.WorkFolderPath() / "new.rtf"), "new");
    EXPECT_TRUE(privateFilesIn(folder.WorkFolderPath()).empty());
    EXPECT_TRUE(privateFilesIn(temp.path()).empty());
}

// While it is written nobody else may open the file; once in place it has the
// permissions any new file of the user's gets.
fs::path g_watchedFolder;
fs::perms g_modeWhileWritten = fs::perms::unknown;

bool recordMode(platform::WriteStep step)
{
    if (step == platform::WriteStep::Written)
        for (const fs::path& file : privateFilesIn(g_watchedFolder))
            g_modeWhileWritten = fs::status(file).permissions();
    return true;
}

TEST_F(WorkFolderTest, PrivateWhileWrittenThenTheUsualPermissions)
{
    const mode_t mask = ::umask(027);
    g_watchedFolder = folder.WorkFolderPath();
    platform::SetWriteSeam({recordMode, false});
    select(6);
    send(6);
    ::umask(mask);
    EXPECT_EQ(g_modeWhileWritten, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(handOff(6)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// ---------------------------------------------------------------- two running copies

// Another copy of the program selects entry after entry, rewriting r.rtf, while this
// one selects and sends: every hand-off must be the sent entry's document.
TEST_F(WorkFolderTest, SecondRunningCopyNeverChangesWhatIsHandedOff)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        int status = 0;
        try {
            for (int position = 0; Clock::now() < deadline; position = (position + 1) % kDocumentCount)
                ShowDocumentAt(position, view, folder);
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }

    int rounds = 0;
    std::vector<std::string> wrong;
    for (int position = 5; Clock::now() < deadline; position = (position + 17) % kDocumentCount, ++rounds) {
        select(position);
        send(position);
        if (readFile(handOff(position)) != stored(position))
            wrong.push_back(caption(position));
        fs::remove(handOff(position));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy failed to select";
    EXPECT_GT(rounds, 0);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong hand-offs in " << rounds << ", first: " << wrong.front();
}
#endif

}  // namespace
}  // namespace velmora
