#include "font_engine.h"

#include <QByteArray>
#include <QtGlobal>

namespace velmora {

void ChooseFontEngine()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
}

}  // namespace velmora
