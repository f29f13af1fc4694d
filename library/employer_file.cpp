#include "employer_file.h"

#include "field_vocabulary.h"
#include "word_case.h"

namespace velmora {
namespace {

std::string Escaped(std::string_view value)
{
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string Unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            out += value[++i] == 'n' ? '\n' : value[i];
            continue;
        }
        out += value[i];
    }
    return out;
}

std::string TitleOf(const FieldValues& employer)
{
    for (const char* name : {"employer_name", "employer_name_kk", "employer_bin"})
        if (const auto found = employer.find(name); found != employer.end() && !found->second.empty())
            return found->second;
    return "?";
}

}  // namespace

std::string EmployersFileText(const std::vector<FieldValues>& employers)
{
    std::string text = "# Velmora: the employers' requisites, kept by Tools → Employer Requisites; read by velmora-fill --employer\n";
    for (const FieldValues& employer : employers) {
        text += "\n[" + Escaped(TitleOf(employer)) + "]\n";
        for (const auto& [name, value] : employer)
            if (!value.empty())
                text += name + "=" + Escaped(value) + "\n";
    }
    return text;
}

std::vector<FieldValues> ParseEmployersFile(std::string_view text)
{
    std::vector<FieldValues> employers;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with('[')) {
            employers.emplace_back();
            continue;
        }
        const auto equals = line.find('=');
        if (employers.empty() || line.starts_with('#') || equals == std::string_view::npos)
            continue;
        const std::string name(line.substr(0, equals));
        if (const FieldDefinition* field = FindField(name); field && field->group == FieldGroup::Employer)
            employers.back()[name] = Unescaped(line.substr(equals + 1));
    }
    return employers;
}

const FieldValues* FindEmployer(const std::vector<FieldValues>& employers, std::string_view name)
{
    const std::u32string wanted = LowerText(Utf32Of(name));
    const FieldValues* found = nullptr;
    for (const FieldValues& employer : employers)
        for (const char* field : {"employer_name", "employer_name_kk", "employer_bin"})
            if (const auto value = employer.find(field);
                value != employer.end() && LowerText(Utf32Of(value->second)) == wanted) {
                if (found != nullptr && found != &employer)
                    return nullptr;
                found = &employer;
            }
    return found;
}

std::filesystem::path EmployersFilePath(const std::filesystem::path& configFolder)
{
    return configFolder / "Velmora" / "employers.txt";
}

}  // namespace velmora
