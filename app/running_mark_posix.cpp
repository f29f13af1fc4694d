// No installer replaces the program's files under it here: the package manager does.
#include "running_mark.h"

namespace velmora {

void HoldRunningMark() {}

}  // namespace velmora
