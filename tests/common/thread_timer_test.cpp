// The threaded timer: both modes fire at about their interval, disabling and destroying
// stop it at once, the event runs where SyncEvent says, exceptions in a tick reach the
// application's handling, and the handler can be replaced or the timer destroyed while a
// tick runs. Timing checks count ticks and bound sleeps from below, with deadlines far above
// what a loaded machine needs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/controls/thread_timer.h"
#include "test_support.h"

using testing_support::RecordingMessages;

namespace {

// One turn of the event loop, deferred deletions included (as the program's loop runs them).
void ProcessEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop for `ms` milliseconds.
void RunEvents(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    ProcessEvents();
    QThread::msleep(1);
  }
}

// Runs the event loop until `done` or `ms` milliseconds passed.
template <class F>
bool RunUntil(F done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    ProcessEvents();
    QThread::msleep(1);
  }
  return done();
}

// Ends the test program when a test hangs (a deadlock would otherwise hold ctest until its
// timeout without saying where).
class Watchdog {
 public:
  Watchdog(const char* what, int seconds) : thread_([this, what, seconds] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return cancelled_; })) {
        std::fprintf(stderr, "deadlock: %s\n", what);
        std::_Exit(3);
      }
    }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool cancelled_ = false;
  std::thread thread_;
};

// A call run by the GUI thread while the calling thread waits for it.
template <class F>
void CallOnGuiThreadAndWait(QObject* gui, F call) {
  QMetaObject::invokeMethod(gui, call, Qt::BlockingQueuedConnection);
}

// Counts the live copies of a handler's capture.
struct CaptureProbe {
  static std::atomic<int> live;
  CaptureProbe() { ++live; }
  CaptureProbe(const CaptureProbe&) { ++live; }
  ~CaptureProbe() { --live; }
};
std::atomic<int> CaptureProbe::live{0};

// The three ways a tick runs: handed to the GUI thread, on the worker, from the window timer.
struct Mode {
  const char* name;
  bool threaded, sync;
};
constexpr Mode kModes[] = {{"threaded, handed over", true, true},
                           {"threaded, on the worker", true, false},
                           {"window timer", false, true}};

}  // namespace

TEST(ThreadTimer, BothModesFireAtAboutTheirIntervalOnTheGuiThread) {
  for (bool threaded : {true, false}) {
    TThreadTimer timer;
    timer.SetThreaded(threaded);
    timer.SetInterval(40);
    std::atomic<int> ticks{0};
    bool onGuiThread = true;
    QElapsedTimer running;
    running.start();
    timer.SetOnTimer([&](TThreadTimer* sender) {
      EXPECT_EQ(sender, &timer);
      onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
      ++ticks;
    });
    EXPECT_EQ(timer.WorkerRunning(), threaded);
    // A few ticks, however long a loaded machine takes for them; never more than one per
    // interval of the time measured (ticks do not catch up), which load can only lower.
    ASSERT_TRUE(RunUntil([&] { return ticks.load() >= 4; }, 20000)) << "threaded " << threaded;
    RunEvents(200);
    timer.SetEnabled(false);
    const qint64 elapsed = running.elapsed();
    // (A window timer may fire up to 5 % early.)
    EXPECT_LE(ticks.load(), elapsed * 105 / 100 / 40 + 1) << "threaded " << threaded << " after " << elapsed << " ms";
    EXPECT_TRUE(onGuiThread) << "threaded " << threaded;
  }
}

TEST(ThreadTimer, NoIntervalOrNoEventKeepsTheWorkerParked) {
  TThreadTimer timer;
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_TRUE(timer.Threaded());
  EXPECT_TRUE(timer.SyncEvent);
  EXPECT_FALSE(timer.WorkerRunning()) << "no OnTimer yet";
  timer.SetInterval(0);
  int ticks = 0;
  timer.SetOnTimer([&](TThreadTimer*) { ++ticks; });
  EXPECT_FALSE(timer.WorkerRunning()) << "interval 0";
  timer.SetInterval(20);
  EXPECT_TRUE(timer.WorkerRunning());
  EXPECT_TRUE(RunUntil([&] { return ticks > 0; }, 20000));
}

TEST(ThreadTimer, DisablingStopsAtOnceAndReenablingRestartsTheSleep) {
  TThreadTimer timer;
  timer.SetInterval(20);
  int ticks = 0;
  timer.SetOnTimer([&](TThreadTimer*) { ++ticks; });
  ASSERT_TRUE(RunUntil([&] { return ticks >= 2; }, 20000));
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.WorkerRunning());
  const int stoppedAt = ticks;
  RunEvents(150);
  EXPECT_EQ(ticks, stoppedAt) << "no tick after disabling, not even one handed over already";

  timer.SetInterval(250);
  timer.SetEnabled(true);
  QElapsedTimer since;
  since.start();
  qint64 firstTick = -1;
  timer.SetOnTimer([&](TThreadTimer*) {
    if (firstTick < 0) firstTick = since.elapsed();
  });
  RunEvents(120);
  timer.SetEnabled(false);
  // The sleep starts again from here; the clock starts first, so that a late measurement
  // can only make the sleep look longer.
  since.restart();
  timer.SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return firstTick >= 0; }, 20000));
  EXPECT_GE(firstTick, 250);
}

TEST(ThreadTimer, SwitchingToTheWindowTimerKeepsTheInterval) {
  TThreadTimer timer;
  timer.SetInterval(30);
  int ticks = 0;
  timer.SetOnTimer([&](TThreadTimer*) { ++ticks; });
  timer.SetThreaded(false);
  EXPECT_FALSE(timer.WorkerRunning());
  EXPECT_EQ(timer.Interval(), 30u);
  EXPECT_TRUE(RunUntil([&] { return ticks >= 3; }, 20000));
  timer.SetThreaded(true);
  EXPECT_TRUE(timer.WorkerRunning());
}

// The window timer takes an int of milliseconds: an interval beyond 2^31-1 ms is cut to that,
// as the system's window timers cut it, never left as a timer that does not run; the worker
// sleeps for the whole interval, whatever it is.
TEST(ThreadTimer, AnIntervalBeyondTheWindowTimersRangeIsCutToIt) {
  struct Case {
    uint32_t interval, windowInterval;
  };
  const Case cases[] = {{1000, 1000},
                        {0x7FFFFFFEu, 0x7FFFFFFEu},
                        {0x7FFFFFFFu, 0x7FFFFFFFu},
                        {0x80000000u, 0x7FFFFFFFu},
                        {3000000000u, 0x7FFFFFFFu},
                        {0xFFFFFFFFu, 0x7FFFFFFFu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    TThreadTimer timer;
    timer.SetOnTimer([](TThreadTimer*) {});
    timer.SetInterval(c.interval);
    EXPECT_TRUE(timer.WorkerRunning());
    timer.SetThreaded(false);
    const auto* window = timer.findChild<QTimer*>(QStringLiteral("windowTimer"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isActive());
    EXPECT_EQ(static_cast<uint32_t>(window->interval()), c.windowInterval);
    EXPECT_EQ(timer.Interval(), c.interval) << "the timer keeps the interval it was given";
  }
}

TEST(ThreadTimer, DestroyingInTheMiddleOfASleepReturnsAtOnce) {
  auto timer = std::make_unique<TThreadTimer>();
  timer->SetInterval(10000);
  timer->SetOnTimer([](TThreadTimer*) {});
  ASSERT_TRUE(timer->WorkerRunning());
  QThread::msleep(20);
  QElapsedTimer t;
  t.start();
  timer.reset();
  EXPECT_LT(t.elapsed(), 5000) << "half the interval: the sleep was not waited for";
}

TEST(ThreadTimer, DestroyingTheTimerInsideItsOwnEventIsSafe) {
  // On the GUI thread (handed over, or the window timer) the tick deletes the timer; on the
  // worker it ends it with deleteLater.
  for (const Mode& mode : kModes) {
    const bool onWorker = !mode.sync;
    auto* timer = new TThreadTimer;
    QPointer<TThreadTimer> alive(timer);
    timer->SyncEvent = mode.sync;
    timer->SetThreaded(mode.threaded);
    timer->SetInterval(10);
    std::atomic<int> ticks{0};
    std::atomic<int> liveAfterDelete{-1};
    timer->SetOnTimer([&ticks, &liveAfterDelete, onWorker, probe = CaptureProbe()](TThreadTimer* self) {
      if (ticks++ > 0) return;
      if (onWorker)
        self->deleteLater();
      else
        delete self;
      // The running handler and its captures outlive the timer until it returns.
      liveAfterDelete = CaptureProbe::live.load();
    });
    ASSERT_TRUE(RunUntil([&] { return alive.isNull(); }, 20000)) << mode.name;
    RunEvents(100);
    if (onWorker)
      EXPECT_GE(ticks.load(), 1) << mode.name;
    else
      EXPECT_EQ(ticks.load(), 1) << mode.name;
    EXPECT_GE(liveAfterDelete.load(), 1) << mode.name << ": the handler was freed under itself";
    EXPECT_EQ(CaptureProbe::live.load(), 0) << mode.name << ": released afterwards";
  }
}

TEST(ThreadTimer, WithoutSyncEventTheEventRunsOnTheWorker) {
  TThreadTimer timer;
  timer.SyncEvent = false;
  timer.SetInterval(10);
  std::atomic<bool> onWorker{false}, ran{false};
  QThread* gui = QThread::currentThread();
  timer.SetOnTimer([&](TThreadTimer*) {
    onWorker = QThread::currentThread() != gui;
    ran = true;
  });
  ASSERT_TRUE(RunUntil([&] { return ran.load(); }, 20000));
  timer.SetEnabled(false);
  EXPECT_TRUE(onWorker);
}

TEST(ThreadTimer, AnExceptionInATickReachesTheApplicationAndTheTimerGoesOn) {
  for (const Mode& mode : kModes) {
    RecordingMessages messages;
    TThreadTimer timer;
    timer.SyncEvent = mode.sync;
    timer.SetThreaded(mode.threaded);
    timer.SetInterval(5);
    std::atomic<int> ticks{0};
    timer.SetOnTimer([&](TThreadTimer*) {
      const int n = ++ticks;
      if (n == 1) throw std::runtime_error("tick 1 failed");
      if (n == 2) throw 42;  // not a std::exception
    });
    ASSERT_TRUE(RunUntil([&] { return ticks.load() >= 5 && messages.entries.size() >= 2; }, 20000))
        << mode.name << ": " << ticks.load() << " ticks";
    timer.SetEnabled(false);
    RunEvents(20);
    ASSERT_EQ(messages.entries.size(), 2u) << mode.name;
    EXPECT_EQ(messages.entries[0].kind, platform::MessageKind::Error) << mode.name;
    EXPECT_EQ(messages.entries[0].text, "tick 1 failed") << mode.name;
    EXPECT_EQ(messages.entries[1].text, "Erreur inconnue") << mode.name;
  }
}

TEST(ThreadTimer, ReplacingTheHandlerWhileTheWorkerTicksIsSafe) {
  TThreadTimer timer;
  timer.SyncEvent = false;
  timer.SetInterval(1);
  std::atomic<int> ticks{0}, wrong{0};
  auto handlerFor = [&](int n) {
    // A capture that a handler freed under its call would show as changed.
    return [&ticks, &wrong, n, text = std::string(64, static_cast<char>('a' + n % 26))](TThreadTimer*) {
      for (char c : text)
        if (c != 'a' + n % 26) ++wrong;
      ++ticks;
    };
  };
  timer.SetOnTimer(handlerFor(0));
  QElapsedTimer t;
  t.start();
  for (int n = 1; t.elapsed() < 300 || ticks.load() < 20; ++n) {
    timer.SetOnTimer(handlerFor(n));
    if (n % 64 == 0) QThread::usleep(200);
    ASSERT_LT(t.elapsed(), 20000) << ticks.load() << " ticks";
  }
  timer.SetEnabled(false);
  EXPECT_EQ(wrong.load(), 0);
}

TEST(ThreadTimer, TheDestructorServesATickThatWaitsForTheGuiThread) {
  Watchdog watchdog("a tick waiting for the GUI thread during destruction", 60);
  auto* timer = new TThreadTimer;
  timer->SyncEvent = false;
  timer->SetInterval(5);
  std::atomic<bool> entered{false}, mayGo{false}, served{false}, finished{false};
  std::atomic<uint32_t> senderInterval{0};
  QObject* gui = QCoreApplication::instance();
  timer->SetOnTimer([&, gui](TThreadTimer* sender) {
    if (entered.exchange(true)) return;
    while (!mayGo) QThread::usleep(200);
    // Waits for the GUI thread, which is destroying the timer by now.
    CallOnGuiThreadAndWait(gui, [&] { served = true; });
    senderInterval = sender->Interval();  // the sender is still alive
    finished = true;
  });
  ASSERT_TRUE(RunUntil([&] { return entered.load(); }, 20000));
  mayGo = true;
  delete timer;
  EXPECT_TRUE(served);
  EXPECT_TRUE(finished) << "the destructor waited for the tick in progress";
  EXPECT_EQ(senderInterval.load(), 5u);
}
