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
class TThreadTimer : public QObject {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TThreadTimer*)>;

  explicit TThreadTimer(QObject* owner = nullptr);
  ~TThreadTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t value);
  bool Threaded() const { return threaded_; }
  void SetThreaded(bool value);
  TThreadPriority ThreadPriority() const { return priority_; }
  void SetThreadPriority(TThreadPriority value);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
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
  void UpdateTimer();
  void WorkerLoop(std::shared_ptr<Worker> worker);
  void ReportException(const std::string& text);
  void DropWindowTimer();

  std::atomic<bool> enabled_{true};
  std::atomic<uint32_t> interval_{1000};
  bool threaded_ = true;
  std::atomic<bool> destroying_{false};
  TThreadPriority priority_ = TThreadPriority::tpNormal;
  TNotifyEvent onTimer_;
  QTimer* windowTimer_ = nullptr;
  std::shared_ptr<Worker> worker_;
  std::thread thread_;
};
