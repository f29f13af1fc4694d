#include "new_document.h"

#include "platform.h"
#include "safe_write.h"
#include "velmora_application.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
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

SaveChoice AskSavePathWithDialog(QWidget* parent, const QString& proposedPath, const QString& title)
{
    QString start = proposedPath;
    for (;;) {
        QFileDialog dialog(parent, title, start, QCoreApplication::translate("NewDocument", "RTF documents (*.rtf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog adds the ending to a name typed without it.
        dialog.setDefaultSuffix(QStringLiteral("rtf"));
        // Asked here, not by the dialog: the answer must be known to be for this file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString chosen = WithRtfEnding(dialog.selectedFiles().constFirst());
        if (!QFileInfo::exists(chosen))
            return SaveChoice(chosen);
        const auto answer = QMessageBox::question(
            parent, title,
            QCoreApplication::translate("NewDocument", "%1 already exists. Replace it?").arg(QDir::toNativeSeparators(chosen)));
        if (answer == QMessageBox::Yes)
            return SaveChoice(chosen, true);
        start = chosen;
    }
}

bool IsScratchFile(const std::filesystem::path& path, const std::filesystem::path& workFolder)
{
    if (workFolder.empty())
        return false;
    const WorkFolder folder(workFolder);
    for (const std::filesystem::path& scratch : {folder.CurrentScratchPath(), folder.SecondScratchPath()}) {
        std::error_code error;
        if (std::filesystem::equivalent(path, scratch, error))
            return true;
        // Not there yet: compared by name, as the system would (Windows ignores case).
        if (QDir::cleanPath(textOf(path)).compare(QDir::cleanPath(textOf(scratch)),
#ifdef Q_OS_WIN
                                                  Qt::CaseInsensitive
#else
                                                  Qt::CaseSensitive
#endif
                                                  ) == 0)
            return true;
    }
    return false;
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
                                                            const std::filesystem::path& workFolder,
                                                            IFileOpener& opener, const SavePathPrompt& prompt)
{
    QSettings settings;
    QString folder = settings.value(kLastFolderKey).toString();
    // The user's documents, not the work folder: that holds the program's scratch files.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = textOf(workFolder.parent_path());
    QString proposed = QDir(folder).filePath(
        FreeFileName(folder, ProposedDocumentName(request.caption, QDate::currentDate(), request.person)));

    SaveChoice chosen;
    std::filesystem::path target;
    for (;;) {
        chosen = prompt(parent, proposed, request.title);
        if (chosen.path.isEmpty())
            return std::nullopt;
        target = pathOf(QDir::cleanPath(WithRtfEnding(chosen.path)));
        if (!IsScratchFile(target, workFolder))
            break;
        ShowStandardErrorBoxText(ErrorBoxTextOf(
            QCoreApplication::translate("NewDocument",
                                        "%1 is the program's own scratch file: it is replaced at every selection and "
                                        "deleted at Exit. Choose another name")
                .arg(QDir::toNativeSeparators(textOf(target)))));
        proposed = QDir(folder).filePath(
            FreeFileName(folder, ProposedDocumentName(request.caption, QDate::currentDate(), request.person)));
    }
    // Replaced only on the user's own answer for this file, and only when the name
    // they confirmed is the one written (an ending added here was never shown).
    const bool confirmedReplace = chosen.replaceConfirmed && WithRtfEnding(chosen.path) == chosen.path;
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
