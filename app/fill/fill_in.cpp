#include "fill_in.h"

#include "bilingual_document.h"
#include "employer_profiles.h"
#include "field_values.h"
#include "field_vocabulary.h"
#include "fill_dialog.h"
#include "fill_values.h"
#include "name_declension.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <algorithm>

namespace velmora {
namespace {

const char* const kBilingualKey = "fillIn/bilingual";

std::string_view TextOf(std::span<const std::byte> block)
{
    return {reinterpret_cast<const char*>(block.data()), block.size()};
}

std::span<const std::byte> BytesOf(const std::string& text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

QString NumberKey(int position)
{
    return QStringLiteral("documentNumbers/%1").arg(QString::fromStdString(ResourceNameOf(position).value_or("")));
}

// What is typed for one document and kept for the next: neither the employee's
// fields (the next document is for the next person) nor the document's own.
bool KeptForNext(const std::string& field)
{
    const FieldDefinition* known = FindField(field);
    return known && known->group == FieldGroup::Document && !field.starts_with("employee_")
           && known->kind != FieldKind::Choice && field != "document_number" && field != "document_date"
           && field != "salary" && field != "amount" && field != "date_from" && field != "date_to";
}

QString Text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

FillInResult FillInAndOpen(QWidget* parent, int position, DocumentLanguage shown,
                           const std::filesystem::path& defaultFolder, IFileOpener& opener,
                           const SavePathPrompt& prompt)
{
    const std::string_view russian = TextOf(RequireStoredDocumentAt(position, DocumentLanguage::Russian));
    const auto kazakhBlock = StoredDocumentAt(position, DocumentLanguage::Kazakh);
    const std::string_view kazakh = kazakhBlock ? TextOf(*kazakhBlock) : std::string_view();

    std::vector<std::string> fields = DocumentFieldNames(russian);
    std::vector<std::pair<DocumentLanguage, std::vector<FieldUse>>> uses = {
        {DocumentLanguage::Russian, DocumentFieldUses(russian)}};
    if (kazakhBlock) {
        for (std::string& name : DocumentFieldNames(kazakh))
            if (std::find(fields.begin(), fields.end(), name) == fields.end())
                fields.push_back(std::move(name));
        uses.emplace_back(DocumentLanguage::Kazakh, DocumentFieldUses(kazakh));
        // The page shown names the boxes of a choice.
        if (shown == DocumentLanguage::Kazakh)
            std::swap(uses[0], uses[1]);
    }
    if (fields.empty())
        return {false, {}};

    QSettings settings;
    const auto employers = EmployerProfiles::Load(settings);
    const QString employer = employers.current >= 0 ? employers.profiles[employers.current].title(employers.current)
                                                     : QString();
    FieldValues last;
    for (const auto& [field, value] : LoadLastFieldValues(settings))
        if (KeptForNext(field))
            last[field] = value;
    last["document_number"] = NextDocumentNumber(settings.value(NumberKey(position)).toString().toStdString());
    const std::string caption(DocumentCatalog()[static_cast<std::size_t>(position)].caption);
    std::optional<bool> bilingual;
    if (kazakhBlock)
        bilingual = settings.value(kBilingualKey, false).toBool();
    FillDialog dialog(Text(caption), fields, employer, employers.CurrentValues(), last, parent, uses, bilingual);
    if (dialog.exec() != QDialog::Accepted)
        return {};

    const FieldValues typed = dialog.typedValues();
    FieldValues kept;
    for (const auto& [field, value] : typed)
        if (KeptForNext(field))
            kept[field] = value;
    SaveLastFieldValues(settings, kept);
    if (const auto number = typed.find("document_number"); number != typed.end() && !number->second.empty())
        settings.setValue(NumberKey(position), Text(number->second));
    if (kazakhBlock)
        settings.setValue(kBilingualKey, dialog.bilingual());

    const bool both = kazakhBlock && dialog.bilingual();
    const FieldGenders genders = dialog.genders();
    auto filled = [&](std::string_view rtf, DocumentLanguage language) {
        return FillDocument(rtf, ValuesForDocument(rtf, typed, language, dialog.writtenForms(language), genders));
    };
    NewDocumentRequest request{caption, QCoreApplication::translate("FillIn", "Fill In and Open"), {}};
    if (const auto name = typed.find("employee_name"); name != typed.end() && !name->second.empty())
        request.person = Text(NameWithInitials(name->second));

    FillInResult result;
    if (!both) {
        const bool inKazakh = kazakhBlock && shown == DocumentLanguage::Kazakh;
        const std::string caption2 = inKazakh ? caption + " (каз)" : caption;
        request.caption = caption2;
        const std::string document = filled(inKazakh ? kazakh : russian, inKazakh ? DocumentLanguage::Kazakh
                                                                                  : DocumentLanguage::Russian);
        if (auto written = SaveAndOpenNewDocument(parent, BytesOf(document), request, defaultFolder, opener, prompt))
            result.written.push_back(*written);
        return result;
    }
    const std::string russianFilled = filled(russian, DocumentLanguage::Russian);
    const std::string kazakhFilled = filled(kazakh, DocumentLanguage::Kazakh);
    if (IsIssuedSideBySide(caption)) {
        const std::string document = SideBySideDocument(kazakhFilled, russianFilled);
        if (auto written = SaveAndOpenNewDocument(parent, BytesOf(document), request, defaultFolder, opener, prompt))
            result.written.push_back(*written);
        return result;
    }
    // Two files: the Russian one where the user chose, the Kazakh one beside it.
    const auto written = SaveAndOpenNewDocument(parent, BytesOf(russianFilled), request, defaultFolder, opener, prompt);
    if (!written)
        return result;
    result.written.push_back(*written);
    const QString folder = QString::fromStdU16String(written->parent_path().u16string());
    QString stem = QString::fromStdU16String(written->filename().u16string());
    stem.chop(4);
    const QString kazakhName = FreeFileName(folder, stem + QStringLiteral(" (каз).rtf"));
    const std::filesystem::path kazakhPath = written->parent_path() / kazakhName.toStdU16String();
    WriteAndOpenNewFile(kazakhPath, BytesOf(kazakhFilled), opener);
    result.written.push_back(kazakhPath);
    return result;
}

}  // namespace velmora
