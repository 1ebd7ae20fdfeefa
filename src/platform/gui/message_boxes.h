#pragma once
// The message sink of the running program: modal QMessageBox windows.
#include "platform/messages.h"

namespace platform {

class MessageBoxSink : public MessageSink {
 public:
  void Show(MessageKind kind, const std::string& caption, const std::string& text) override;
  bool Ask(const std::string& caption, const std::string& text) override;
};

}  // namespace platform
