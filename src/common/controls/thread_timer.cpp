#include "common/controls/thread_timer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/exceptions.h"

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
  bool tickRunning = false;  // a tick runs on the worker
  bool finished = false;     // the worker loop has returned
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
      thread_.detach();  // deleted by its own tick on the worker, against the rule: never join itself
    else
      WaitForWorker();
  }
  EventRef released;
  {
    std::lock_guard<std::mutex> lock(eventMutex_);
    released.swap(onTimer_);  // a tick in progress keeps its own reference
  }
  DropWindowTimer();
}

void TThreadTimer::WaitForWorker() {
  QCoreApplication* app = QCoreApplication::instance();
  const bool onGuiThread = app && QThread::currentThread() == app->thread();
  Worker& w = *worker_;
  std::unique_lock<std::mutex> lock(w.mutex);
  while (!w.finished) {
    if (!onGuiThread || !w.tickRunning) {
      w.wake.wait(lock, [&] { return w.finished || (onGuiThread && w.tickRunning); });
      continue;
    }
    // A tick runs on the worker and may wait for the GUI thread: serve the calls it hands
    // over while waiting for it.
    if (w.wake.wait_for(lock, std::chrono::milliseconds(5), [&] { return w.finished; })) break;
    lock.unlock();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    lock.lock();
  }
  lock.unlock();
  thread_.join();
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

TThreadTimer::TNotifyEvent TThreadTimer::OnTimer() const {
  const EventRef event = CurrentEvent();
  return event ? *event : TNotifyEvent();
}

TThreadTimer::EventRef TThreadTimer::CurrentEvent() const {
  std::lock_guard<std::mutex> lock(eventMutex_);
  return onTimer_;
}

bool TThreadTimer::EventAssigned() const {
  std::lock_guard<std::mutex> lock(eventMutex_);
  return static_cast<bool>(onTimer_);
}

void TThreadTimer::SetOnTimer(TNotifyEvent event) {
  EventRef next = event ? std::make_shared<const TNotifyEvent>(std::move(event)) : nullptr;
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(eventMutex_);
    changed = static_cast<bool>(onTimer_) != static_cast<bool>(next);
    onTimer_.swap(next);
  }
  // The previous handler is released here; a tick in progress keeps its own reference.
  next.reset();
  if (changed) UpdateTimer();
}

bool TThreadTimer::WorkerRunning() const {
  std::lock_guard<std::mutex> lock(worker_->mutex);
  return worker_->running;
}

void TThreadTimer::Timer() {
  if (!enabled_ || destroying_) return;
  const EventRef event = CurrentEvent();  // alive until the handler returns, whatever it does
  if (event) (*event)(this);
}

void TThreadTimer::RunTick(bool onGuiThread) {
  // Timer may destroy the timer: nothing here touches it afterwards.
  std::exception_ptr error;
  try {
    Timer();
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) return;
  // Handled once the catch block has ended: the worker then holds no reference of its own,
  // and the exception is freed on the GUI thread that receives it.
  if (onGuiThread)
    platform::HandleException(error);
  else
    platform::HandleExceptionOnGuiThread(std::move(error));
}

void TThreadTimer::UpdateTimer() {
  const bool armed = interval_ != 0 && enabled_ && EventAssigned();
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
    windowTimer_ = new QTimer(this);
    windowTimer_->setObjectName(QStringLiteral("windowTimer"));
    connect(windowTimer_, &QTimer::timeout, this, [this] { RunTick(true); });
  } else {
    windowTimer_->stop();
  }
  // A window timer takes at most 2^31-1 ms (about 24.8 days); a longer interval is cut to
  // that, as the system's window timers cut it, rather than given as a negative one that
  // never fires.
  if (armed) windowTimer_->start(static_cast<int>(std::min<uint32_t>(interval_, kMaxWindowTimerInterval)));
}

void TThreadTimer::DropWindowTimer() {
  if (!windowTimer_) return;
  // The timer may be dropped from inside its own timeout: stop it now, free it later.
  windowTimer_->stop();
  windowTimer_->disconnect();
  windowTimer_->deleteLater();
  windowTimer_ = nullptr;
}

void TThreadTimer::PostTickToGuiThread(const std::shared_ptr<Worker>& w) {
  QPointer<TThreadTimer> self(this);
  QMetaObject::invokeMethod(this, [self, w] {
    if (self) self->RunTick(true);  // may destroy the timer
    std::lock_guard<std::mutex> guard(w->mutex);
    w->tickPending = false;
    w->wake.notify_all();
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
      PostTickToGuiThread(w);
      w->wake.wait(lock, [&] { return !w->tickPending || w->terminated || w->generation != generation; });
      w->tickPending = false;
    } else {
      w->tickRunning = true;
      lock.unlock();
      RunTick(false);  // may destroy the timer: from here on only `w` is used
      lock.lock();
      w->tickRunning = false;
      w->wake.notify_all();
    }
  }
  w->finished = true;
  w->wake.notify_all();
}
