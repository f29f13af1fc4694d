#include "page_geometry.h"

#include <QTextDocument>

namespace velmora {

std::vector<DocumentSection> SectionsOf(const QTextDocument& document) {
    DocumentSection whole;
    whole.end = document.characterCount();
    return {whole};
}

}  // namespace velmora
