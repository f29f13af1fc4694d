// Reads an RTF document in one pass and reports it to a DocumentSink.
#pragma once

#include "document_sink.h"

#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::rtf {

// The input is not an RTF document at all: after an optional UTF-8 byte order
// mark and white space it does not begin with "{\rtf".
class NotRtfError : public std::runtime_error {
public:
    NotRtfError(const std::string& message, std::size_t offset) : std::runtime_error(message), m_offset(offset) {}
    // Where the input stops looking like RTF.
    std::size_t Offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

// Where the document's "{\rtf" starts; throws NotRtfError when there is none.
std::size_t FindRtfStart(std::string_view input);

// Reads leniently, as word processors do: unbalanced braces, unknown words and
// destinations, broken escapes and truncation cost only themselves. Memory is
// bounded by a small multiple of the input: group states beyond a fixed depth
// are not saved, and only open tables are buffered.
class RtfReader {
public:
    RtfReader();
    ~RtfReader();
    RtfReader(const RtfReader&) = delete;
    RtfReader& operator=(const RtfReader&) = delete;

    // Reports the document in `input` to `sink`; throws NotRtfError when the
    // input is not RTF (nothing is reported then). The views the sink receives
    // stay valid until this reader reads again or is destroyed.
    void Read(std::string_view input, DocumentSink& sink);

    // The time DATE fields show; the local time when the reading starts unless set.
    void SetNow(const std::tm& now);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::optional<std::tm> m_now;
};

}  // namespace velmora::rtf
