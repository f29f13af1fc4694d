#include "document_library.h"
#include "recording.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::readFile;
using testing::RecordingView;
using testing::storedText;
using testing::TempFolder;
using testing::writeFile;

TEST(ShowDocumentAt, ExtractsToTheScratchFileAndLoadsIt)
{
    TempFolder temp;
    const WorkFolder folder(temp.path());
    RecordingView view;
    ShowDocumentAt(6, view, folder);
    ShowDocumentAt(40, view, folder);
    ASSERT_EQ(view.loaded.size(), 2u);
    EXPECT_TRUE(view.loaded[0] == storedText("t_7"));
    EXPECT_TRUE(view.loaded[1] == storedText("t_41"));
    EXPECT_TRUE(readFile(folder.CurrentScratchPath()) == storedText("t_41"));
}

TEST(ShowDocumentAt, OutOfRangeTouchesNeitherFileNorView)
{
    TempFolder temp;
    const WorkFolder folder(temp.path());
    writeFile(folder.CurrentScratchPath(), "shown before");
    RecordingView view;
    for (int position : {kDocumentCount, -1, 1000})
        ShowDocumentAt(position, view, folder);
    EXPECT_TRUE(view.loaded.empty());
    EXPECT_EQ(readFile(folder.CurrentScratchPath()), "shown before");
}

TEST(ShowDocumentAt, FailedExtractionClearsTheView)
{
    TempFolder temp;
    const WorkFolder folder(temp.path() / "missing");
    RecordingView view;
    try {
        ShowDocumentAt(0, view, folder);
        FAIL() << "no error";
    } catch (const LibraryError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + folder.CurrentScratchPath().string());
    }
    // Else the previous entry's document would stay on screen under this one.
    EXPECT_TRUE(view.loaded.empty());
    EXPECT_EQ(view.clears, 1);
}

TEST(ShowDocumentAt, ShowsWhatItWroteWhateverTheScratchFileHoldsLater)
{
    // Another running copy rewrites the shared r.rtf between our write and our load.
    struct RacedView : RecordingView {
        void LoadWrittenRichText(std::span<const std::byte> document, const std::filesystem::path& path) override
        {
            writeFile(path, "{\\rtf1 another copy's template\\par}");
            RecordingView::LoadWrittenRichText(document, path);
        }
    } view;
    TempFolder temp;
    const WorkFolder folder(temp.path());
    ShowDocumentAt(6, view, folder);
    ASSERT_EQ(view.loaded.size(), 1u);
    EXPECT_TRUE(view.loaded[0] == storedText("t_7"));
    EXPECT_EQ(view.loadedFrom[0], folder.CurrentScratchPath());
}

TEST(ShowDocumentAt, ViewErrorsTravelToTheCaller)
{
    struct FailingView : IDocumentView {
        void LoadRichTextFile(const std::filesystem::path&) override { throw LibraryError("Failed to Load Stream"); }
        void LoadWrittenRichText(std::span<const std::byte>, const std::filesystem::path&) override
        {
            throw LibraryError("Failed to Load Stream");
        }
        void Clear() override {}
    } view;
    TempFolder temp;
    EXPECT_THROW(ShowDocumentAt(0, view, WorkFolder(temp.path())), LibraryError);
}

}  // namespace
}  // namespace velmora
