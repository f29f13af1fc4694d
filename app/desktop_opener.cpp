#include "desktop_opener.h"

#ifdef _WIN32
#include <QApplication>
#include <QWidget>
#include <windows.h>
#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace velmora {

#ifdef _WIN32
namespace {
// Brings the application's window up, restored, as the shell's default action asks.
constexpr int kShowCommandRestore = SW_RESTORE;
static_assert(kShowCommandRestore == 9);
}  // namespace
#endif

bool DesktopOpener::OpenWithRegisteredApplication(const std::filesystem::path& file)
{
#ifdef _WIN32
    // The request comes from the active window, which owns what the shell opens.
    QWidget* window = QApplication::activeWindow();
    const HWND owner = window ? reinterpret_cast<HWND>(window->winId()) : nullptr;
    // The file type's default action; values above 32 mean the request was made.
    const auto result = ShellExecuteW(owner, nullptr, file.c_str(), nullptr, nullptr, kShowCommandRestore);
    return reinterpret_cast<INT_PTR>(result) > 32;
#else
    // The desktop (xdg-open) brings the registered application up by itself.
    const std::u8string path = file.u8string();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(
        QString::fromUtf8(reinterpret_cast<const char*>(path.data()), static_cast<qsizetype>(path.size()))));
#endif
}

}  // namespace velmora
