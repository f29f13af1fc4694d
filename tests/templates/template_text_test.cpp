// A template must show the words its draft says: the generator and our reader
// have to agree on every letter, blank and table cell.
#include "plain_text_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void eraseAll(std::string& text, std::string_view what)
{
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

// A table cell's paragraphs, without their alignment marks.
std::string cellText(std::string cell)
{
    const std::string padded = " " + cell + " ";
    std::string lines;
    for (std::size_t at = 0; at < padded.size();) {
        if (padded.compare(at, 4, " // ") == 0) {
            lines += '\n';
            at += 4;
        } else {
            lines += padded[at++];
        }
    }
    std::string text;
    std::istringstream pieces(lines);
    for (std::string piece; std::getline(pieces, piece);) {
        const auto start = piece.find_first_not_of(' ');
        if (start != std::string::npos && (piece[start] == '^' || piece[start] == '>')
            && (start + 1 == piece.size() || piece[start + 1] == ' '))
            piece.erase(start, 1);
        text += piece + "\n";
    }
    return text;
}

// A field "{{name:blank}}" shows only its blank.
void eraseFieldMarks(std::string& text)
{
    for (auto at = text.find("{{"); at != std::string::npos; at = text.find("{{", at)) {
        const auto colon = text.find(':', at);
        const auto close = text.find("}}", at);
        if (colon == std::string::npos || close == std::string::npos || colon > close)
            return;  // left as it is, so the comparison shows it
        text.erase(close, 2);
        text.erase(at, colon + 1 - at);
    }
}

// The draft's text without its markup: line prefixes, table rules, bold and small marks, fields.
std::string draftText(const std::string& draft)
{
    std::string text;
    std::istringstream lines(draft);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("===", 0) == 0 || line.rfind("|=", 0) == 0 || line.rfind("!|=", 0) == 0)
            continue;
        const bool row = line.rfind("|", 0) == 0 || line.rfind("!|", 0) == 0;
        if (row) {
            std::istringstream cells(line.substr(line.find('|') + 1));
            for (std::string cell; std::getline(cells, cell, '|');)
                text += cellText(cell);
            continue;
        }
        for (std::string_view prefix : {"## ", "# ", "^ ", "> ", "< "})
            if (line.rfind(prefix, 0) == 0) {
                line.erase(0, prefix.size());
                break;
            }
        text += line + "\n";
    }
    eraseFieldMarks(text);
    eraseAll(text, "**");
    eraseAll(text, "~");
    eraseAll(text, "\xC2\xAD");  // soft hyphens are invisible on the page
    return text;
}

// The part of a draft before the line `mark`, and the part after it (empty without one).
std::pair<std::string, std::string> splitAt(const std::string& draft, std::string_view mark)
{
    std::istringstream lines(draft);
    std::string before, after;
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
        if (!found && line == mark) {
            found = true;
            continue;
        }
        (found ? after : before) += line + "\n";
    }
    return {before, after};
}

// Adds a failure at the first word where the document's text and the draft's differ.
void expectSameWords(const std::string& draft, const std::filesystem::path& document)
{
    SCOPED_TRACE(document.parent_path().filename().string() + "/" + document.filename().string());
    ASSERT_TRUE(std::filesystem::exists(document)) << "no document made from its draft";
    const std::vector<std::string> expected = words(draftText(draft));
    const std::vector<std::string> shown = words(velmora::rtf::DocumentText(read(document)));
    std::size_t same = 0;
    while (same < expected.size() && same < shown.size() && expected[same] == shown[same])
        ++same;
    if (same != expected.size() || same != shown.size()) {
        ADD_FAILURE() << "first difference at word " << same << ": draft has «"
                      << (same < expected.size() ? expected[same] : "<end>") << "», the reader shows «"
                      << (same < shown.size() ? shown[same] : "<end>") << "»";
    }
}

std::vector<std::filesystem::path> draftsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> drafts;
    if (!std::filesystem::is_directory(folder))
        return drafts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto& draft = entry.path();
        if (draft.extension() == ".txt" && draft.stem().string().rfind("T_", 0) == 0)
            drafts.push_back(draft);
    }
    return drafts;
}

const std::filesystem::path kDrafts = VELMORA_DRAFTS_DIR;
const std::filesystem::path kDocuments = VELMORA_DOCUMENTS_DIR;

// The printable document ends at the guidance line; the guidance is a document of its own.
TEST(Templates, ReadThroughOurReaderToTheirDraftsWords)
{
    const auto drafts = draftsIn(kDrafts);
    if (drafts.empty())
        GTEST_SKIP() << "no drafts";
    for (const auto& draft : drafts) {
        const auto name = draft.stem().string() + ".rtf";
        const auto [document, guidance] = splitAt(read(draft), "=== guidance");
        expectSameWords(document, kDocuments / name);
        if (!guidance.empty())
            expectSameWords(guidance, kDocuments / "guidance" / name);
    }
}

// A Kazakh draft's first line is the entry's Kazakh caption, not printed.
TEST(Templates, KazakhDocumentsReadToTheirDraftsWords)
{
    const auto drafts = draftsIn(kDrafts / "kk");
    if (drafts.empty())
        GTEST_SKIP() << "no Kazakh drafts yet";
    for (const auto& draft : drafts) {
        const std::string text = read(draft);
        ASSERT_EQ(text.rfind("@caption:", 0), 0u) << draft;
        expectSameWords(text.substr(text.find('\n') + 1), kDocuments / "kk" / (draft.stem().string() + ".rtf"));
    }
}

}  // namespace
