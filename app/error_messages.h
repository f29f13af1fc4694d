// The library's errors worded for the user, in the interface's language.
#pragma once

#include "document_library.h"

#include <QString>

namespace velmora {

// The message of the standard error box for `error`, its full stop included:
// the English texts are the library's own; a folder that refuses writing adds
// what to do about it, with the system's reason.
QString ErrorMessage(const LibraryError& error);

}  // namespace velmora
