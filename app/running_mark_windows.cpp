// The running mark as Windows keeps it: a named mutex of the user's session.
#include "running_mark.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace velmora {

void HoldRunningMark()
{
    // Never closed: the system releases it when the process ends, however it ends.
    static const HANDLE mark = CreateMutexW(nullptr, FALSE, kRunningMarkName);
    (void)mark;
}

}  // namespace velmora
