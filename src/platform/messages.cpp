/*
 * Routes program messages to one global sink, which is standard error until another is installed.
 * The base Choose reduces a question to Show and answers the cancel.
 */
#include "platform/messages.h"

#include <cstdio>

#include "platform/cp1252.h"

namespace platform {
namespace {

class StderrSink : public MessageSink {
 public:
  void Show(MessageKind, const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(caption).c_str(), Cp1252ToUtf8(text).c_str());
  }
  bool Ask(const std::string& caption, const std::string& text) override {
    Show(MessageKind::Information, caption, text);
    // Nobody can answer on standard error, so every question is answered no after its text is
    // printed.
    return false;
  }
};

StderrSink gStderr;
MessageSink* gSink = &gStderr;

}  // namespace

int MessageSink::Choose(MessageKind kind, const std::string& caption, const std::string& text,
                        const std::vector<std::string>& buttons) {
  Show(kind, caption, text);
  // The last index is the cancel: three buttons give 2, and none give 0.
  return buttons.empty() ? 0 : static_cast<int>(buttons.size()) - 1;
}

MessageSink& Messages() { return *gSink; }

MessageSink* SetMessages(MessageSink* sink) {
  MessageSink* previous = gSink == &gStderr ? nullptr : gSink;
  gSink = sink ? sink : &gStderr;
  return previous;
}

void WarningMessage(const std::string& text) {
  Messages().Show(MessageKind::Warning, "Avertissement", text);
}

}  // namespace platform
