#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmora {

namespace {

const char* const kTranslatorName = "velmoraTranslator";

}  // namespace

bool SpeaksRussian(const QLocale& locale)
{
    // The desktop's first interface language decides; Kazakh users read Russian
    // far more widely than English.
    const QStringList languages = locale.uiLanguages();
    const QLocale first = languages.isEmpty() ? locale : QLocale(languages.first());
    return first.language() == QLocale::Russian || first.language() == QLocale::Kazakh;
}

bool InstallTranslations(QCoreApplication& application, const QLocale& locale)
{
    if (!SpeaksRussian(locale))
        return false;
    auto* own = new QTranslator(&application);
    own->setObjectName(kTranslatorName);
    if (!own->load(QStringLiteral(":/i18n/velmora_ru.qm"))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    auto* qt = new QTranslator(&application);
    qt->setObjectName(kTranslatorName);
    if (qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}

void RemoveTranslations(QCoreApplication& application)
{
    for (QTranslator* translator : application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace velmora
