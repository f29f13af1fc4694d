// The index over the templates built into the program, read by our RTF reader.
#include "document_library.h"
#include "rtf_reader.h"
#include "template_index.h"

namespace velmora::search {

namespace {

// Gathers a document's text; every break between paragraphs, cells and tabs
// becomes a line break, so that words never run together across them.
class IndexTextSink final : public rtf::DocumentSink {
public:
    explicit IndexTextSink(std::u16string& out) : m_out(out) {}

    void OnText(std::u16string_view text, const rtf::CharFormat&) override { m_out.append(text); }
    void OnTab(const rtf::CharFormat&) override { m_out.push_back(u'\t'); }
    void OnLineBreak(const rtf::CharFormat&) override { m_out.push_back(u'\n'); }
    void OnParagraphEnd(const rtf::ParagraphFormat&) override { m_out.push_back(u'\n'); }
    void OnPageBreak() override {}
    void OnSectionBreak() override {}
    void OnPicture(const rtf::Picture&) override {}
    void OnLinkBegin(std::string_view) override {}
    void OnLinkEnd() override {}
    void OnTableBegin(const rtf::TableInfo&) override {}
    void OnRowBegin(const rtf::RowInfo&) override {}
    void OnCellBegin(int) override {}
    void OnCellEnd() override { m_out.push_back(u'\n'); }
    void OnRowEnd() override {}
    void OnTableEnd() override {}

private:
    std::u16string& m_out;
};

}  // namespace

std::u16string IndexText(std::string_view rtf)
{
    std::u16string text;
    try {
        rtf::RtfReader reader;
        IndexTextSink sink(text);
        reader.Read(rtf, sink);
    } catch (const rtf::NotRtfError&) {
        // Not RTF: nothing to find in it.
    }
    return text;
}

std::unique_ptr<TemplateIndex> IndexShippedTemplates()
{
    std::vector<IndexedTemplate> templates;
    for (const TCatalogEntry& entry : DocumentCatalog()) {
        const auto name = ResourceNameOf(entry.position);
        const auto block = name ? FindStoredDocument(*name) : std::nullopt;
        std::u16string text;
        if (block)
            text = IndexText({reinterpret_cast<const char*>(block->data()), block->size()});
        templates.push_back({entry.position, entry.caption, std::move(text)});
    }
    return std::make_unique<TemplateIndex>(std::move(templates), BuiltInSynonyms());
}

}  // namespace velmora::search
