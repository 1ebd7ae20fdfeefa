#pragma once
// TThreadTimer: a timer that fires OnTimer from a worker thread of its own (by default
// handed over to the GUI thread) or from an ordinary window timer.
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QTimer;

enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// Non-visual timer component; the worker sleeps on a condition variable, so disabling or
// destroying the timer wakes it at once.
//
// Rules of a tick:
// - An exception thrown by OnTimer (or by an overridden Timer) goes to the application's
//   exception handling (platform::HandleException, on the GUI thread) and the timer ticks on,
//   in every mode.
// - Each tick calls its own reference to the handler: SetOnTimer while a tick runs (from any
//   thread) takes effect at the next tick, and destroying the timer from inside its own tick
//   leaves the running handler and its captures alive until it returns. The handler must not
//   use the sender after destroying it. A tick on the GUI thread (SyncEvent true, or the
//   window timer) may delete the timer; a tick on the worker (SyncEvent false) ends it with
//   deleteLater(), never delete: the timer is an object of the GUI thread, which may be
//   using it at that moment.
// - Destruction (on the GUI thread) returns without waiting for a sleep. A tick running on
//   the worker (SyncEvent false) is waited for, so that its sender stays valid; while it
//   waits, the destructor runs the calls that the tick hands to the GUI thread through Qt's
//   queued connections (blocking ones included), so such a tick cannot deadlock it. A tick
//   on the worker must not wait for the GUI thread in any other way (a lock or a condition
//   that the GUI thread releases only after the timer is gone).
class TThreadTimer : public QObject {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TThreadTimer*)>;

  explicit TThreadTimer(QObject* owner = nullptr);
  ~TThreadTimer() override;

  // The longest interval of the window timer (non-threaded mode); a longer Interval fires
  // after this many milliseconds there. The worker sleeps for any 32-bit interval.
  static constexpr uint32_t kMaxWindowTimerInterval = 0x7FFFFFFF;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t value);
  bool Threaded() const { return threaded_; }
  void SetThreaded(bool value);
  TThreadPriority ThreadPriority() const { return priority_; }
  void SetThreadPriority(TThreadPriority value);
  // A copy of the handler (empty when none).
  TNotifyEvent OnTimer() const;
  void SetOnTimer(TNotifyEvent event);
  // In threaded mode, run OnTimer on the GUI thread (true, the default) or on the worker.
  std::atomic<bool> SyncEvent{true};

  // True while the worker sleeps towards a tick (threaded mode, armed).
  bool WorkerRunning() const;

 protected:
  // One tick: calls OnTimer when enabled and not being destroyed.
  virtual void Timer();

 private:
  struct Worker;
  using EventRef = std::shared_ptr<const TNotifyEvent>;
  EventRef CurrentEvent() const;
  bool EventAssigned() const;
  void UpdateTimer();
  void WorkerLoop(std::shared_ptr<Worker> worker);
  // Hands one tick to the GUI thread (a queued call); the worker waits for it.
  void PostTickToGuiThread(const std::shared_ptr<Worker>& worker);
  // Runs Timer and hands an exception to the application's handling; may destroy the timer.
  void RunTick(bool onGuiThread);
  void WaitForWorker();
  void DropWindowTimer();

  std::atomic<bool> enabled_{true};
  std::atomic<uint32_t> interval_{1000};
  bool threaded_ = true;
  std::atomic<bool> destroying_{false};
  TThreadPriority priority_ = TThreadPriority::tpNormal;
  mutable std::mutex eventMutex_;
  EventRef onTimer_;
  QTimer* windowTimer_ = nullptr;
  std::shared_ptr<Worker> worker_;
  std::thread thread_;
};
