// The index of the logged-in device list against a plain set: inserts, look-ups and
// removals in a random order across growth, and the rules for handle 0 and doubles.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <random>
#include <vector>

#include "core/login_index.h"

namespace {

TEST(LoginIndexTest, AgreesWithAMapThroughGrowthAndRemovals) {
  CLoginIndex index;
  std::list<LoginHandle> list;
  std::map<LoginHandle, CLoginIndex::Position> model;
  std::mt19937_64 random(12345);
  // Handles like device addresses: aligned, some close together, some far apart.
  std::vector<LoginHandle> pool;
  for (int i = 0; i < 3000; ++i) pool.push_back(static_cast<LoginHandle>(0x7f0000000000ull + (random() % 50000) * 64));
  for (int step = 0; step < 40000; ++step) {
    const LoginHandle h = pool[random() % pool.size()];
    if (random() % 3 != 0) {
      list.push_back(h);
      const bool inserted = index.Insert(h, std::prev(list.end()));
      EXPECT_EQ(inserted, model.count(h) == 0);
      if (inserted) {
        model[h] = std::prev(list.end());
      } else {
        list.pop_back();
      }
    } else {
      EXPECT_EQ(index.Erase(h), model.erase(h) == 1);
    }
    if (step % 997 == 0) {
      for (const LoginHandle p : pool) {
        CLoginIndex::Position* found = index.Find(p);
        auto it = model.find(p);
        ASSERT_EQ(found != nullptr, it != model.end()) << step;
        if (found != nullptr) {
          EXPECT_EQ(*found, it->second);
        }
      }
    }
    ASSERT_EQ(index.Size(), model.size());
  }
  EXPECT_FALSE(index.Insert(0, list.begin()));
  EXPECT_FALSE(index.Contains(0));
  EXPECT_FALSE(index.Erase(0));
  index.Clear();
  EXPECT_EQ(index.Size(), 0u);
  for (const LoginHandle p : pool) EXPECT_FALSE(index.Contains(p));
  index.Prefetch(pool[0]);  // harmless at any time
}

}  // namespace
