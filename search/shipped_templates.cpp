// The index over the templates built into the program, read by our RTF reader.
#include "document_library.h"
#include "rtf_reader.h"
#include "template_index.h"

#include <future>

namespace velmora::search {

namespace {

// Gathers a document's text; every break between paragraphs, cells and tabs
// becomes a line break, so that words never run together across them. A short
// paragraph all in bold is a heading.
class IndexTextSink final : public rtf::DocumentSink {
public:
    explicit IndexTextSink(IndexedDocument& out) : m_out(out) {}

    void OnText(std::u16string_view text, const rtf::CharFormat& format) override
    {
        m_paragraph.append(text);
        if (!format.bold && text.find_first_not_of(u" \t\u00A0") != std::u16string_view::npos)
            m_allBold = false;
    }
    void OnTab(const rtf::CharFormat&) override { m_paragraph.push_back(u'\t'); }
    void OnLineBreak(const rtf::CharFormat&) override { m_paragraph.push_back(u'\n'); }
    void OnParagraphEnd(const rtf::ParagraphFormat&) override { endParagraph(); }
    void OnPageBreak() override {}
    void OnSectionBreak() override {}
    void OnPicture(const rtf::Picture&) override {}
    void OnLinkBegin(std::string_view) override {}
    void OnLinkEnd() override {}
    void OnTableBegin(const rtf::TableInfo&) override {}
    void OnRowBegin(const rtf::RowInfo&) override {}
    void OnCellBegin(int) override {}
    void OnCellEnd() override { endParagraph(); }
    void OnRowEnd() override {}
    void OnTableEnd() override {}
    void OnDocumentEnd() override { endParagraph(); }

private:
    static constexpr std::size_t kLongestHeading = 200;  // UTF-16 units

    void endParagraph()
    {
        const bool heading = m_allBold && m_paragraph.size() <= kLongestHeading;
        (heading ? m_out.headings : m_out.body).append(m_paragraph).push_back(u'\n');
        m_paragraph.clear();
        m_allBold = true;
    }

    IndexedDocument& m_out;
    std::u16string m_paragraph;
    bool m_allBold = true;
};

std::string_view bytesOf(const std::optional<std::span<const std::byte>>& block)
{
    return block ? std::string_view(reinterpret_cast<const char*>(block->data()), block->size()) : std::string_view();
}

}  // namespace

IndexedDocument IndexDocument(std::string_view rtf)
{
    IndexedDocument document;
    if (rtf.empty())
        return document;
    try {
        rtf::RtfReader reader;
        IndexTextSink sink(document);
        reader.Read(rtf, sink);
    } catch (const rtf::NotRtfError&) {
        // Not RTF: nothing to find in it.
    }
    return document;
}

std::u16string IndexText(std::string_view rtf)
{
    IndexedDocument document = IndexDocument(rtf);
    return document.headings + document.body;
}

std::unique_ptr<TemplateIndex> IndexShippedTemplates()
{
    const auto& catalogue = DocumentCatalog();
    std::vector<IndexedTemplate> templates(catalogue.size());
    // The Kazakh texts are read on a second thread while this one reads the Russian.
    auto kazakh = std::async(std::launch::async, [&] {
        for (std::size_t i = 0; i < catalogue.size(); ++i)
            templates[i].bodyKk = IndexText(bytesOf(StoredDocumentAt(catalogue[i].position, DocumentLanguage::Kazakh)));
    });
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const TCatalogEntry& entry = catalogue[i];
        IndexedDocument russian = IndexDocument(bytesOf(StoredDocumentAt(entry.position)));
        IndexedTemplate& indexed = templates[i];
        indexed.position = entry.position;
        indexed.caption = std::string(entry.caption);
        indexed.captionKk = std::string(KazakhCaptionAt(entry.position));
        indexed.headings = std::move(russian.headings);
        indexed.body = std::move(russian.body);
        indexed.guidance = IndexText(bytesOf(GuidanceAt(entry.position)));
    }
    kazakh.get();
    return std::make_unique<TemplateIndex>(std::move(templates), BuiltInSynonyms());
}

}  // namespace velmora::search
