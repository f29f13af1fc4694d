// velmora-fill --find as a batch user runs it: the window's ranking, one
// "position<TAB>caption" line per template, and an exit status a script can test.
#ifndef _WIN32  // runs the tool through a POSIX shell
#include "document_library.h"
#include "template_index.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status;
    std::vector<std::string> lines;  // standard output only
};

ToolRun find(const std::string& arguments)
{
    const std::string command = std::string("'") + VELMORA_FILL_TOOL + "' --find " + arguments + " 2>/dev/null";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    return run;
}

TEST(FindCommandTest, PrintsTheWindowsRankingAsPositionAndCaption)
{
    const auto index = velmora::search::IndexShippedTemplates();
    for (const std::string query : {"уволить по соглашению сторон", "jngecr", "еңбек шарты"}) {
        const ToolRun run = find(query);
        EXPECT_EQ(run.status, 0) << query;
        const auto hits = index->Find(velmora::search::Utf16FromUtf8(query + " "));
        ASSERT_EQ(run.lines.size(), hits.size()) << query;
        for (std::size_t i = 0; i < hits.size(); ++i)
            EXPECT_EQ(run.lines[i], std::to_string(hits[i].position) + "\t"
                                        + std::string(velmora::DocumentCatalog()[hits[i].position].caption))
                << query;
    }
}

TEST(FindCommandTest, NothingFoundOrNoWordsIsAFailure)
{
    const ToolRun nothing = find("фотосинтез");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_TRUE(nothing.lines.empty());
    EXPECT_EQ(find("по и на").status, 1);  // stop words alone
    EXPECT_EQ(find("").status, 2);          // no words: a usage error
}

}  // namespace
#endif
