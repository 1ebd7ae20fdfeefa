#include "common/controls/c_ThreadTimer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <exception>

#include "platform/messages.h"

// The worker's shared state: it outlives the timer while a handed-over tick is still queued.
struct TThreadTimer::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  bool running = false;      // armed: sleeping towards the next tick
  bool terminated = false;
  uint64_t generation = 0;   // bumped at every re-arm, so a sleep restarts from its beginning
  uint32_t interval = 1000;
  int nice = 0;
  bool tickPending = false;  // a tick handed to the GUI thread has not run yet
};

namespace {

int NiceOf(TThreadPriority p) {
  switch (p) {
    case TThreadPriority::tpIdle: return 19;
    case TThreadPriority::tpLowest: return 10;
    case TThreadPriority::tpLower: return 5;
    default: return 0;  // raising a thread above normal needs privileges the program lacks
  }
}

}  // namespace

TThreadTimer::TThreadTimer(QObject* owner) : QObject(owner), worker_(std::make_shared<Worker>()) {
  // Created parked, as a suspended thread.
  thread_ = std::thread(&TThreadTimer::WorkerLoop, this, worker_);
}

TThreadTimer::~TThreadTimer() {
  destroying_ = true;
  enabled_ = false;
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->terminated = true;
    worker_->running = false;
  }
  worker_->wake.notify_all();
  if (thread_.joinable()) {
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();  // destroyed by its own unsynchronised event: the worker ends by itself
    else
      thread_.join();
  }
  onTimer_ = nullptr;
  DropWindowTimer();
}

void TThreadTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TThreadTimer::SetInterval(uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  UpdateTimer();
}

void TThreadTimer::SetThreaded(bool value) {
  if (value == threaded_) return;
  threaded_ = value;
  UpdateTimer();
}

void TThreadTimer::SetThreadPriority(TThreadPriority value) {
  if (value == priority_) return;
  priority_ = value;
  if (threaded_) UpdateTimer();
}

void TThreadTimer::SetOnTimer(TNotifyEvent event) {
  const bool wasAssigned = static_cast<bool>(onTimer_);
  onTimer_ = std::move(event);
  if (wasAssigned != static_cast<bool>(onTimer_)) UpdateTimer();
}

bool TThreadTimer::WorkerRunning() const {
  std::lock_guard<std::mutex> lock(worker_->mutex);
  return worker_->running;
}

void TThreadTimer::Timer() {
  if (enabled_ && !destroying_ && onTimer_) onTimer_(this);
}

void TThreadTimer::UpdateTimer() {
  const bool armed = interval_ != 0 && enabled_ && onTimer_;
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->running = false;
    ++worker_->generation;
    worker_->interval = interval_;
    if (threaded_ && armed) {
      worker_->nice = NiceOf(priority_);
      worker_->running = true;
    }
  }
  worker_->wake.notify_all();
  if (threaded_) {
    DropWindowTimer();
    return;
  }
  if (!windowTimer_) {
    windowTimer_ = new QTimer;
    connect(windowTimer_, &QTimer::timeout, this, [this] { Timer(); });
  } else {
    windowTimer_->stop();
  }
  if (armed) windowTimer_->start(static_cast<int>(interval_));
}

void TThreadTimer::DropWindowTimer() {
  if (!windowTimer_) return;
  // The timer may be dropped from inside its own timeout: stop it now, free it later.
  windowTimer_->stop();
  windowTimer_->disconnect();
  windowTimer_->deleteLater();
  windowTimer_ = nullptr;
}

void TThreadTimer::ReportException(const std::string& text) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), [text] {
    platform::Messages().Show(platform::MessageKind::Error, "Pakvue", text);
  }, Qt::QueuedConnection);
}

void TThreadTimer::WorkerLoop(std::shared_ptr<Worker> w) {
  int appliedNice = 0;
  std::unique_lock<std::mutex> lock(w->mutex);
  while (!w->terminated) {
    if (!w->running) {
      w->wake.wait(lock, [&] { return w->terminated || w->running; });
      continue;
    }
    if (w->nice != appliedNice) {
      appliedNice = w->nice;
      setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), appliedNice);
    }
    const uint64_t generation = w->generation;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(w->interval);
    const bool rearmed = w->wake.wait_until(lock, until, [&] {
      return w->terminated || !w->running || w->generation != generation;
    });
    if (rearmed || !enabled_) continue;
    if (SyncEvent) {
      // Hand the tick to the GUI thread and wait until it ran, or until the timer is
      // re-armed, disabled or destroyed.
      w->tickPending = true;
      QPointer<TThreadTimer> self(this);
      QMetaObject::invokeMethod(this, [self, w] {
        if (self) self->Timer();  // may destroy the timer
        std::lock_guard<std::mutex> guard(w->mutex);
        w->tickPending = false;
        w->wake.notify_all();
      }, Qt::QueuedConnection);
      w->wake.wait(lock, [&] { return !w->tickPending || w->terminated || w->generation != generation; });
      w->tickPending = false;
    } else {
      lock.unlock();
      try {
        Timer();
      } catch (const std::exception& e) {
        ReportException(e.what());
      } catch (...) {
        ReportException("Erreur inconnue");
      }
      lock.lock();
    }
  }
}
