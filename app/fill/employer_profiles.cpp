/*
 * Keeps the employers and the last typed field values in QSettings, and exports the employers to a
 * file of their own. Load and Save share one layout: an array with a numbered group per profile
 * and a key per non-empty field, with the index of the current employer stored beside it. Values
 * are UTF-8 strings in memory and QString in the settings.
 */
#include "employer_profiles.h"

#include "employer_file.h"
#include "field_values.h"
#include "safe_write.h"
#include "field_vocabulary.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

#include <span>

namespace velmora {
namespace {

QString Key(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

}  // namespace

// Takes the first of three fields that has text. A profile with none of them gets a number counted
// from 1, so index 0 reads "Employer 1".
QString EmployerProfile::title(int index) const
{
    for (const char* name : {"employer_name", "employer_name_kk", "employer_bin"}) {
        const auto found = values.find(name);
        if (found != values.end() && !found->second.empty())
            return QString::fromStdString(found->second);
    }
    return QCoreApplication::translate("EmployerProfiles", "Employer %1").arg(index + 1);
}

EmployerProfiles EmployerProfiles::Load(QSettings& settings)
{
    // The entries that are there, whatever the stored count says: a truncated file
    // loses its count (the last line) before its entries, and a count of billions
    // must not make the dialog loop for good.
    EmployerProfiles result;
    // QSettings numbers array groups from 1, so the highest group number serves as the count:
    // groups 1, 2 and 4 give 4. Names that are not numbers, and numbers above kMaxEmployers, are
    // passed over.
    int count = 0;
    settings.beginGroup(QStringLiteral("employers"));
    for (const QString& group : settings.childGroups()) {
        bool number = false;
        const int index = group.toInt(&number);
        if (number && index > count && index <= kMaxEmployers)
            count = index;
    }
    settings.endGroup();
    settings.beginReadArray(QStringLiteral("employers"));
    for (int i = 0; i < count; ++i) {
        // The index counts from 0 and reads group i + 1. A gap yields no values and its profile is
        // dropped below, so groups 1, 2 and 4 give three profiles.
        settings.setArrayIndex(i);
        EmployerProfile profile;
        for (const FieldDefinition& field : FieldVocabulary())
            if (field.group == FieldGroup::Employer)
                if (const QString value = settings.value(Key(field.name)).toString(); !value.isEmpty())
                    profile.values[std::string(field.name)] = Utf8(value);
        if (!profile.values.empty())
            result.profiles.append(std::move(profile));
    }
    settings.endArray();
    const int kept = static_cast<int>(result.profiles.size());
    result.current = settings.value(QStringLiteral("currentEmployer"), kept > 0 ? 0 : -1).toInt();
    // An index past the kept profiles, such as 5 with 2 kept, falls back to 0, or to -1 when none
    // was kept.
    if (result.current < -1 || result.current >= kept)
        result.current = kept > 0 ? 0 : -1;
    return result;
}

void EmployerProfiles::Save(QSettings& settings) const
{
    // Load goes by the groups it finds, so entries left over from a longer list would come back as
    // employers. Emptied fields would also keep their old text, since empty values are not
    // written.
    settings.remove(QStringLiteral("employers"));
    settings.beginWriteArray(QStringLiteral("employers"), static_cast<int>(profiles.size()));
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        for (const auto& [name, value] : profiles[i].values)
            if (!value.empty())
                settings.setValue(Key(name), QString::fromStdString(value));
    }
    settings.endArray();
    settings.setValue(QStringLiteral("currentEmployer"), current);
}

FieldValues EmployerProfiles::CurrentValues() const
{
    // Covers both -1 and an index beyond the list.
    if (current < 0 || current >= profiles.size())
        return {};
    return profiles[current].values;
}

bool SaveEmployersFile(const EmployerProfiles& employers)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return false;
    // Going through UTF-16 keeps non-Latin letters in the folder's path, whatever the narrow
    // encoding is.
    const std::filesystem::path file = EmployersFilePath(std::filesystem::path(folder.toStdU16String()));
    std::vector<FieldValues> list;
    for (const EmployerProfile& profile : employers.profiles)
        list.push_back(profile.values);
    const std::string text = EmployersFileText(list);
    std::error_code error;
    // Failure lands in error instead of an exception; a folder that already exists is not a
    // failure.
    std::filesystem::create_directories(file.parent_path(), error);
    return !error && WriteFileSafely(file, std::as_bytes(std::span(text.data(), text.size())), WriteMode::Replace);
}

FieldValues LoadLastFieldValues(QSettings& settings)
{
    FieldValues values;
    settings.beginGroup(QStringLiteral("lastFieldValues"));
    for (const QString& key : settings.childKeys())
        if (FindField(Utf8(key)) != nullptr)
            values[Utf8(key)] = Utf8(settings.value(key).toString());
    settings.endGroup();
    return values;
}

void SaveLastFieldValues(QSettings& settings, const FieldValues& values)
{
    // The group is not cleared first: a field missing from values keeps what was remembered, while
    // an empty value replaces the old one.
    settings.beginGroup(QStringLiteral("lastFieldValues"));
    for (const auto& [name, value] : values)
        settings.setValue(Key(name), QString::fromStdString(value));
    settings.endGroup();
}

}  // namespace velmora
