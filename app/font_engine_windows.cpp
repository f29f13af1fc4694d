#include "font_engine.h"

#include <QtGlobal>

namespace velmora {

void ChooseFontEngine()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

}  // namespace velmora
