#include "lexer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora::rtf {

namespace {

using detail::IsDigit;
using detail::IsLetter;
using detail::IsSpecial;

// Bytes of `word` equal to the byte repeated in `pattern` get their high bit set
// (exactly, without false positives).
inline std::uint64_t MatchBytes(std::uint64_t word, std::uint64_t pattern) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ pattern;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

}  // namespace

std::size_t FindSpecialByte(const char* data, std::size_t from, std::size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    std::size_t pos = from;
    // Most runs between control words are a few bytes: look at those one by one.
    for (const std::size_t stop = std::min(size, from + 8); pos < stop; ++pos)
        if (IsSpecial(data[pos])) return pos;
#if defined(__SSE2__)
    // Thirty-two bytes a round with SSE2 (every x86-64 has it): skipped
    // destinations and picture data are mostly hex digits, and pass at memory speed.
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i backslash = _mm_set1_epi8('\\');
    const auto specials = [&](std::size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)),
                                          _mm_cmpeq_epi8(v, backslash));
        return static_cast<unsigned>(_mm_movemask_epi8(hits));
    };
    while (pos + 32 <= size) {
        const unsigned low = specials(pos);
        const unsigned high = specials(pos + 16);
        if ((low | high) != 0) {
            const std::uint32_t both = low | (high << 16);
            return pos + static_cast<std::size_t>(std::countr_zero(both));
        }
        pos += 32;
    }
#endif
    // Eight bytes at a time elsewhere, and for the tail.
    while (pos + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        const std::uint64_t hits = MatchBytes(word, kOnes * '{') | MatchBytes(word, kOnes * '}') |
                                   MatchBytes(word, kOnes * '\\');
        if (hits != 0) {
            for (std::size_t i = 0; i < 8; ++i)
                if (IsSpecial(data[pos + i])) return pos + i;
        }
        pos += 8;
    }
    while (pos < size && !IsSpecial(data[pos])) ++pos;
    return pos;
}

std::string_view Lexer::TakeBinary(std::int64_t count) {
    if (count < 0) count = 0;
    const std::size_t available = m_size - m_pos;
    const std::size_t length = static_cast<std::uint64_t>(count) < available ? static_cast<std::size_t>(count) : available;
    std::string_view bytes(m_data + m_pos, length);
    m_pos += length;
    return bytes;
}

void Lexer::SkipGroup() {
    std::size_t depth = 1;
    std::size_t pos = m_pos;
    while (true) {
        pos = FindSpecialByte(m_data, pos, m_size);
        if (pos >= m_size) break;
        const char c = m_data[pos];
        if (c == '{') {
            ++depth;
            ++pos;
        } else if (c == '}') {
            ++pos;
            if (--depth == 0) break;
        } else {
            ++pos;  // the backslash
            if (pos >= m_size) break;
            if (!IsLetter(m_data[pos])) {
                ++pos;  // \{ \} \\ and other symbols
                continue;
            }
            const std::size_t wordStart = pos;
            while (pos < m_size && IsLetter(m_data[pos])) ++pos;
            if (pos - wordStart != 3 || std::memcmp(m_data + wordStart, "bin", 3) != 0) continue;
            // \bin: its count of raw bytes is data, even when they look like braces.
            std::int64_t count = 0;
            bool negative = false;
            if (pos + 1 < m_size && m_data[pos] == '-' && IsDigit(m_data[pos + 1])) {
                negative = true;
                ++pos;
            }
            while (pos < m_size && IsDigit(m_data[pos])) {
                if (count < (std::int64_t{1} << 40)) count = count * 10 + (m_data[pos] - '0');
                ++pos;
            }
            if (pos < m_size && m_data[pos] == ' ') ++pos;
            if (negative) count = 0;
            const std::size_t available = m_size - pos;
            pos += static_cast<std::uint64_t>(count) < available ? static_cast<std::size_t>(count) : available;
        }
    }
    m_pos = pos > m_size ? m_size : pos;
}

}  // namespace velmora::rtf
