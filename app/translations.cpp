#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmora {

namespace {

const char* const kTranslatorName = "velmoraTranslator";
bool kazakhInstalled = false;

}  // namespace

QString InterfaceLanguage(const QLocale& locale)
{
    const QStringList languages = locale.uiLanguages();
    const QLocale first = languages.isEmpty() ? locale : QLocale(languages.first());
    switch (first.language()) {
    case QLocale::Kazakh:
        return QStringLiteral("kk");
    case QLocale::Russian:
        return QStringLiteral("ru");
    default:
        return {};
    }
}

bool InstallTranslations(QCoreApplication& application, const QLocale& locale)
{
    const QString language = InterfaceLanguage(locale);
    if (language.isEmpty())
        return false;
    auto* own = new QTranslator(&application);
    own->setObjectName(kTranslatorName);
    if (!own->load(QStringLiteral(":/i18n/velmora_%1.qm").arg(language))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    kazakhInstalled = language == QLatin1String("kk");
    // Qt ships no Kazakh translation of its own dialogs (qtbase_kk): Kazakh users get
    // them in Russian, which they read far more widely than English.
    auto* qt = new QTranslator(&application);
    qt->setObjectName(kTranslatorName);
    if (qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}

bool KazakhInterface()
{
    return kazakhInstalled;
}

void RemoveTranslations(QCoreApplication& application)
{
    kazakhInstalled = false;
    for (QTranslator* translator : application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace velmora
