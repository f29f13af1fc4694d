// Finding words in a shown document as a reader types them.
#pragma once

#include "paged_document.h"

#include <QString>

#include <vector>

namespace velmora {

// The text as the search compares it: lower case, «ё» read as «е». Keeps the
// length, so positions in it are positions in the text.
QString FoldForSearch(const QString& text);

// Every place of `query` in the document, in order, ignoring case and the
// difference of «ё» and «е»; none for an empty query. Hits do not cross
// paragraphs or table cells.
std::vector<TextRange> FindAll(const PagedDocument& document, const QString& query);

}  // namespace velmora
