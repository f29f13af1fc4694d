#include "bilingual_document.h"

#include <array>
#include <cctype>
#include <stdexcept>

namespace velmora {
namespace {

// Text width of an A4 page with the house margins (30 mm left, 15 mm right), in twips.
constexpr int kTextWidth = 11906 - 1701 - 850;

// Control words a table cell cannot hold, or that would break the one row apart.
constexpr std::array<std::string_view, 14> kDropped = {
    "trowd", "intbl", "pagebb", "page", "sect", "sectd", "lndscpsxn", "pgwsxn",
    "pghsxn", "marglsxn", "margrsxn", "margtsxn", "margbsxn", "trqc"};

bool Dropped(std::string_view word)
{
    for (std::string_view dropped : kDropped)
        if (word == dropped)
            return true;
    // A row's definitions: cell borders, widths, alignment; they go with \trowd.
    return word.starts_with("cellx") || word.starts_with("clbrdr") || word.starts_with("clvert")
           || word.starts_with("trbrdr") || word.starts_with("trgaph") || word.starts_with("trleft")
           || word == "brdrs" || word == "brdrw" || word == "brdrnone";
}

// The body of a document: from its first \pard to the brace that closes it.
std::string_view Body(std::string_view rtf)
{
    if (!rtf.starts_with("{\\rtf"))
        throw std::invalid_argument("not an RTF document");
    const auto begin = rtf.find("\\pard");
    const auto end = rtf.rfind('}');
    if (begin == std::string_view::npos || end == std::string_view::npos || end < begin)
        throw std::invalid_argument("an RTF document without paragraphs");
    return rtf.substr(begin, end - begin);
}

// The body made fit for one cell: every paragraph marked as in the table, inner
// rows as paragraphs, the last paragraph ending the cell.
std::string CellOf(std::string_view body)
{
    std::string out;
    out.reserve(body.size() + body.size() / 16);
    std::size_t lastPar = std::string::npos;
    for (std::size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= body.size() || !std::isalpha(static_cast<unsigned char>(body[i + 1]))) {
            // \\ \{ \} \~ \- and \'hh are text: copied whole.
            const std::size_t length = i + 1 < body.size() && body[i + 1] == '\'' ? 4 : 2;
            out.append(body.substr(i, length));
            i += length;
            continue;
        }
        std::size_t j = i + 1;
        while (j < body.size() && std::isalpha(static_cast<unsigned char>(body[j])))
            ++j;
        const std::string_view word = body.substr(i + 1, j - i - 1);
        std::size_t k = j;
        if (k < body.size() && body[k] == '-')
            ++k;
        while (k < body.size() && std::isdigit(static_cast<unsigned char>(body[k])))
            ++k;
        const bool spaced = k < body.size() && body[k] == ' ';
        const std::size_t next = k + (spaced ? 1 : 0);
        if (Dropped(word)) {
            // nothing
        } else if (word == "cell") {
            out += "\\tab ";
        } else if (word == "row" || word == "par") {
            lastPar = out.size();
            out += "\\par ";
        } else if (word == "pard") {
            out += "\\pard\\intbl ";
        } else {
            out.append(body.substr(i, next - i));
            if (!spaced && next < body.size() && std::isalnum(static_cast<unsigned char>(body[next])))
                out += ' ';
        }
        i = next;
    }
    if (lastPar != std::string::npos)
        out.replace(lastPar, 5, "\\cell ");
    else
        out += "\\cell ";
    return out;
}

}  // namespace

bool IsIssuedSideBySide(std::string_view caption)
{
    return caption.starts_with("Приказ") || caption.starts_with("Акт");
}

std::string SideBySideDocument(std::string_view kazakhRtf, std::string_view russianRtf)
{
    const std::string_view kazakh = Body(kazakhRtf), russian = Body(russianRtf);
    std::string out(russianRtf.substr(0, russianRtf.find("\\pard")));
    out += "\\trowd\\trgaph108\\trleft0\\clvertalt\\cellx" + std::to_string(kTextWidth / 2)
           + "\\clvertalt\\cellx" + std::to_string(kTextWidth) + "\n";
    out += CellOf(kazakh);
    out += "\n";
    out += CellOf(russian);
    out += "\\row\n\\pard\\par\n}";
    return out;
}

}  // namespace velmora
