// A mark the running program holds for its whole life, by which the installer and
// the uninstaller see that it runs (they must not replace or remove its files then).
#pragma once

namespace velmora {

// The mark's name, as the installer looks for it.
inline constexpr const wchar_t* kRunningMarkName = L"Velmora.Running";

// Takes the mark until the process ends; nothing on systems without an installer.
void HoldRunningMark();

}  // namespace velmora
