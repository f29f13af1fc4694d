// The English messages of the library's errors.
#include "document_library.h"

namespace velmora {

std::string EnglishMessage(ErrorKind kind, std::string_view subject)
{
    const std::string name(subject);
    switch (kind) {
    case ErrorKind::Message:
        return name;
    case ErrorKind::ResourceNotFound:
        return "Resource " + name + " not found";
    case ErrorKind::CannotCreateFile:
        return "Cannot create file " + name;
    case ErrorKind::CannotCreateNotRegular:
        return "Cannot create file " + name + ": not a regular file";
    case ErrorKind::CannotCreateDanglingLink:
        return "Cannot create file " + name + ": a link to a missing file is in its place";
    case ErrorKind::CannotOpenFile:
        return "Cannot open file " + name;
    case ErrorKind::CannotOpenNotRegular:
        return "Cannot open file " + name + ": not a regular file";
    case ErrorKind::CannotOpenWithApplication:
        return "Cannot open file " + name + " with the application registered for it";
    case ErrorKind::StreamWriteError:
        return "Stream write error";
    case ErrorKind::FailedToLoadStream:
        return "Failed to Load Stream";
    case ErrorKind::NoHomeFolder:
        return "No home folder is set, so there is no work folder to write documents to";
    }
    return name;
}

}  // namespace velmora
