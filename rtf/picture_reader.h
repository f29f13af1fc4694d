// The picture being read (\pict): its format, sizes and data, kept for the
// sink; the data of PNG and JPEG pictures only, the formats the view draws.
#pragma once

#include "document_sink.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace velmora::rtf {

class PictureReader {
public:
    // As the picture's words give them: pixels (bitmaps) or hundredths of a
    // millimetre (metafiles), goal sizes in twips, scales in percent.
    PictureFormat format = PictureFormat::Other;
    std::int32_t width = 0, height = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;

    // Forgets every picture: the views of earlier ones end.
    void Clear();
    // A new picture begins.
    void Begin();
    // Hex digits of the picture's data; anything else between them is skipped.
    void AddHex(std::string_view digits);
    // The picture's data given whole by \bin: a view into the input.
    void SetBinary(std::string_view bytes);
    // The picture as the sink gets it, shown at its goal size scaled, else at
    // its own size (96 dpi for bitmaps).
    Picture Finish() const;

private:
    bool KeepsData() const { return format == PictureFormat::Png || format == PictureFormat::Jpeg; }

    std::string_view m_binary;
    bool m_hasBinary = false;
    int m_pendingNibble = -1;
    std::vector<std::byte>* m_data = nullptr;
    std::deque<std::vector<std::byte>> m_store;  // every picture's data stays until Clear
};

}  // namespace velmora::rtf
