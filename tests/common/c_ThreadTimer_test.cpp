// The threaded timer: both modes fire at about their interval, disabling and destroying
// stop it at once, and the event runs where SyncEvent says.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <memory>

#include "common/controls/c_ThreadTimer.h"

namespace {

// Runs the event loop for `ms` milliseconds.
void RunEvents(int ms) {
  // The loop runs for a fixed time, not until the queue is empty. Each pass delivers what is
  // queued for at most 5 ms and then sleeps 1 ms, so timer events and events posted from the
  // worker thread arrive without a busy spin.
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

// Runs the event loop until `done` or `ms` milliseconds passed.
template <class F>
bool RunUntil(F done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  // Checking again after the loop means a condition that turns true during the last pass still
  // counts, so `ms` is only an upper bound.
  return done();
}

}  // namespace

TEST(ThreadTimer, BothModesFireAtAboutTheirIntervalOnTheGuiThread) {
  // Each pass builds a fresh timer, so the threaded run leaves nothing behind for the window-timer
  // run. With SyncEvent at its default, both runs must call the event on the GUI thread.
  for (bool threaded : {true, false}) {
    TThreadTimer timer;
    timer.SetThreaded(threaded);
    timer.SetInterval(40);
    std::atomic<int> ticks{0};
    bool onGuiThread = true;
    timer.SetOnTimer([&](TThreadTimer* sender) {
      EXPECT_EQ(sender, &timer);
      onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
      ++ticks;
    });
    // An interval and an event are both set here, so a worker exists only in threaded mode.
    EXPECT_EQ(timer.WorkerRunning(), threaded);
    RunEvents(600);
    // 15 at most (no catching up); at least a few even on a loaded machine.
    EXPECT_GE(ticks.load(), 3) << "threaded " << threaded;
    // 600 ms / 40 ms = 15 intervals, so a 16th tick could only come from making up for late ones.
    EXPECT_LE(ticks.load(), 15) << "threaded " << threaded;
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
  // A worker needs both a nonzero interval and an event. These steps add the event with interval
  // 0, then give the interval, and check each state.
  timer.SetInterval(0);
  int ticks = 0;
  timer.SetOnTimer([&](TThreadTimer*) { ++ticks; });
  EXPECT_FALSE(timer.WorkerRunning()) << "interval 0";
  timer.SetInterval(20);
  EXPECT_TRUE(timer.WorkerRunning());
  EXPECT_TRUE(RunUntil([&] { return ticks > 0; }, 3000));
}

TEST(ThreadTimer, DisablingStopsAtOnceAndReenablingRestartsTheSleep) {
  TThreadTimer timer;
  timer.SetInterval(20);
  int ticks = 0;
  timer.SetOnTimer([&](TThreadTimer*) { ++ticks; });
  ASSERT_TRUE(RunUntil([&] { return ticks >= 2; }, 3000));
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.WorkerRunning());
  const int stoppedAt = ticks;
  RunEvents(150);
  EXPECT_EQ(ticks, stoppedAt) << "no tick after disabling, not even one handed over already";

  // The new event only records when the first tick comes after the last restart.
  timer.SetInterval(250);
  timer.SetEnabled(true);
  QElapsedTimer since;
  since.start();
  qint64 firstTick = -1;
  timer.SetOnTimer([&](TThreadTimer*) {
    if (firstTick < 0) firstTick = since.elapsed();
  });
  // 120 ms is under half of the 250 ms interval. If re-enabling carried on the old sleep, the
  // first tick would come about 130 ms after the restart and fail the 240 bound.
  RunEvents(120);
  timer.SetEnabled(false);
  timer.SetEnabled(true);  // the sleep starts again from here
  since.restart();
  ASSERT_TRUE(RunUntil([&] { return firstTick >= 0; }, 5000));
  // 240 rather than 250 leaves room for timer granularity.
  EXPECT_GE(firstTick, 240);
}

TEST(ThreadTimer, SwitchingToTheWindowTimerKeepsTheInterval) {
  TThreadTimer timer;
  timer.SetInterval(30);
  int ticks = 0;
  timer.SetOnTimer([&](TThreadTimer*) { ++ticks; });
  // Leaving threaded mode stops the worker but must not reset the interval or the event.
  timer.SetThreaded(false);
  EXPECT_FALSE(timer.WorkerRunning());
  EXPECT_EQ(timer.Interval(), 30u);
  EXPECT_TRUE(RunUntil([&] { return ticks >= 3; }, 3000));
  timer.SetThreaded(true);
  EXPECT_TRUE(timer.WorkerRunning());
}

TEST(ThreadTimer, DestroyingInTheMiddleOfASleepReturnsAtOnce) {
  auto timer = std::make_unique<TThreadTimer>();
  // A 10 s sleep is far past the 1000 ms bound below, so passing shows the destructor cuts the
  // sleep short instead of waiting it out.
  timer->SetInterval(10000);
  timer->SetOnTimer([](TThreadTimer*) {});
  ASSERT_TRUE(timer->WorkerRunning());
  // This gives the worker time to enter its sleep before the timer is destroyed.
  QThread::msleep(20);
  QElapsedTimer t;
  t.start();
  timer.reset();
  EXPECT_LT(t.elapsed(), 1000);
}

TEST(ThreadTimer, DestroyingTheTimerInsideItsOwnEventIsSafe) {
  // Threaded and handed over, threaded on the worker, and the window timer.
  for (int mode : {0, 1, 2}) {
    // Mode 0 is threaded with the event handed to the GUI thread, 1 is threaded with the event on
    // the worker, and 2 is the window timer. The event deletes its own timer, so exactly one tick
    // shows nothing fired after the delete.
    const bool sync = mode != 1;
    auto* timer = new TThreadTimer;
    timer->SyncEvent = sync;
    timer->SetThreaded(mode != 2);
    timer->SetInterval(10);
    std::atomic<int> ticks{0};
    timer->SetOnTimer([&](TThreadTimer* self) {
      ++ticks;
      delete self;
    });
    // 200 ms spans about 20 intervals of 10 ms, so a timer that kept firing after deletion would
    // show more than one tick.
    RunEvents(200);
    EXPECT_EQ(ticks.load(), 1) << "mode " << mode;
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
  ASSERT_TRUE(RunUntil([&] { return ran.load(); }, 3000));
  // Disabling stops events before the atomics, declared after the timer and so destroyed before
  // it, go out of scope.
  timer.SetEnabled(false);
  EXPECT_TRUE(onWorker);
}
