#include "sections.h"

#include "reader_limits.h"

namespace velmora::rtf {

void Sections::OnWord(Keyword keyword, const Token& token) {
    const std::int32_t p = token.parameter;
    const bool has = token.hasParameter;
    const bool on = !has || p != 0;
    switch (keyword) {
    case Keyword::PaperW: Set(&SectionFormat::paperWidth, token, true, false); break;
    case Keyword::PaperH: Set(&SectionFormat::paperHeight, token, true, false); break;
    case Keyword::MargL: Set(&SectionFormat::marginLeft, token, true, true); break;
    case Keyword::MargR: Set(&SectionFormat::marginRight, token, true, true); break;
    case Keyword::MargT: Set(&SectionFormat::marginTop, token, true, true); break;
    case Keyword::MargB: Set(&SectionFormat::marginBottom, token, true, true); break;
    case Keyword::Landscape: m_document.landscape = m_section.landscape = true; break;
    case Keyword::SectD: m_section = m_document; break;
    case Keyword::PgWSxn: Set(&SectionFormat::paperWidth, token, false, false); break;
    case Keyword::PgHSxn: Set(&SectionFormat::paperHeight, token, false, false); break;
    case Keyword::MargLSxn: Set(&SectionFormat::marginLeft, token, false, true); break;
    case Keyword::MargRSxn: Set(&SectionFormat::marginRight, token, false, true); break;
    case Keyword::MargTSxn: Set(&SectionFormat::marginTop, token, false, true); break;
    case Keyword::MargBSxn: Set(&SectionFormat::marginBottom, token, false, true); break;
    case Keyword::LndscpSxn: m_section.landscape = on; break;
    case Keyword::SbkNone: m_section.start = SectionStart::Continuous; break;
    case Keyword::SbkPage: m_section.start = SectionStart::NewPage; break;
    case Keyword::SbkCol: m_section.start = SectionStart::NewColumn; break;
    case Keyword::SbkEven: m_section.start = SectionStart::EvenPage; break;
    case Keyword::SbkOdd: m_section.start = SectionStart::OddPage; break;
    case Keyword::TitlePg: m_section.titlePage = on; break;
    case Keyword::FacingP: m_document.facingPages = m_section.facingPages = on; break;
    case Keyword::HeaderY:
        if (has && p >= 0) m_section.headerY = ClampPositive(p);
        break;
    case Keyword::FooterY:
        if (has && p >= 0) m_section.footerY = ClampPositive(p);
        break;
    default:
        break;
    }
}
void Sections::Begin(DocumentSink& sink) {
    m_open = true;
    if (m_breakPending) {
        m_breakPending = false;
        sink.OnSectionBreak();
    }
    sink.OnSectionBegin(m_section);
}

void Sections::Set(std::int32_t SectionFormat::*field, const Token& token, bool document, bool zeroAllowed) {
    const std::int32_t value = token.parameter;
    if (!token.hasParameter || value < 0 || (value == 0 && !zeroAllowed)) return;
    m_section.*field = ClampPositive(value);
    if (document) m_document.*field = m_section.*field;
}

}  // namespace velmora::rtf
