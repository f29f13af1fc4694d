// Which font engine draws the text: one that embeds each style of a family as a
// face of its own in a PDF.
#pragma once

namespace velmora {

// Chooses the font engine, before the application object is made. On Windows it is
// FreeType: GDI's engine names regular and bold of one family alike, and the PDF
// writer then embeds one face for both (every PDF came out all bold). Elsewhere the
// system's own (FreeType already) stays. A platform the user chose is kept.
void ChooseFontEngine();

}  // namespace velmora
