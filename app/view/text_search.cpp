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

std::vector<TextRange> FindAll(const PagedDocument& document, const QString& query) {
    std::vector<TextRange> hits;
    const QString needle = FoldForSearch(query);
    if (needle.isEmpty()) return hits;
    for (int section = 0; section < document.sectionCount(); ++section) {
        const int base = document.sectionBase(section);
        for (QTextBlock block = document.sectionDocument(section)->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            if (text.size() < needle.size()) continue;
            const QString folded = FoldForSearch(text);
            for (qsizetype at = folded.indexOf(needle); at >= 0; at = folded.indexOf(needle, at + needle.size()))
                hits.push_back({base + block.position() + static_cast<int>(at), static_cast<int>(needle.size())});
        }
    }
    return hits;
}

}  // namespace velmora
