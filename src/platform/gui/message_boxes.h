#pragma once
// The message sink of the running program: modal QMessageBox windows.
#include <string>
#include <vector>

#include "platform/messages.h"

class QMessageBox;

namespace platform {

// Puts the answers of a question on `box`, in order: the first is the default button, the
// last the cancel that Escape and the close button give.
void AddChoiceButtons(QMessageBox& box, const std::vector<std::string>& buttons);
// The index of the answer clicked on a box built by AddChoiceButtons; the cancel when none was.
int ChosenButton(const QMessageBox& box);

class MessageBoxSink : public MessageSink {
 public:
  void Show(MessageKind kind, const std::string& caption, const std::string& text) override;
  bool Ask(const std::string& caption, const std::string& text) override;
  int Choose(MessageKind kind, const std::string& caption, const std::string& text,
             const std::vector<std::string>& buttons) override;
};

}  // namespace platform
