#include "plain_text_sink.h"

#include "code_pages.h"
#include "rtf_reader.h"

namespace velmora::rtf {

void AppendUtf16AsUtf8(std::u16string_view text, std::string& out) {
    // Room for the worst case (three bytes a unit; a surrogate pair's four bytes
    // come from two units) is made once, the bytes are written in place and the
    // rest is cut off: no capacity check per byte.
    const std::size_t at = out.size();
    out.resize(at + 3 * text.size());
    char* const begin = out.data() + at;
    char* to = begin;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        if (text[i] < 0x80) {
            *to++ = static_cast<char>(text[i++]);
            continue;
        }
        const char32_t c = NextCodePoint(text, i);
        if (c == 0x00AD) continue;  // a soft hyphen only marks where a word may break
        to = EncodeUtf8(c, to);
    }
    out.resize(at + static_cast<std::size_t>(to - begin));
}

void PlainTextSink::OnText(std::u16string_view text, const CharFormat&) { AppendUtf16AsUtf8(text, m_out); }

std::string DocumentText(std::string_view bytes) {
    std::string out;
    try {
        RtfReader reader;
        PlainTextSink sink(out);
        reader.Read(bytes, sink);
    } catch (const NotRtfError&) {
        return Windows1251ToUtf8(bytes);
    }
    return out;
}

}  // namespace velmora::rtf
