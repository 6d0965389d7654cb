// The message road's queue: order per producer, data copies inline and on the heap,
// removal of a device's records (also from a batch the consumer holds), the pool,
// the wake of the consumer and the bound of a device.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/message_queue.h"
#include "platform/debug_output.h"

namespace {

TEST(MessageQueueTest, KeepsOrderAndDataAndWakesOnlyAnEmptyQueue) {
  CMessageQueue queue;
  const std::string longData(200, 'x');
  struct Case {
    LoginHandle login;
    const char* ip;
    std::string data;
    int wake;
  };
  const std::string longIp(40, '9');
  const Case cases[] = {
      {0x1000, "10.0.0.1", "", 1},
      {0x2000, "10.0.0.2", std::string("\x01\x02\x03\x04", 4), 0},
      {0x1000, longIp.c_str(), longData, 0},  // a long copy, an address cut to 31
      {0x3000, nullptr, std::string(16, 'z'), 0},
  };
  int command = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(queue.Push(c.login, c.ip, 80, ++command, c.data.empty() ? nullptr : c.data.data(),
                         static_cast<uint32_t>(c.data.size())),
              c.wake);
  }
  EXPECT_EQ(queue.Count(), 4u);
  uint64_t epoch = 0;
  const std::vector<CMessageQueue::Record*>& batch = queue.TakeAll(&epoch);
  ASSERT_EQ(batch.size(), 4u);
  EXPECT_EQ(queue.Count(), 0u);
  for (size_t i = 0; i < batch.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(batch[i]->login, cases[i].login);
    EXPECT_EQ(batch[i]->command, static_cast<int32_t>(i + 1));
    EXPECT_EQ(std::string(batch[i]->Data() == nullptr ? "" : std::string(batch[i]->Data(), batch[i]->length)),
              cases[i].data);
  }
  EXPECT_EQ(std::string(batch[2]->ip), std::string(31, '9'));
  EXPECT_EQ(std::string(batch[3]->ip), "");
  // A removal while the batch is held marks its records from the given index on. A
  // record queued meanwhile wakes nobody: the consumer takes it after its batch.
  EXPECT_EQ(queue.Push(0x1000, "10.0.0.1", 80, 9, nullptr, 0), 0);
  EXPECT_EQ(queue.RemoveLogin(0x1000), 1u);
  EXPECT_TRUE(queue.RemovedSince(epoch));
  queue.MarkRemoved(1, &epoch);
  EXPECT_FALSE(queue.RemovedSince(epoch));
  EXPECT_FALSE(batch[0]->dropped);  // before the index given: already handed on
  EXPECT_FALSE(batch[1]->dropped);
  EXPECT_TRUE(batch[2]->dropped);
  EXPECT_FALSE(batch[3]->dropped);
  EXPECT_FALSE(queue.Recycle());  // the one queued meanwhile went with its device
  EXPECT_EQ(queue.Count(), 0u);
  // The pool hands its records out again, cleared.
  EXPECT_EQ(queue.Push(0x4000, "1.2.3.4", 81, 10, nullptr, 0), 1);
  const std::vector<CMessageQueue::Record*>& again = queue.TakeAll(&epoch);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_FALSE(again[0]->dropped);
  EXPECT_EQ(again[0]->Data(), nullptr);
  // Queued while the batch is held: no wake, and Recycle tells the consumer.
  EXPECT_EQ(queue.Push(0x4000, "1.2.3.4", 81, 11, nullptr, 0), 0);
  EXPECT_TRUE(queue.Recycle());
  const std::vector<CMessageQueue::Record*>& third = queue.TakeAll(&epoch);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0]->command, 11);
  EXPECT_FALSE(queue.Recycle());
  EXPECT_EQ(queue.Push(0x4000, "1.2.3.4", 81, 12, nullptr, 0), 1);
  queue.Clear();
}

// A device that floods while the consumer is away keeps only its newest records up to
// the bound (each one dropped is told on the debug output); the other devices keep
// every record, and the order of what stays holds.
TEST(MessageQueueTest, ADeviceAboveTheBoundLosesItsOldestRecords) {
  QvDebugCapture debug;
  CMessageQueue queue;
  constexpr LoginHandle kFlood = 0x1000;
  constexpr LoginHandle kQuiet = 0x2000;
  constexpr int kOver = 5000;  // more drops than records kept: the gaps are closed on the way
  constexpr int kTotal = static_cast<int>(CMessageQueue::kMaxPerDevice) + kOver;
  const std::string longData(40, 'd');
  int quiet = 0;
  for (int i = 0; i < kTotal; ++i) {
    // Every 5th record carries a long copy, which goes with its record.
    const bool copy = i % 5 == 0;
    ASSERT_GE(queue.Push(kFlood, "10.0.0.1", 80, i, copy ? longData.data() : nullptr, copy ? 40 : 0), 0);
    if (i % 100 == 0) {
      ASSERT_GE(queue.Push(kQuiet, "10.0.0.2", 81, quiet++, nullptr, 0), 0);
    }
  }
  EXPECT_EQ(queue.Count(), CMessageQueue::kMaxPerDevice + static_cast<size_t>(quiet));
  size_t lines = 0;
  for (const std::string& line : debug.Lines()) lines += line.find("oldest") != std::string::npos;
  EXPECT_EQ(lines, static_cast<size_t>(kOver));

  uint64_t epoch = 0;
  const std::vector<CMessageQueue::Record*>& batch = queue.TakeAll(&epoch);
  int nextFlood = kOver;
  int nextQuiet = 0;
  for (const CMessageQueue::Record* r : batch) {
    if (r->login == kFlood) {
      EXPECT_EQ(r->command, nextFlood);
      EXPECT_EQ(r->length, nextFlood % 5 == 0 ? 40u : 0u);
      ++nextFlood;
    } else {
      EXPECT_EQ(r->login, kQuiet);
      EXPECT_EQ(r->command, nextQuiet++);
    }
  }
  EXPECT_EQ(nextFlood, kTotal);
  EXPECT_EQ(nextQuiet, quiet);
  queue.Recycle();

  // The bound counts what is queued, not the batch the consumer holds; dropped gaps
  // leave no trace in a removal or a clear.
  for (int i = 0; i < kTotal; ++i) ASSERT_GE(queue.Push(kFlood, "10.0.0.1", 80, i, nullptr, 0), 0);
  const std::vector<CMessageQueue::Record*>& held = queue.TakeAll(&epoch);
  EXPECT_EQ(held.size(), CMessageQueue::kMaxPerDevice);
  for (int i = 0; i < 10; ++i) ASSERT_GE(queue.Push(kFlood, "10.0.0.1", 80, i, nullptr, 0), 0);
  ASSERT_GE(queue.Push(kQuiet, "10.0.0.2", 81, 0, nullptr, 0), 0);
  EXPECT_EQ(queue.Count(), 11u);
  EXPECT_TRUE(queue.Recycle());
  EXPECT_EQ(queue.RemoveLogin(kFlood), 10u);
  EXPECT_EQ(queue.Count(), 1u);
  queue.Clear();
  EXPECT_EQ(queue.Count(), 0u);
}

// Producers on several threads, one consumer: every record arrives once, each
// producer's in the order it queued them (none is past the bound of its device).
TEST(MessageQueueTest, ManyProducersOneConsumer) {
  CMessageQueue queue;
  constexpr int kProducers = 6;
  constexpr int kEach = 20000;
  std::atomic<int> done{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&queue, &done, p] {
      const LoginHandle login = static_cast<LoginHandle>(0x1000 * (p + 1));
      for (int i = 0; i < kEach; ++i) {
        // Within the queue's bound of a device, so that every record is kept.
        while (queue.Count() >= CMessageQueue::kMaxPerDevice) std::this_thread::yield();
        const uint32_t seq = static_cast<uint32_t>(i);
        // Every 7th record carries a long copy.
        std::string data(i % 7 == 0 ? 40 : 4, static_cast<char>('a' + p));
        std::memcpy(&data[0], &seq, sizeof seq);
        while (queue.Push(login, "10.0.0.1", p, i, data.data(), static_cast<uint32_t>(data.size())) < 0) {
        }
      }
      done.fetch_add(1);
    });
  }
  std::vector<int> next(kProducers, 0);
  int total = 0;
  uint64_t epoch = 0;
  while (total < kProducers * kEach) {
    const std::vector<CMessageQueue::Record*>& batch = queue.TakeAll(&epoch);
    for (const CMessageQueue::Record* r : batch) {
      const int p = r->port;
      ASSERT_GE(p, 0);
      ASSERT_LT(p, kProducers);
      uint32_t seq = 0;
      ASSERT_NE(r->Data(), nullptr);
      std::memcpy(&seq, r->Data(), sizeof seq);
      EXPECT_EQ(r->command, next[static_cast<size_t>(p)]);
      EXPECT_EQ(seq, static_cast<uint32_t>(next[static_cast<size_t>(p)]));
      EXPECT_EQ(r->length, next[static_cast<size_t>(p)] % 7 == 0 ? 40u : 4u);
      ++next[static_cast<size_t>(p)];
      ++total;
    }
    queue.Recycle();
    if (batch.empty()) std::this_thread::yield();
  }
  for (std::thread& t : producers) t.join();
  EXPECT_EQ(done.load(), kProducers);
  EXPECT_EQ(queue.Count(), 0u);
}

}  // namespace
