#include "error_messages.h"

#include "platform.h"
#include "velmora_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <system_error>

namespace velmora {

namespace {

bool folderRefusesWriting(FileErrorReason reason)
{
    return reason == FileErrorReason::AccessDenied || reason == FileErrorReason::ReadOnlyDisk
        || reason == FileErrorReason::DiskFull;
}

}  // namespace

QString ReasonText(const std::error_code& reason)
{
    switch (platform::ReasonOf(reason)) {
    case FileErrorReason::None:
        return {};
    case FileErrorReason::AccessDenied:
        return QCoreApplication::translate("ErrorMessages", "access denied");
    case FileErrorReason::ReadOnlyDisk:
        return QCoreApplication::translate("ErrorMessages", "the disk is write-protected");
    case FileErrorReason::DiskFull:
        return QCoreApplication::translate("ErrorMessages", "the disk is full");
    case FileErrorReason::NotFound:
        return QCoreApplication::translate("ErrorMessages", "the folder does not exist");
    case FileErrorReason::AlreadyExists:
        return QCoreApplication::translate("ErrorMessages", "a file of that name is already there");
    case FileErrorReason::InUse:
        return QCoreApplication::translate("ErrorMessages", "the file is in use by another program");
    case FileErrorReason::BadName:
        return QCoreApplication::translate("ErrorMessages", "the system does not accept this file name");
    case FileErrorReason::Other:
        break;
    }
    // The system's own words, in its language; the code lets support look it up.
    return QString::fromLocal8Bit(reason.message()).trimmed() + QStringLiteral(" (%1)").arg(reason.value());
}

QString ErrorMessage(const LibraryError& error)
{
    const QString subject = QString::fromStdString(error.Subject());
    QString text;
    switch (error.Kind()) {
    case ErrorKind::Message:
        text = subject;
        break;
    case ErrorKind::ResourceNotFound:
        text = QCoreApplication::translate("ErrorMessages", "Resource %1 not found").arg(subject);
        break;
    case ErrorKind::CannotCreateFile:
        text = QCoreApplication::translate("ErrorMessages", "Cannot create file %1").arg(subject);
        break;
    case ErrorKind::CannotCreateNotRegular:
        text = QCoreApplication::translate("ErrorMessages", "Cannot create file %1: not a regular file").arg(subject);
        break;
    case ErrorKind::CannotCreateDanglingLink:
        text = QCoreApplication::translate("ErrorMessages",
                                           "Cannot create file %1: a link to a missing file is in its place")
                   .arg(subject);
        break;
    case ErrorKind::CannotOpenFile:
        text = QCoreApplication::translate("ErrorMessages", "Cannot open file %1").arg(subject);
        break;
    case ErrorKind::CannotOpenNotRegular:
        text = QCoreApplication::translate("ErrorMessages", "Cannot open file %1: not a regular file").arg(subject);
        break;
    case ErrorKind::CannotOpenWithApplication:
        text = QCoreApplication::translate("ErrorMessages",
                                           "Cannot open file %1 with the application registered for it")
                   .arg(subject);
        break;
    case ErrorKind::StreamWriteError:
        text = QCoreApplication::translate("ErrorMessages", "Stream write error");
        break;
    case ErrorKind::FailedToLoadStream:
        text = QCoreApplication::translate("ErrorMessages", "Failed to Load Stream");
        break;
    case ErrorKind::NoHomeFolder:
        text = QCoreApplication::translate(
            "ErrorMessages", "No home folder is set, so there is no work folder to write documents to");
        break;
    }
    text = ErrorBoxTextOf(text);
    const bool aboutWriting = error.Kind() == ErrorKind::CannotCreateFile || error.Kind() == ErrorKind::StreamWriteError;
    if (!aboutWriting || !error.Reason())
        return text;
    const FileErrorReason kind = platform::ReasonOf(error.Reason());
    const QString reason = ReasonText(error.Reason());
    if (folderRefusesWriting(kind)) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(subject).absolutePath());
        text += QStringLiteral("\n\n")
            + QCoreApplication::translate("ErrorMessages",
                                          "The folder %1 cannot be written to (%2). Check your access rights to "
                                          "it, or free some space on its disk.")
                  .arg(folder, reason);
    } else if (error.Kind() == ErrorKind::StreamWriteError && !subject.isEmpty()) {
        text += QStringLiteral("\n\n")
            + QCoreApplication::translate("ErrorMessages", "The file %1 could not be written: %2.")
                  .arg(QDir::toNativeSeparators(subject), reason);
    }
    return text;
}

}  // namespace velmora
