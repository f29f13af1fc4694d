// Many new files with one folder flush per batch: each file still reaches the disk
// before it takes its name, so a stop mid-batch leaves whole files or none.
#include "platform.h"
#include "safe_write.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

int g_fileFlushes = 0;
int g_folderFlushes = 0;
int g_killAtFile = -1;
constexpr int kKilled = 86;

bool countSteps(platform::WriteStep step)
{
    if (step == platform::WriteStep::Written && ++g_fileFlushes == g_killAtFile)
        std::_Exit(kKilled);
    if (step == platform::WriteStep::FolderFlushed)
        ++g_folderFlushes;
    return true;
}

struct SeamReset {
    SeamReset()
    {
        g_fileFlushes = g_folderFlushes = 0;
        platform::SetWriteSeam({countSteps, false});
    }
    ~SeamReset() { platform::SetWriteSeam({}); }
};

std::string contentOf(int n)
{
    return "document " + std::to_string(n) + std::string(1000, 'x');
}

bool write(FolderFlushBatch& batch, const fs::path& folder, int n)
{
    const std::string text = contentOf(n);
    return batch.Write(folder / ("d" + std::to_string(n) + ".rtf"), std::as_bytes(std::span(text)),
                       WriteMode::NeverReplace);
}

TEST(FolderFlushBatchTest, EveryFileFlushedTheFolderOncePerBatchAndAtTheEnd)
{
    testing::TempFolder temp;
    const SeamReset seam;
    {
        FolderFlushBatch batch(10);
        for (int n = 0; n < 25; ++n)
            ASSERT_TRUE(write(batch, temp.path(), n));
        EXPECT_EQ(g_folderFlushes, 2);
        // An existing file is never replaced, and costs no flush.
        EXPECT_FALSE(write(batch, temp.path(), 3));
    }
    EXPECT_EQ(g_fileFlushes, 26);  // the refused one was written and flushed before its move failed
    EXPECT_EQ(g_folderFlushes, 3);
    for (int n = 0; n < 25; ++n)
        EXPECT_EQ(testing::readFile(temp.path() / ("d" + std::to_string(n) + ".rtf")), contentOf(n));
}

TEST(FolderFlushBatchDeathTest, StopMidBatchLeavesWholeFilesOrNone)
{
    // A folder of a fixed name: where death tests run the test again in a new process
    // (Windows), a random one would differ between the killed run and this one.
    struct FixedFolder {
        FixedFolder() { reset(); }
        ~FixedFolder() { std::error_code ignored; fs::remove_all(folder, ignored); }
        void reset() const
        {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
            fs::create_directories(folder);
        }
        fs::path path() const { return folder; }
        fs::path folder = fs::temp_directory_path() / "velmora-flush-batch-death-test";
    } temp;
    const SeamReset seam;
    EXPECT_EXIT(
        {
            g_killAtFile = 15;
            FolderFlushBatch batch(10);
            for (int n = 0; n < 25; ++n)
                write(batch, temp.path(), n);
        },
        ::testing::ExitedWithCode(kKilled), "");
    for (int n = 0; n < 25; ++n) {
        const fs::path file = temp.path() / ("d" + std::to_string(n) + ".rtf");
        if (n < 14)
            EXPECT_EQ(testing::readFile(file), contentOf(n));
        else
            EXPECT_FALSE(fs::exists(file)) << file;
    }
}

}  // namespace
}  // namespace velmora
