// The interface's language: Kazakh for Kazakh desktops, Russian for Russian ones,
// English (the source texts) for everybody else.
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace velmora {

// The language the interface is shown in to users of this locale, decided by the
// desktop's first interface language: "kk", "ru", or "" for English.
QString InterfaceLanguage(const QLocale& locale);

// Installs the program's translation for `locale` and Qt's own (standard dialogs and
// context menus; Russian for a Kazakh interface too, as Qt has no Kazakh one) when
// the interface is not English; returns whether it did. A missing Qt translation is
// passed over: the program's own texts still change.
bool InstallTranslations(QCoreApplication& application, const QLocale& locale);

// Whether the interface InstallTranslations installed is Kazakh (the fields' labels
// follow it; they are data of the library's, not texts of the program's).
bool KazakhInterface();

// Removes what InstallTranslations installed (tests switch back to English).
void RemoveTranslations(QCoreApplication& application);

}  // namespace velmora
