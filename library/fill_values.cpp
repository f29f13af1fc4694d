/*
 * Turns typed values into the set a particular document needs, by walking the uses of fields found
 * in its RTF. DeriveForms collects the grammatical forms that a group of documents asks for, with
 * the words it was unsure of. ValuesForDocument then builds the final map for one document,
 * preferring forms passed in as written over derived ones. Neither keeps state between calls.
 */
#include "fill_values.h"

#include "field_values.h"
#include "field_vocabulary.h"
#include "word_forms.h"

#include <algorithm>

namespace velmora {
namespace {

Gender GenderFor(const FieldGenders& genders, std::string_view field)
{
    const auto found = genders.find(field);
    return found == genders.end() ? Gender::Unknown : found->second;
}

std::string_view Typed(const FieldValues& typed, std::string_view name)
{
    const auto found = typed.find(name);
    // An absent value and an empty one look the same to callers. The view points into the map,
    // which must stay unchanged while it is used.
    return found == typed.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace

std::vector<DerivedForm> DeriveForms(const std::vector<std::string_view>& rtfs, const FieldValues& typed,
                                     DocumentLanguage language, const FieldGenders& genders)
{
    std::vector<DerivedForm> forms;
    for (std::string_view rtf : rtfs)
        for (const FieldUse& use : DocumentFieldUses(rtf)) {
            const FieldDefinition* field = FindField(use.field);
            if (field == nullptr || use.form.empty())
                continue;
            // A form used in several places or documents is listed once, in order of first use.
            if (std::any_of(forms.begin(), forms.end(),
                            [&](const DerivedForm& f) { return f.field == use.field && f.form == use.form; }))
                continue;
            DeclinedText text = MakeFieldForm(*field, Typed(typed, use.field), use.form, language,
                                              GenderFor(genders, use.field));
            forms.push_back({use.field, use.form, std::move(text.text), text.sure, std::move(text.unsureWords)});
        }
    return forms;
}

FieldValues ValuesForDocument(std::string_view rtf, const FieldValues& typed, DocumentLanguage language,
                              const FieldValues& written, const FieldGenders& genders)
{
    FieldValues values;
    for (const FieldUse& use : DocumentFieldUses(rtf)) {
        const FieldDefinition* field = FindField(use.field);
        if (field == nullptr)
            continue;
        if (field->kind == FieldKind::Choice) {
            // Each box is its own; a value for the field stands for every box without one.
            const auto own = typed.find(use.bookmark);
            const std::string_view raw = own != typed.end() ? std::string_view(own->second) : Typed(typed, use.field);
            // Boxes are keyed by bookmark, not by field, so "choice__2" can differ from "choice";
            // a value typed for "choice" fills those without their own.
            values[use.bookmark] = PrepareFieldValue(*field, raw);
            continue;
        }
        if (!values.contains(use.field))
            values[use.field] = MakeFieldForm(*field, Typed(typed, use.field), {}, language, Gender::Unknown).text;
        if (use.form.empty())
            continue;
        // Forms sit beside the plain value under keys like "employee_name@gen", and written must
        // use the same keys.
        const std::string key = use.field + "@" + use.form;
        if (values.contains(key))
            continue;
        const auto own = written.find(key);
        // An empty written form counts as not given, so clearing it brings back the derived one.
        values[key] = own != written.end() && !own->second.empty()
                          ? own->second
                          : MakeFieldForm(*field, Typed(typed, use.field), use.form, language,
                                          GenderFor(genders, use.field))
                                .text;
    }
    return values;
}

}  // namespace velmora
