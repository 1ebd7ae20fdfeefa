#pragma once
// Answers a modal dialog from the event loop: a modal exec() would otherwise block the test.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Once a modal dialog of class D is up and `ready` holds for it, runs `answer` on it. After
// about ten seconds the dialog is rejected and the test fails.
template <class D>
void AnswerModal(std::function<void(D&)> answer, std::function<bool(D&)> ready = {}) {
  auto tries = std::make_shared<int>(0);
  auto step = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> weak = step;
  *step = [answer, ready, tries, weak] {
    auto self = weak.lock();
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (d && (!ready || ready(*d))) {
      answer(*d);
      return;
    }
    if (++*tries > 2000) {
      ADD_FAILURE() << "no modal dialog to answer";
      if (auto* any = qobject_cast<QDialog*>(QApplication::activeModalWidget())) any->reject();
      return;
    }
    if (self) QTimer::singleShot(5, [self] { (*self)(); });
  };
  QTimer::singleShot(0, [step] { (*step)(); });
}
