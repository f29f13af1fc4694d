#include "new_document.h"

#include "platform.h"
#include "safe_write.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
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

QString AskSavePathWithDialog(QWidget* parent, const QString& proposedPath)
{
    return QFileDialog::getSaveFileName(parent, QCoreApplication::translate("NewDocument", "New Document from Template"),
                                        proposedPath,
                                        QCoreApplication::translate("NewDocument", "RTF documents (*.rtf)"));
}

QString ProposedDocumentName(std::string_view caption, const QDate& date)
{
    QString name = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return name + QLatin1Char(' ') + date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".rtf");
}

std::optional<std::filesystem::path> SaveAndOpenNewDocument(QWidget* parent, std::span<const std::byte> document,
                                                            std::string_view caption,
                                                            const std::filesystem::path& defaultFolder,
                                                            IFileOpener& opener, const SavePathPrompt& prompt)
{
    QSettings settings;
    QString folder = settings.value(kLastFolderKey).toString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = textOf(defaultFolder);
    const QString proposed = QDir(folder).filePath(ProposedDocumentName(caption, QDate::currentDate()));

    const QString chosen = prompt(parent, proposed);
    if (chosen.isEmpty())
        return std::nullopt;
    const std::filesystem::path target = pathOf(QDir::cleanPath(chosen));
    std::error_code error;
    // The dialog has asked before returning a file that exists.
    const bool confirmedReplace = std::filesystem::exists(target, error);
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
