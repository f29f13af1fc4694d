// Showing the selected entry's document.
#include "document_library.h"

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

}  // namespace velmora
