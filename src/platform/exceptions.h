#pragma once
// The application's exception handling: an exception that ends an event, a timer tick or
// another unit of work on the GUI thread is shown in an error box (through Messages()), and
// the program goes on. Work on another thread hands its exception over to the GUI thread.
#include <exception>
#include <functional>
#include <string>

namespace platform {

// The text shown for an exception: its what(), or "Erreur inconnue" for anything else.
std::string ExceptionText(const std::exception_ptr& error);
// Shows the exception (GUI thread). A null pointer shows nothing.
void HandleException(const std::exception_ptr& error);
// Runs `work` and shows the exception it raises, if any, as one that ends an event: a slot
// goes through it, for an exception must not leave Qt's own event code.
void RunHandlingExceptions(const std::function<void()>& work);
// From any thread: HandleException runs on the GUI thread at its next event loop turn.
// Without an application object the exception is shown at once. Another thread hands over
// its only reference, after the catch block that took it has ended: the GUI thread then owns
// the exception and frees it.
void HandleExceptionOnGuiThread(std::exception_ptr error);

}  // namespace platform
