#include "font_engine.h"

namespace velmora {

void ChooseFontEngine() {}

}  // namespace velmora
