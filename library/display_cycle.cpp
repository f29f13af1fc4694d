// Showing the selected entry's document.
#include "document_library.h"
#include "safe_write.h"

namespace velmora {

void ShowDocumentAt(int position, IDocumentView& view, const WorkFolder& folder)
{
    const auto name = ResourceNameOf(position);
    if (!name)
        return;
    RequireWorkFolder(folder);
    ExtractDocument(*name, folder.CurrentScratchPath());
    view.LoadRichTextFile(folder.CurrentScratchPath());
}

bool ShowKazakhDocumentAt(int position, IDocumentView& view, const WorkFolder& folder)
{
    const auto document = StoredDocumentAt(position, DocumentLanguage::Kazakh);
    if (!document) {
        view.Clear();
        return false;
    }
    RequireWorkFolder(folder);
    // Its own scratch file: r.rtf stays the Russian page's, whatever the user opens.
    WriteFileSafely(folder.SecondScratchPath(), *document, WriteMode::Replace);
    view.LoadRichTextFile(folder.SecondScratchPath());
    return true;
}

}  // namespace velmora
