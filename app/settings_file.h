// The user's settings file kept whole: never written back when it could not be read
// whole, a backup of the last good one, and every refused write reported.
#pragma once

#include <QString>

class QSettings;

namespace velmora {

// What start-up found of the settings file.
struct SettingsCheck {
    bool damaged = false;  // it could not be read whole and was moved aside
    QString file;          // the settings file
    QString keptAs;        // where the damaged file now is
};

// Reads the settings once at start-up. A file that cannot be read whole is moved
// aside under a name of its own (where it cannot be moved, this run's settings go to
// a folder of their own), so that the program's next write cannot replace what it
// could not read; a file read whole is copied to "<file>.bak". Does nothing
// where the settings are not a file (the Windows registry).
SettingsCheck CheckSettingsFile();

// The message that tells the user about a damaged settings file.
QString DamagedSettingsMessage(const SettingsCheck& check);

// Writes what changed to the disk; false when the system refused, with `reason`
// saying so in the user's language.
bool WriteSettings(QSettings& settings, QString& reason);

}  // namespace velmora
