// The task thread and its table, with tasks of the test's own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "control/dynamic_thread.h"
#include "support/eventually.h"

namespace {

// Counts what the worker did with it; finishes after `pieces` executions.
class CountingTask : public CTask {
 public:
  explicit CountingTask(int pieces, std::atomic<int>* deleted = nullptr) : m_pieces(pieces), m_deleted(deleted) {}
  int32_t Execute() override {
    ++executes;
    if (executes.load() >= m_pieces) finished = true;
    return 1;
  }
  int32_t Connect() override {
    ++connects;
    connected = true;
    return 1;
  }
  int32_t IsConnected() override { return connected ? 1 : 0; }
  int32_t Finish() override {
    ++finishes;
    return 1;
  }
  int32_t IsFinished() override { return finished ? 1 : 0; }
  std::atomic<int> executes{0}, connects{0}, finishes{0};
  std::atomic<bool> connected{false}, finished{false};

 protected:
  ~CountingTask() override {
    if (m_deleted) ++*m_deleted;
  }

 private:
  int m_pieces;
  std::atomic<int>* m_deleted;
};

TEST(DynamicThreadTest, UnlistedTasksAreRefused) {
  CDynamicThread worker;
  CountingTask* task = new CountingTask(1);
  uint32_t param = 7;
  EXPECT_EQ(worker.StopTask(task), 0);
  EXPECT_EQ(worker.StopTask(nullptr), 0);
  EXPECT_EQ(worker.GetTaskParam(task, &param), -1);
  EXPECT_EQ(param, 7u);
  EXPECT_EQ(worker.AddTask(5, 0, 100, 0), nullptr) << "only kind 0 exists";
  task->Release();
}

TEST(DynamicThreadTest, TicksAgeAndRemoveTasks) {
  std::atomic<int> deleted{0};
  {
    // A negative time-out removes the task after one pass through its operations.
    CDynamicThread worker;
    CountingTask* gone = new CountingTask(100, &deleted);
    ASSERT_EQ(worker.AddTaskObject(gone, 0, -1, 12), 1);
    EXPECT_EQ(worker.RunTasks(10), 0u);
    EXPECT_EQ(deleted.load(), 1);
  }
  CDynamicThread worker;
  CountingTask* once = new CountingTask(1, &deleted);
  ASSERT_EQ(worker.AddTaskObject(once, 1, 25, 11), 1);
  EXPECT_EQ(worker.AddTaskObject(once, 1, 25, 11), 0) << "listed already";
  uint32_t param = 0;
  EXPECT_EQ(worker.GetTaskParam(once, &param), 1);
  EXPECT_EQ(param, 11u);
  // Tick 1 connects; tick 2 executes and finishes in the same tick; state 1 ages
  // only while finishing.
  EXPECT_EQ(worker.RunTasks(10), 1u);
  EXPECT_EQ(once->connects.load(), 1);
  EXPECT_EQ(worker.RunTasks(10), 1u);
  EXPECT_EQ(once->executes.load(), 1);
  EXPECT_EQ(once->finishes.load(), 1);
  EXPECT_EQ(worker.RunTasks(10), 1u);
  EXPECT_EQ(worker.RunTasks(10), 0u) << "25 ms of finishing time used up";
  EXPECT_EQ(deleted.load(), 2);
}

TEST(DynamicThreadTest, StopRemovesOnTheNextTick) {
  CDynamicThread worker;
  std::atomic<int> deleted{0};
  CountingTask* task = new CountingTask(1000, &deleted);
  ASSERT_EQ(worker.AddTaskObject(task, 0, 100000, 3), 1);
  ASSERT_EQ(worker.Start(), 1);
  ASSERT_TRUE(worker.IsRunning());
  qvtest::Eventually([&] { return task->executes.load() >= 3; });
  EXPECT_GE(task->executes.load(), 3);
  EXPECT_EQ(worker.StopTask(task), 1);
  qvtest::Eventually([&] { return deleted.load() != 0; });
  EXPECT_EQ(deleted.load(), 1);
}

TEST(DynamicThreadTest, IdleWorkerEndsAndStartsAgain) {
  CDynamicThread worker;
  worker.SetIdleLimitForTest(50);
  ASSERT_EQ(worker.Start(), 1);
  qvtest::Eventually([&] { return !worker.IsRunning(); });
  EXPECT_FALSE(worker.IsRunning());
  std::atomic<int> deleted{0};
  CountingTask* task = new CountingTask(1, &deleted);
  ASSERT_EQ(worker.AddTaskObject(task, 1, 20, 0), 1);
  ASSERT_EQ(worker.Start(), 1);
  qvtest::Eventually([&] { return deleted.load() != 0; });
  EXPECT_EQ(deleted.load(), 1) << "a new worker ran the task";
}

// Host threads add, query and stop tasks while the worker runs (for the thread
// sanitizer).
TEST(DynamicThreadTest, TasksAddedAndStoppedWhileTheWorkerRuns) {
  std::atomic<int> deleted{0};
  {
    CDynamicThread worker;
    ASSERT_EQ(worker.Start(), 1);
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t) {
      hosts.emplace_back([&, t] {
        for (int i = 0; i < 50; ++i) {
          CountingTask* task = new CountingTask(3, &deleted);
          task->AddRef();  // the host's own reference while it stops the task
          if (worker.AddTaskObject(task, static_cast<uint32_t>(i & 1), 1000, static_cast<uint32_t>(t)) != 1) {
            task->Release();
            task->Release();
            continue;
          }
          uint32_t param = 0;
          worker.GetTaskParam(task, &param);
          if (i % 3 == 0) worker.StopTask(task);
          task->Release();
        }
      });
    }
    for (std::thread& h : hosts) h.join();
  }
  EXPECT_EQ(deleted.load(), 200) << "every task freed, listed ones by the destructor";
}

}  // namespace
