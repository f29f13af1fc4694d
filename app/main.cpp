// Velmora: the entry point.
#include "about.h"
#include "desktop_opener.h"
#include "documents_folder.h"
#include "font_engine.h"
#include "main_window.h"
#include "running_mark.h"
#include "settings_file.h"
#include "translations.h"
#include "velmora_application.h"

#include <QMessageBox>

#include <exception>

int main(int argc, char** argv)
{
    velmora::HoldRunningMark();
    velmora::ChooseFontEngine();
    velmora::VelmoraApplication application(argc, argv);
    application.setOrganizationName(QStringLiteral("Velmora"));
    application.setApplicationName(QStringLiteral("Velmora"));
    application.setApplicationVersion(QStringLiteral("1.0"));
    application.setDesktopFileName(QStringLiteral("kz.velmora.velmora"));
    velmora::InstallTranslations(application, QLocale::system());
    const velmora::SettingsCheck settings = velmora::CheckSettingsFile();
    try {
        const velmora::WorkFolder folder(
            velmora::DefaultWorkFolderPath(velmora::UserDocumentsFolder(velmora::DocumentsLocation())),
            velmora::EarlierWorkFolderPath());
        Form1 = new TForm1(folder, std::make_unique<velmora::DesktopOpener>());
        AboutBox = new TAboutBox(Form1);
        Form1->show();
        if (settings.damaged)
            QMessageBox::warning(Form1, QCoreApplication::translate("SettingsFile", "Settings"),
                                 velmora::DamagedSettingsMessage(settings));
        application.exec();
    } catch (...) {
        velmora::ShowHandlerError(std::current_exception());
    }
    delete Form1;
    Form1 = nullptr;
    AboutBox = nullptr;  // owned by the main window
    return 0;
}
