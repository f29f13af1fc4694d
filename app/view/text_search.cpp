#include "text_search.h"

#include <QTextBlock>
#include <QTextDocument>

namespace velmora {

QString FoldForSearch(const QString& text) {
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : text) {
        // One character for one: full case mapping could change the length.
        const char16_t lower = QChar::toLower(c.unicode());
        *out++ = QChar(lower == u'ё' ? u'е' : lower);
    }
    return folded;
}

std::vector<TextRange> HitsInBlocks(const PagedDocument& document,
                                    const std::function<std::vector<TextRange>(const QString& blockText)>& hitsIn) {
    std::vector<TextRange> hits;
    for (int section = 0; section < document.sectionCount(); ++section) {
        const int base = document.sectionBase(section);
        for (QTextBlock block = document.sectionDocument(section)->begin(); block.isValid(); block = block.next())
            for (const TextRange& range : hitsIn(block.text()))
                hits.push_back({base + block.position() + range.begin, range.length});
    }
    return hits;
}

std::vector<TextRange> FindAll(const PagedDocument& document, const QString& query) {
    const QString needle = FoldForSearch(query);
    if (needle.isEmpty()) return {};
    return HitsInBlocks(document, [&needle](const QString& text) {
        std::vector<TextRange> found;
        if (text.size() < needle.size()) return found;
        const QString folded = FoldForSearch(text);
        for (qsizetype at = folded.indexOf(needle); at >= 0; at = folded.indexOf(needle, at + needle.size()))
            found.push_back({static_cast<int>(at), static_cast<int>(needle.size())});
        return found;
    });
}

}  // namespace velmora
