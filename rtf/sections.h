// The pages of a document: the document's own page, which each \sectd starts a
// section from, the current section's, and whether the sink has been told of it yet.
#pragma once

#include "document_sink.h"
#include "keywords.h"
#include "lexer.h"

namespace velmora::rtf {

class Sections {
public:
    void Reset() { *this = Sections{}; }

    // A word of the page-geometry group (keywords.h): the document's words set the
    // sections' defaults as well.
    void OnWord(Keyword keyword, const Token& token);

    // Tells `sink` of the current section (after the break before it) unless it has been.
    void Open(DocumentSink& sink) {
        if (!m_open) Begin(sink);
    }
    // A \sect: the content after it begins the next section.
    void Break() {
        m_open = false;
        m_breakPending = true;
    }
    // Whether the sink has been told of any section, or a break waits for the next one.
    bool Started() const { return m_open || m_breakPending; }

private:
    void Begin(DocumentSink& sink);
    // A page length of the section, or of the document and so of the section too;
    // paper sizes must be positive, margins may be zero.
    void Set(std::int32_t SectionFormat::*field, const Token& token, bool document, bool zeroAllowed);

    SectionFormat m_document;
    SectionFormat m_section;
    bool m_open = false;
    bool m_breakPending = false;  // a \sect was read; told with the next section's content
};

}  // namespace velmora::rtf
