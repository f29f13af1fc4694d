#include "new_document.h"

#include "platform.h"
#include "safe_write.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QSettings>

#include <system_error>
#include <system_error>

namespace velmora {

namespace {

const char* const kLastFolderKey = "newDocument/folder";

std::filesystem::path pathOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

QString textOf(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QString AskSavePathWithDialog(QWidget* parent, const QString& proposedPath, const QString& title)
{
    QFileDialog dialog(parent, title, proposedPath, QCoreApplication::translate("NewDocument", "RTF documents (*.rtf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the ending to a name typed without it, and asks about that file.
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString ProposedDocumentName(std::string_view caption, const QDate& date, const QString& person)
{
    QString name = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // A person's name may hold what a file name cannot.
    QString who = person.simplified();
    for (QChar c : QStringLiteral("/\\:*?\"<>|"))
        who.remove(c);
    if (!who.isEmpty())
        name += QStringLiteral(" — ") + who;
    return name + QLatin1Char(' ') + date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".rtf");
}

QString FreeFileName(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name)))
        return name;
    const QString stem = name.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2).rtf").arg(stem).arg(number);
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}

QString WithRtfEnding(const QString& path)
{
    return path.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".rtf");
}

void WriteAndOpenNewFile(const std::filesystem::path& target, std::span<const std::byte> document, IFileOpener& opener)
{
    if (!WriteFileSafely(target, document, WriteMode::NeverReplace))
        throw LibraryError(ErrorKind::CannotCreateFile, platform::PathText(target),
                           std::make_error_code(std::errc::file_exists));
    if (!opener.OpenWithRegisteredApplication(target))
        throw LibraryError(ErrorKind::CannotOpenWithApplication, platform::PathText(target));
}

std::optional<std::filesystem::path> SaveAndOpenNewDocument(QWidget* parent, std::span<const std::byte> document,
                                                            const NewDocumentRequest& request,
                                                            const std::filesystem::path& defaultFolder,
                                                            IFileOpener& opener, const SavePathPrompt& prompt)
{
    QSettings settings;
    QString folder = settings.value(kLastFolderKey).toString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = textOf(defaultFolder);
    const QString proposed = QDir(folder).filePath(
        FreeFileName(folder, ProposedDocumentName(request.caption, QDate::currentDate(), request.person)));

    const QString chosen = prompt(parent, proposed, request.title);
    if (chosen.isEmpty())
        return std::nullopt;
    const std::filesystem::path target = pathOf(QDir::cleanPath(WithRtfEnding(chosen)));
    std::error_code error;
    // The dialog has asked before returning a file that exists; one whose ending
    // was added here was never shown to the user, so it is not replaced.
    const bool confirmedReplace = chosen.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)
                                  && std::filesystem::exists(target, error);
    // Written whole beside the target and moved into place; a file that appeared
    // after the dialog was never confirmed, so it stays as it is.
    if (!WriteFileSafely(target, document, confirmedReplace ? WriteMode::Replace : WriteMode::NeverReplace))
        throw LibraryError(ErrorKind::CannotCreateFile, platform::PathText(target),
                           std::make_error_code(std::errc::file_exists));
    settings.setValue(kLastFolderKey, textOf(target.parent_path()));

    if (!opener.OpenWithRegisteredApplication(target))
        throw LibraryError(ErrorKind::CannotOpenWithApplication, platform::PathText(target));
    return target;
}

}  // namespace velmora
