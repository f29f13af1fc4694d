// The application object: catches whatever an event handler throws and shows it
// in the standard error box, after which the program goes on.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <string_view>

namespace velmora {

// The title of the standard error box: the executable's file name without its
// folder, cut at the first full stop, every character after the first in lower case.
QString ApplicationTitle(const QString& executablePath);

// The error's message as the box shows it: a full stop is appended when the message
// is not empty and its last byte orders after the full stop.
QString ErrorBoxText(std::string_view message);
QString ErrorBoxTextOf(const QString& message);

// Shows the standard error box (critical icon, one OK button). Everything that
// reports an error to the user goes through here, so tests can intercept it.
void ShowStandardErrorBox(std::string_view message);
// The same box with a text already finished (its full stop in place).
void ShowStandardErrorBoxText(const QString& text);

// Replaces the box for tests; an empty function restores the real one.
using ErrorBoxHook = std::function<void(const QString& title, const QString& text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// Runs an event handler; whatever it throws is shown in the standard error box and
// the program goes on. Qt's signal dispatch must not be unwound by an exception,
// so every handler connected to a signal runs through here.
void ShowHandlerError(std::exception_ptr error);

template <typename Handler>
void RunHandler(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ShowHandlerError(std::current_exception());
    }
}

class VelmoraApplication : public QApplication {
public:
    VelmoraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace velmora
