#include "document_library.h"
#include "recording.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::OpenRequest;
using testing::readFile;
using testing::RecordingOpener;
using testing::RecordingView;
using testing::storedText;
using testing::TempFolder;
using testing::writeFile;

class SendToWord : public ::testing::Test {
protected:
    // Selecting an entry: what the window does before a Send.
    void select(int position) { ShowDocumentAt(position, view, folder); }
    std::string caption(int position) const { return std::string(DocumentCatalog()[position].caption); }

    TempFolder temp;
    WorkFolder folder{temp.path()};
    RecordingView view;
    RecordingOpener opener;
};

TEST_F(SendToWord, FirstSendMovesTheScratchFileAndOpensIt)
{
    select(6);
    const SendOutcome sent = SendCurrentToWord(folder, caption(6), opener);
    const auto target = folder.HandOffPath("Трудовой_договор");
    EXPECT_EQ(sent.kind, SendOutcome::Kind::WroteFreshCopy);
    EXPECT_EQ(sent.file, target);
    EXPECT_TRUE(readFile(target) == storedText("t_7"));
    EXPECT_FALSE(std::filesystem::exists(folder.CurrentScratchPath()));
    EXPECT_EQ(opener.requests, (std::vector<OpenRequest>{{target}}));
}

TEST_F(SendToWord, SecondSendOpensTheSameFileAgain)
{
    select(6);
    SendCurrentToWord(folder, caption(6), opener);
    writeFile(folder.HandOffPath(caption(6)), "edited in the word processor");
    EXPECT_EQ(SendCurrentToWord(folder, caption(6), opener).kind, SendOutcome::Kind::OpenedUsersCopy);
    EXPECT_EQ(readFile(folder.HandOffPath(caption(6))), "edited in the word processor");
    ASSERT_EQ(opener.requests.size(), 2u);
    EXPECT_EQ(opener.requests[0], opener.requests[1]);
}

TEST_F(SendToWord, HandOffFileFromAnEarlierRunIsOpenedAndScratchStays)
{
    writeFile(folder.HandOffPath(caption(2)), "saved last week");
    select(2);
    SendCurrentToWord(folder, caption(2), opener);
    EXPECT_EQ(readFile(folder.HandOffPath(caption(2))), "saved last week");
    EXPECT_TRUE(readFile(folder.CurrentScratchPath()) == storedText("t_3"));
    EXPECT_EQ(opener.requests.size(), 1u);
}

// The scratch file does not hold the selected entry's document: the hand-off
// file must still get the right one, and the scratch file is left as it was.
struct ScratchCase {
    const char* name;
    int shownPosition;   // -1: nothing shown
    bool truncateScratch;
};

void PrintTo(const ScratchCase& c, std::ostream* out)
{
    *out << c.name;
}

class SendWithWrongScratch : public SendToWord, public ::testing::WithParamInterface<ScratchCase> {};

TEST_P(SendWithWrongScratch, WritesTheSelectedDocument)
{
    const ScratchCase& c = GetParam();
    if (c.shownPosition >= 0)
        select(c.shownPosition);
    if (c.truncateScratch)
        std::filesystem::resize_file(folder.CurrentScratchPath(), 100);
    const std::string before = readFile(folder.CurrentScratchPath());

    SendCurrentToWord(folder, caption(6), opener);

    EXPECT_TRUE(readFile(folder.HandOffPath(caption(6))) == storedText("t_7"));
    EXPECT_TRUE(readFile(folder.CurrentScratchPath()) == before);
    EXPECT_EQ(opener.requests.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SendWithWrongScratch,
                         ::testing::Values(ScratchCase{"AnotherEntrysDocument", 7, false},
                                           ScratchCase{"HalfOfTheDocument", 6, true},
                                           ScratchCase{"NoScratchFile", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendToWord, CaptionsWithCommasAndParenthesesNameTheFileExactly)
{
    for (int position : {13, 38}) {
        select(position);
        SendCurrentToWord(folder, caption(position), opener);
    }
    EXPECT_TRUE(std::filesystem::exists(testing::u8path(temp.path().string() + "/Отказ_о_возобновлении,трудового,договора.rtf")));
    EXPECT_TRUE(std::filesystem::exists(testing::u8path(temp.path().string() + "/Приказ_об_изменении_условий_труда_(повышение).rtf")));
}

TEST_F(SendToWord, NoSelectionDoesNothing)
{
    select(6);
    SendCurrentToWord(folder, "", opener);
    EXPECT_TRUE(opener.requests.empty());
    EXPECT_TRUE(std::filesystem::exists(folder.CurrentScratchPath()));
}

TEST_F(SendToWord, FailedOpenRequestIsReportedWithTheFile)
{
    select(6);
    opener.canOpen = false;
    try {
        SendCurrentToWord(folder, caption(6), opener);
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        EXPECT_NE(std::string(error.what()).find(folder.HandOffPath(caption(6)).string()), std::string::npos)
            << error.what();
    }
}

TEST_F(SendToWord, CopyInTheEarlierVersionsFolderIsOpenedWhenThereIsNoNewOne)
{
    const WorkFolder earlier(temp.path() / "earlier");
    std::filesystem::create_directory(earlier.WorkFolderPath());
    writeFile(earlier.HandOffPath(caption(6)), "filled in last year");
    const WorkFolder withEarlier(temp.path(), earlier.WorkFolderPath());

    SendOutcome sent = SendCurrentToWord(withEarlier, caption(6), opener);
    EXPECT_EQ(sent.kind, SendOutcome::Kind::OpenedEarlierCopy);
    EXPECT_EQ(sent.file, earlier.HandOffPath(caption(6)));
    EXPECT_EQ(readFile(earlier.HandOffPath(caption(6))), "filled in last year");
    EXPECT_FALSE(std::filesystem::exists(withEarlier.HandOffPath(caption(6))));

    // Another entry, with nothing of the user's there: a fresh copy in the user's own folder.
    sent = SendCurrentToWord(withEarlier, caption(2), opener);
    EXPECT_EQ(sent.kind, SendOutcome::Kind::WroteFreshCopy);
    EXPECT_EQ(sent.file, withEarlier.HandOffPath(caption(2)));
    EXPECT_EQ(opener.requests.size(), 2u);
}

TEST_F(SendToWord, UnwritableFolderIsCannotCreateFile)
{
    const WorkFolder missing(temp.path() / "missing");
    try {
        SendCurrentToWord(missing, caption(6), opener);
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + missing.HandOffPath(caption(6)).string());
    }
    EXPECT_TRUE(opener.requests.empty());
}

}  // namespace
}  // namespace velmora
