// The library's errors worded for the user, in the interface's language.
#pragma once

#include "document_library.h"

#include <QString>

#include <system_error>

namespace velmora {

// The message of the standard error box for `error`, its full stop included:
// the English texts are the library's own; a folder that refuses writing adds
// what to do about it, with the system's reason.
QString ErrorMessage(const LibraryError& error);

// The system's reason for a refused file operation, in the interface's language where
// it is one a user can act on, else in the system's own words; empty for no reason.
QString ReasonText(const std::error_code& reason);

}  // namespace velmora
