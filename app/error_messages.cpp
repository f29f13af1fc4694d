#include "error_messages.h"

#include "velmora_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <system_error>

namespace velmora {

namespace {

bool folderRefusesWriting(int systemError)
{
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return true;
    default:
        return false;
    }
}

}  // namespace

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
    if (error.Kind() == ErrorKind::CannotCreateFile && folderRefusesWriting(error.SystemError())) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(subject).absolutePath());
        const QString reason = QString::fromLocal8Bit(std::generic_category().message(error.SystemError()));
        text += QStringLiteral("\n\n")
            + QCoreApplication::translate("ErrorMessages",
                                          "The folder %1 cannot be written to (%2). Check your access rights to "
                                          "it, or free some space on its disk.")
                  .arg(folder, reason);
    }
    return text;
}

}  // namespace velmora
