// The Kazakh texts and guidance pages built in beside the Russian documents: what
// the store gives for each position, and the Kazakh page's scratch file and hand-off.
#include "document_library.h"
#include "recording.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace velmora {
namespace {

using testing::readFile;
using testing::RecordingOpener;
using testing::RecordingView;
using testing::TempFolder;
using testing::writeFile;

const std::filesystem::path kDocuments = VELMORA_DOCUMENTS_DIR;

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string bytesText(std::optional<std::span<const std::byte>> block)
{
    return block ? std::string(reinterpret_cast<const char*>(block->data()), block->size()) : std::string();
}

std::string fileName(int position)
{
    return "T_" + std::to_string(position + 1) + ".rtf";
}

std::map<std::string, std::string> captionsFile()
{
    std::map<std::string, std::string> captions;
    std::istringstream lines(fileText(kDocuments / "kk" / "captions.txt"));
    for (std::string line; std::getline(lines, line);)
        if (const auto tab = line.find('\t'); !line.empty() && line[0] != '#' && tab != std::string::npos)
            captions[line.substr(0, tab)] = line.substr(tab + 1);
    return captions;
}

std::optional<int> firstWithKazakh()
{
    for (int position = 0; position < kDocumentCount; ++position)
        if (HasKazakhText(position))
            return position;
    return std::nullopt;
}

std::optional<int> firstWithoutKazakh()
{
    for (int position = 0; position < kDocumentCount; ++position)
        if (!HasKazakhText(position))
            return position;
    return std::nullopt;
}

TEST(KazakhTexts, StoreHoldsWhatTheDataFoldersHold)
{
    const auto captions = captionsFile();
    for (int position = 0; position < kDocumentCount; ++position) {
        SCOPED_TRACE(fileName(position));
        const auto kazakh = kDocuments / "kk" / fileName(position);
        ASSERT_EQ(HasKazakhText(position), std::filesystem::exists(kazakh));
        EXPECT_EQ(bytesText(StoredDocumentAt(position, DocumentLanguage::Kazakh)),
                  HasKazakhText(position) ? fileText(kazakh) : "");
        EXPECT_EQ(bytesText(StoredDocumentAt(position)), fileText(kDocuments / fileName(position)));
        const std::string stem = "T_" + std::to_string(position + 1);
        EXPECT_EQ(std::string(KazakhCaptionAt(position)),
                  HasKazakhText(position) && captions.contains(stem) ? captions.at(stem) : "");
        if (HasKazakhText(position)) {
            EXPECT_FALSE(KazakhCaptionAt(position).empty()) << "a Kazakh text without its caption";
        }
        const auto guidance = kDocuments / "guidance" / fileName(position);
        EXPECT_EQ(GuidanceAt(position).has_value(), std::filesystem::exists(guidance));
        EXPECT_EQ(bytesText(GuidanceAt(position)), fileText(guidance));
    }
    for (int outside : {-1, kDocumentCount}) {
        EXPECT_FALSE(HasKazakhText(outside));
        EXPECT_FALSE(StoredDocumentAt(outside).has_value());
        EXPECT_TRUE(KazakhCaptionAt(outside).empty());
        EXPECT_FALSE(GuidanceAt(outside).has_value());
    }
}

class KazakhPage : public ::testing::Test {
protected:
    std::string caption(int position) const { return std::string(DocumentCatalog()[position].caption); }

    TempFolder temp;
    WorkFolder folder{temp.path()};
    RecordingView view;
    RecordingOpener opener;
};

TEST_F(KazakhPage, LoadsThroughItsOwnScratchFileAndHandsOffTheKazakhFile)
{
    const auto position = firstWithKazakh();
    if (!position)
        GTEST_SKIP() << "no Kazakh text built in yet";
    const std::string kazakh = fileText(kDocuments / "kk" / fileName(*position));
    ShowDocumentAt(*position, view, folder);
    ASSERT_TRUE(ShowKazakhDocumentAt(*position, view, folder));
    ASSERT_EQ(view.loaded.size(), 2u);
    EXPECT_TRUE(view.loaded[1] == kazakh);
    EXPECT_TRUE(readFile(folder.SecondScratchPath()) == kazakh);
    const std::string russian = readFile(folder.CurrentScratchPath());
    EXPECT_TRUE(russian == fileText(kDocuments / fileName(*position)));

    SendCurrentToWord(folder, caption(*position), opener, DocumentLanguage::Kazakh);
    const auto target = folder.HandOffPath(caption(*position), DocumentLanguage::Kazakh);
    const std::u8string name = target.filename().u8string();
    EXPECT_EQ(std::string(name.begin(), name.end()), caption(*position) + " (каз).rtf");
    EXPECT_TRUE(readFile(target) == kazakh);
    ASSERT_EQ(opener.requests.size(), 1u);
    EXPECT_EQ(opener.requests[0].file, target);
    // The Kazakh scratch copy gives way to the hand-off; the Russian page's stays.
    EXPECT_FALSE(std::filesystem::exists(folder.SecondScratchPath()));
    EXPECT_TRUE(readFile(folder.CurrentScratchPath()) == russian);
    EXPECT_FALSE(std::filesystem::exists(folder.HandOffPath(caption(*position))));

    // A copy the user edited is opened as it is, as for the Russian document.
    writeFile(target, "edited");
    SendCurrentToWord(folder, caption(*position), opener, DocumentLanguage::Kazakh);
    EXPECT_EQ(readFile(target), "edited");
}

TEST_F(KazakhPage, WithoutAKazakhTextIsClearedAndHasNothingToSend)
{
    const auto position = firstWithoutKazakh();
    if (!position)
        GTEST_SKIP() << "every template has its Kazakh text";
    writeFile(folder.SecondScratchPath(), "left by another copy");
    EXPECT_FALSE(ShowKazakhDocumentAt(*position, view, folder));
    EXPECT_EQ(view.clears, 1);
    EXPECT_TRUE(view.loaded.empty());
    EXPECT_EQ(readFile(folder.SecondScratchPath()), "left by another copy");
    try {
        SendCurrentToWord(folder, caption(*position), opener, DocumentLanguage::Kazakh);
        ADD_FAILURE() << "sent a Kazakh text that does not exist";
    } catch (const LibraryError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::ResourceNotFound);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.HandOffPath(caption(*position), DocumentLanguage::Kazakh)));
    EXPECT_TRUE(opener.requests.empty());
}

}  // namespace
}  // namespace velmora
