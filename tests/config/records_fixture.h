// The record tests' fixture: the configuration fixture with the stand-in's recorder
// seeded with its configuration blocks and the record kit's pauses taken out, and
// readers of the blocks and setups the device holds.
#ifndef TESTS_CONFIG_RECORDS_FIXTURE_H
#define TESTS_CONFIG_RECORDS_FIXTURE_H

#include <atomic>
#include <string>
#include <vector>

#include "config/record_kit.h"
#include "config_fixture.h"

namespace cfgtest {

constexpr uint32_t kConfigKind = qvsim::kSimKindConfig;

// A sleeper for the tests that count the record kit's 20 ms pauses between records.
inline std::atomic<int> g_pauses20{0};
inline void CountingSleeper(uint32_t ms) {
  if (ms == 20) ++g_pauses20;
}

class RecordsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    qvsim::seed_device_config(device_);
    previous_ = reckit::SetSleeperForTest([](uint32_t) {});
  }
  void TearDown() override {
    reckit::SetSleeperForTest(previous_);
    ConfigTest::TearDown();
  }

  // A configuration block of a device (0: the default one).
  Bytes Block(uint32_t type, uint32_t index = 0, qvsim::DeviceId id = 0) {
    Bytes b;
    qvsim::get_block(id ? id : device_, kConfigKind, type, index, &b);
    return b;
  }
  std::string BlockText(uint32_t type, uint32_t index = 0, qvsim::DeviceId id = 0) {
    const Bytes b = Block(type, index, id);
    return std::string(b.begin(), b.end());
  }
  // The configuration setups of a type a device received, in order.
  std::vector<qvsim::SetupRecord> Setups(uint32_t type, qvsim::DeviceId id = 0) {
    std::vector<qvsim::SetupRecord> out;
    for (const qvsim::SetupRecord& r : qvsim::setups(id ? id : device_))
      if (r.kind == kConfigKind && r.type == type) out.push_back(r);
    return out;
  }

  // Counts the 20 ms pauses from here on instead of taking them out.
  void CountPauses() {
    g_pauses20 = 0;
    reckit::SetSleeperForTest(&CountingSleeper);
  }

  reckit::Sleeper previous_ = nullptr;
};

}  // namespace cfgtest

#endif  // TESTS_CONFIG_RECORDS_FIXTURE_H
