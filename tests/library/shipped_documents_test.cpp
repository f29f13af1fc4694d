// House rules every shipped template keeps, whoever edited it last.
#include "document_library.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The font table's text: from "{\fonttbl" to its matching brace.
std::string fontTable(const std::string& rtf)
{
    const auto start = rtf.find("{\\fonttbl");
    if (start == std::string::npos)
        return {};
    int depth = 0;
    for (auto i = start; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth == 0)
            return rtf.substr(start, i - start + 1);
    }
    return {};
}

TEST(ShippedDocuments, KeepTheHouseHeaderPageSizeAndCyrillicFonts)
{
    for (int n = 1; n <= velmora::kDocumentCount; ++n) {
        const auto path = std::filesystem::path(VELMORA_DOCUMENTS_DIR) / ("T_" + std::to_string(n) + ".rtf");
        SCOPED_TRACE(path.filename().string());
        ASSERT_TRUE(std::filesystem::exists(path));
        const std::string rtf = read(path);
        EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
        EXPECT_NE(rtf.find("\\ansicpg1251"), std::string::npos);
        EXPECT_NE(rtf.find("\\paperw11906"), std::string::npos);
        EXPECT_NE(rtf.find("\\paperh16838"), std::string::npos);

        const std::string fonts = fontTable(rtf);
        ASSERT_FALSE(fonts.empty()) << "no font table";
        // Every font entry starts with \fN and must declare the Cyrillic charset.
        int entries = 0;
        for (std::size_t at = fonts.find("\\f"); at != std::string::npos; at = fonts.find("\\f", at + 2)) {
            if (at + 2 >= fonts.size() || !std::isdigit(static_cast<unsigned char>(fonts[at + 2]))) continue;
            const std::size_t end = fonts.find(';', at);
            const std::string entry = fonts.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
            ++entries;
            EXPECT_NE(entry.find("\\fcharset204"), std::string::npos) << entry;
            if (end == std::string::npos) break;
            at = end - 1;  // the next search starts right after the ";"
        }
        EXPECT_GT(entries, 0);
    }
}

}  // namespace
