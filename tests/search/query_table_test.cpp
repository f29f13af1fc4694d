// The search's quality on the query table (queries.tsv): how often the template a
// user would accept comes first, and among the first three, per kind of query.
#include "document_library.h"
#include "template_index.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using velmora::search::SearchNote;

struct Row {
    int line;
    std::string kind;
    std::string query;
    std::set<int> accepted;  // empty: no template is what is sought
};

std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

std::vector<Row> readTable()
{
    std::map<std::string, int> positions;
    for (const auto& entry : velmora::DocumentCatalog())
        positions[std::string(entry.caption)] = entry.position;
    std::ifstream file(VELMORA_QUERY_TABLE);
    EXPECT_TRUE(file) << VELMORA_QUERY_TABLE;
    std::vector<Row> rows;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto columns = split(line, "\t");
        if (columns.size() != 3) {
            ADD_FAILURE() << "line " << number << ": three columns expected";
            continue;
        }
        Row row{number, columns[0], columns[1], {}};
        if (columns[2] != "-")
            for (const std::string& caption : split(columns[2], " | ")) {
                const auto known = positions.find(caption);
                if (known == positions.end())
                    ADD_FAILURE() << "line " << number << ": no template \"" << caption << '"';
                else
                    row.accepted.insert(known->second);
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST(QueryTableTest, TheTemplateSoughtComesFirst)
{
    const auto index = velmora::search::IndexShippedTemplates();
    struct Score {
        int rows = 0, first = 0, firstThree = 0, skipped = 0, toldNoMatch = 0;
    };
    std::map<std::string, Score> kinds;
    Score all;
    for (const Row& row : readTable()) {
        Score& kind = kinds[row.kind];
        // A query that names what no template is must be told so, not given one.
        if (row.accepted.empty()) {
            const auto result = index->Search(velmora::search::Utf16FromUtf8(row.query + " "));
            const bool said = result.note == SearchNote::NoGoodMatch || result.note == SearchNote::NothingFound;
            EXPECT_TRUE(said) << "line " << row.line << ": «" << row.query << "» offers a template as the answer";
            ++kind.rows;
            kind.first += said;
            kind.firstThree += said;
            continue;
        }
        // Kazakh rows wait for the Kazakh texts of their templates.
        if (row.kind == "kazakh" && std::none_of(row.accepted.begin(), row.accepted.end(), velmora::HasKazakhText)) {
            ++kind.skipped;
            continue;
        }
        const auto result = index->Search(velmora::search::Utf16FromUtf8(row.query + " "));
        const auto& hits = result.hits;
        const bool first = !hits.empty() && row.accepted.count(hits[0].position);
        // The answer sought is seldom to be called no answer.
        if (first && result.note == SearchNote::NoGoodMatch) {
            std::cout << "  answered, but said to have no template: «" << row.query << "»\n";
            ++all.toldNoMatch;
        }
        bool firstThree = false;
        for (std::size_t i = 0; i < hits.size() && i < 3; ++i)
            firstThree = firstThree || row.accepted.count(hits[i].position);
        if (!first)
            std::cout << (firstThree ? "  second or third: " : "  missed: ") << row.kind << " «" << row.query << "» gave "
                      << (hits.empty() ? std::string("nothing")
                                       : std::string(velmora::DocumentCatalog()[hits[0].position].caption))
                      << '\n';
        for (Score* score : {&kind, &all}) {
            ++score->rows;
            score->first += first;
            score->firstThree += firstThree;
        }
    }
    const auto percent = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
    std::cout << std::fixed << std::setprecision(1);
    for (const auto& [name, score] : kinds)
        std::cout << "  " << std::setw(10) << name << ": " << score.rows << " queries, top-1 "
                  << percent(score.first, score.rows) << " %, top-3 " << percent(score.firstThree, score.rows) << " %"
                  << (score.skipped ? " (" + std::to_string(score.skipped) + " wait for their Kazakh texts)" : "")
                  << '\n';
    std::cout << "  all with an answer: " << all.rows << " queries, top-1 " << percent(all.first, all.rows)
              << " %, top-3 " << percent(all.firstThree, all.rows) << " %\n";
    std::cout << "  answered, but said to have no template: " << all.toldNoMatch << '\n';
    EXPECT_LE(all.toldNoMatch, all.rows / 10);
    EXPECT_GE(all.rows, 60);
    EXPECT_GE(percent(all.first, all.rows), 90.0);
    EXPECT_GE(percent(all.firstThree, all.rows), 97.0);
}

}  // namespace
