#include "settings_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

namespace velmora {

namespace {

// Whether Qt read every entry the file holds. Qt's reader takes an unbalanced quote
// in a value for a value that runs to the end of the file, and says nothing: the
// entries after it vanish, and the next write would drop them for good.
bool readWhole(const QString& file, const QSettings& settings)
{
    if (settings.status() != QSettings::NoError)
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSet<QByteArray> entries;
    QByteArray group;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            group = line;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            return false;  // a line cut short, or one no program of ours wrote
        entries.insert(group + '\n' + line.left(equals).trimmed());
    }
    return settings.allKeys().size() >= entries.size();
}

}  // namespace

SettingsCheck CheckSettingsFile()
{
    SettingsCheck check;
    QString file;
    bool whole = true;
    {
        const QSettings settings;
        if (settings.format() != QSettings::IniFormat && !QFileInfo(settings.fileName()).isAbsolute())
            return check;  // the registry: nothing to keep whole by hand
        file = settings.fileName();
        if (!QFileInfo::exists(file))
            return check;
        whole = readWhole(file, settings);
    }
    check.file = QDir::toNativeSeparators(file);
    if (whole) {
        // The last file read whole, for the user to go back to.
        const QString backup = file + QStringLiteral(".bak");
        QFile::remove(backup);
        QFile::copy(file, backup);
        return check;
    }
    QString aside = file + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = file + QStringLiteral(".damaged-%1").arg(n);
    check.damaged = true;
    if (QFile::rename(file, aside)) {
        check.keptAs = QDir::toNativeSeparators(aside);
    } else {
        // It cannot be moved (a read-only folder): this run keeps its settings in a
        // folder of its own, so that no write of ours touches the damaged file.
        static QTemporaryDir sessionFolder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sessionFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, sessionFolder.path());
    }
    return check;
}

QString DamagedSettingsMessage(const SettingsCheck& check)
{
    if (check.keptAs.isEmpty())
        return QCoreApplication::translate("SettingsFile",
                                           "The settings file %1 could not be read whole. Velmora leaves it as it is "
                                           "and keeps this session's settings apart until it is mended or removed.")
            .arg(check.file);
    return QCoreApplication::translate("SettingsFile",
                                       "The settings file %1 could not be read whole, so Velmora starts with "
                                       "default settings. Nothing of it is lost: it is kept as %2.")
        .arg(check.file, check.keptAs);
}

bool WriteSettings(QSettings& settings, QString& reason)
{
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return true;
    case QSettings::AccessError:
        reason = QCoreApplication::translate("SettingsFile", "The settings file %1 cannot be written to.")
                     .arg(QDir::toNativeSeparators(settings.fileName()));
        return false;
    case QSettings::FormatError:
        reason = QCoreApplication::translate("SettingsFile", "The settings file %1 could not be read whole.")
                     .arg(QDir::toNativeSeparators(settings.fileName()));
        return false;
    }
    return false;
}

}  // namespace velmora
