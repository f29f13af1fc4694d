// Velmora: the entry point.
#include "about.h"
#include "desktop_opener.h"
#include "documents_folder.h"
#include "main_window.h"
#include "translations.h"
#include "velmora_application.h"

#include <exception>

int main(int argc, char** argv)
{
    velmora::VelmoraApplication application(argc, argv);
    application.setOrganizationName(QStringLiteral("Velmora"));
    application.setApplicationName(QStringLiteral("Velmora"));
    application.setApplicationVersion(QStringLiteral("1.0"));
    application.setDesktopFileName(QStringLiteral("kz.velmora.velmora"));
    velmora::InstallTranslations(application, QLocale::system());
    try {
        const velmora::WorkFolder folder(
            velmora::DefaultWorkFolderPath(velmora::UserDocumentsFolder(velmora::DocumentsLocation())),
            velmora::EarlierWorkFolderPath());
        Form1 = new TForm1(folder, std::make_unique<velmora::DesktopOpener>());
        AboutBox = new TAboutBox(Form1);
        Form1->show();
        application.exec();
    } catch (...) {
        velmora::ShowHandlerError(std::current_exception());
    }
    delete Form1;
    Form1 = nullptr;
    AboutBox = nullptr;  // owned by the main window
    return 0;
}
