// The message road's queue: order per producer, data copies inline and on the heap,
// removal of a device's records (also from a batch the consumer holds), the pool.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/message_queue.h"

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
  // A removal while the batch is held marks its records from the given index on.
  EXPECT_EQ(queue.Push(0x1000, "10.0.0.1", 80, 9, nullptr, 0), 1);
  EXPECT_EQ(queue.RemoveLogin(0x1000), 1u);
  EXPECT_TRUE(queue.RemovedSince(epoch));
  queue.MarkRemoved(1, &epoch);
  EXPECT_FALSE(queue.RemovedSince(epoch));
  EXPECT_FALSE(batch[0]->dropped);  // before the index given: already handed on
  EXPECT_FALSE(batch[1]->dropped);
  EXPECT_TRUE(batch[2]->dropped);
  EXPECT_FALSE(batch[3]->dropped);
  queue.Recycle();
  EXPECT_EQ(queue.Count(), 0u);
  // The pool hands its records out again, cleared.
  EXPECT_EQ(queue.Push(0x4000, "1.2.3.4", 81, 10, nullptr, 0), 1);
  const std::vector<CMessageQueue::Record*>& again = queue.TakeAll(&epoch);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_FALSE(again[0]->dropped);
  EXPECT_EQ(again[0]->Data(), nullptr);
  queue.Recycle();
}

// Producers on several threads, one consumer: every record arrives once, each
// producer's in the order it queued them.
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
