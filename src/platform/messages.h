#pragma once
// Message boxes behind one interface, so that tests answer them and non-GUI code can warn.
// Texts are Windows-1252. The program installs a message-box implementation at start;
// until then (and in tests that install nothing) messages go to standard error.
#include <string>
#include <vector>

namespace platform {

enum class MessageKind { Information, Warning, Error };

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows a message with one OK button and returns when the user closed it.
  virtual void Show(MessageKind kind, const std::string& caption, const std::string& text) = 0;
  // Asks a yes/no question; true for yes.
  virtual bool Ask(const std::string& caption, const std::string& text) = 0;
  // Asks a question answered by one of `buttons` (at least one); the last one is the cancel,
  // which Escape and the window's close button give too. Returns the index of the answer.
  // This sink asks nobody: it answers the cancel.
  virtual int Choose(MessageKind kind, const std::string& caption, const std::string& text,
                     const std::vector<std::string>& buttons);
};

MessageSink& Messages();
// Installs a sink (not owned); nullptr restores the standard-error one. Returns the previous.
MessageSink* SetMessages(MessageSink* sink);

// The common routines' warning: caption "Avertissement", warning icon, one OK button.
void WarningMessage(const std::string& text);

}  // namespace platform
