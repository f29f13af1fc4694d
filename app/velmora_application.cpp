#include "velmora_application.h"

#include "error_messages.h"

#include <QFileInfo>
#include <QMessageBox>

#include <exception>

namespace velmora {

namespace {

ErrorBoxHook& errorBoxHook()
{
    static ErrorBoxHook hook;
    return hook;
}

}  // namespace

QString ApplicationTitle(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    if (stop >= 0)
        name.truncate(stop);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorBoxText(std::string_view message)
{
    return ErrorBoxTextOf(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

QString ErrorBoxTextOf(const QString& message)
{
    // Every character beyond ASCII orders after the full stop, as each of its UTF-8 bytes does.
    QString text = message;
    if (!text.isEmpty() && text.back().unicode() > u'.')
        text += QLatin1Char('.');
    return text;
}

void ShowStandardErrorBox(std::string_view message)
{
    ShowStandardErrorBoxText(ErrorBoxText(message));
}

void ShowStandardErrorBoxText(const QString& text)
{
    const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
    if (errorBoxHook()) {
        errorBoxHook()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

void SetErrorBoxHook(ErrorBoxHook hook)
{
    errorBoxHook() = std::move(hook);
}

void ShowHandlerError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const LibraryError& e) {
        ShowStandardErrorBoxText(ErrorMessage(e));
    } catch (const std::exception& e) {
        ShowStandardErrorBox(e.what());
    } catch (...) {
        // Not one of ours: shown with an empty message.
        ShowStandardErrorBox({});
    }
}

VelmoraApplication::VelmoraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowHandlerError(std::current_exception());
    }
    return false;
}

}  // namespace velmora
