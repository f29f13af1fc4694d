// The employers whose requisites the program fills into documents (an accountant
// may serve several firms), one of them current; kept in the user's settings.
#pragma once

#include "document_fields.h"

#include <QList>
#include <QString>

class QSettings;

namespace velmora {

struct EmployerProfile {
    FieldValues values;  // the employer's fields by name, as typed (UTF-8)

    // The name shown in the list of employers.
    QString title(int index) const;
};

// More employers than anyone keeps: a bound on what a damaged file can make us read.
constexpr int kMaxEmployers = 1000;

struct EmployerProfiles {
    QList<EmployerProfile> profiles;
    int current = -1;  // index into profiles; -1 when there is none

    static EmployerProfiles Load(QSettings& settings);
    void Save(QSettings& settings) const;
    // The current employer's values, prepared for filling; empty when there is none.
    FieldValues CurrentValues() const;
};

// Writes the employers' requisites where velmora-fill --employer reads them
// (EmployersFilePath in the user's configuration folder); false when that failed.
bool SaveEmployersFile(const EmployerProfiles& employers);

// The values last typed for document fields, remembered per field.
FieldValues LoadLastFieldValues(QSettings& settings);
void SaveLastFieldValues(QSettings& settings, const FieldValues& values);

}  // namespace velmora
