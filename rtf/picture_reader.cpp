#include "picture_reader.h"

#include "lexer.h"
#include "reader_limits.h"

#include <algorithm>
#include <span>

namespace velmora::rtf {

void PictureReader::Clear() {
    Begin();
    m_store.clear();
}

void PictureReader::Begin() {
    format = PictureFormat::Other;
    width = height = goalWidth = goalHeight = 0;
    scaleX = scaleY = 100;
    m_binary = {};
    m_hasBinary = false;
    m_pendingNibble = -1;
    m_data = nullptr;
}

void PictureReader::AddHex(std::string_view digits) {
    if (!KeepsData() || m_hasBinary) return;
    if (m_data == nullptr) {
        m_data = &m_store.emplace_back();
        m_data->reserve(digits.size() / 2);
    }
    std::vector<std::byte>& out = *m_data;
    int nibble = m_pendingNibble;
    for (const char ch : digits) {
        const std::int8_t v = detail::kHexDigits[static_cast<unsigned char>(ch)];
        if (v < 0) continue;  // spaces and line breaks between digits
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<std::byte>((nibble << 4) | v));
            nibble = -1;
        }
    }
    m_pendingNibble = nibble;  // an odd final digit is dropped
}

void PictureReader::SetBinary(std::string_view bytes) {
    m_binary = bytes;
    m_hasBinary = true;
}

Picture PictureReader::Finish() const {
    Picture out;
    out.format = format;
    if (KeepsData()) {
        if (m_hasBinary)
            out.data = std::as_bytes(std::span<const char>(m_binary.data(), m_binary.size()));
        else if (m_data != nullptr)
            out.data = *m_data;
    }
    const bool metafile = format == PictureFormat::Emf || format == PictureFormat::Wmf;
    const auto shown = [metafile](std::int32_t goal, std::int32_t own, std::int32_t scale) {
        const std::int64_t size =
            goal > 0 ? goal : (metafile ? std::int64_t{own} * 1440 / 2540 : std::int64_t{own} * 15);
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(size * std::clamp(scale, 1, 1000) / 100, 0, kMaxLength));
    };
    out.width = shown(goalWidth, width, scaleX);
    out.height = shown(goalHeight, height, scaleY);
    return out;
}

}  // namespace velmora::rtf
