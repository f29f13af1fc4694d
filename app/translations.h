// The interface's language: Russian for Russian- and Kazakh-speaking users,
// English (the source texts) for everybody else.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace velmora {

// True when the interface is shown in Russian to users of this locale.
bool SpeaksRussian(const QLocale& locale);

// Installs the program's Russian translation and Qt's own (standard dialogs and
// context menus) when `locale` asks for Russian; returns whether it did. A
// missing Qt translation is passed over: the program's own texts still change.
bool InstallTranslations(QCoreApplication& application, const QLocale& locale);

// Removes what InstallTranslations installed (tests switch back to English).
void RemoveTranslations(QCoreApplication& application);

}  // namespace velmora
