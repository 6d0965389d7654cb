// Alarm IO states and the work state: entries filled per port whatever the device
// sent, the extended layout's state mapping, one setup per entry with the others
// still sent after a refused one, the read-modify-write of the extended outputs,
// replies checked against their own lengths, and the work state left zero on failure.
#include "config/io_state_reply.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "state_support.h"

namespace cfgtest {
namespace {

using qvsim::Fault;

static_assert(sizeof(QVNET_IO_STATE) == 4, "IO state entry");
static_assert(sizeof(QVNET_IO_STATE_EX) == 32, "extended IO state entry");
static_assert(sizeof(QVNET_IO_ALARM_CONTROL_ENTRY) == 8, "alarm control entry");
static_assert(sizeof(QVNET_DEV_WORK_STATE) == 4424, "work state record");

class IoStateTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    QvSetLastError(0);
  }
};

TEST_F(IoStateTest, EveryEntryGetsItsPortWhateverTheDeviceSent) {
  for (int32_t form : {0, 1}) {
    SCOPED_TRACE(form);
    qvsim::set_io_states(device_, qvsim::kSimKindIoIn, Bytes{1, 0, 3, 1}, form, true);
    QVNET_IO_STATE entries[16];
    std::memset(entries, 0xFF, sizeof entries);
    uint32_t retLen = 0;
    ASSERT_EQ(Config().QueryIOControlState(login_, QVNET_IO_ALARM_IN, entries, sizeof entries, &retLen, kWait), 0);
    EXPECT_EQ(retLen, 4u);
    const uint16_t expected[16] = {1, 0, 3, 1};
    for (uint16_t i = 0; i < 16; ++i) {
      EXPECT_EQ(entries[i].wPort, i);
      EXPECT_EQ(entries[i].wState, expected[i]) << "port " << i;
    }
  }
}

TEST_F(IoStateTest, ExtendedLayoutMapsTheDeviceStates) {
  qvsim::set_io_states(device_, qvsim::kSimKindIoOutEx, Bytes{0, 1, 2, 3, 200}, 0, true);
  QVNET_IO_STATE_EX entries[6];
  std::memset(entries, 0, sizeof entries);
  uint32_t retLen = 0;
  ASSERT_EQ(Config().QueryIOControlState(login_, QVNET_IO_ALARM_OUT_EX, entries, sizeof entries, &retLen, kWait), 0);
  const uint16_t expected[6] = {1, 2, 0, 2, 2, 1};  // the port the device left out reads byte 0
  for (uint16_t i = 0; i < 6; ++i) {
    EXPECT_EQ(entries[i].wPort, i);
    EXPECT_EQ(entries[i].wState, expected[i]) << "port " << i;
  }
}

TEST_F(IoStateTest, ExtendedLayoutNeedsTheDevicesFlag) {
  uint32_t retLen = 0;
  EXPECT_EQ(Config().QueryIOControlState(login_, QVNET_IO_ALARM_OUT, nullptr, 0, &retLen, kWait), 1);
  qvsim::set_io_states(device_, qvsim::kSimKindIoOut, Bytes{1, 0}, 0, false);
  EXPECT_EQ(Config().QueryIOControlState(login_, QVNET_IO_ALARM_OUT, nullptr, 0, &retLen, kWait), 0);
  QVNET_IO_STATE_EX entries[2];
  EXPECT_EQ(Config().QueryIOControlState(login_, QVNET_IO_ALARM_OUT_EX, entries, sizeof entries, &retLen, kWait), -1);
  const QVNET_IO_STATE_EX set = {1, 1, {}};
  EXPECT_EQ(Config().IOControl(login_, QVNET_IO_ALARM_OUT_EX, &set, sizeof set, kWait), -1);
  EXPECT_TRUE(SetupBlocks(device_, qvsim::kSimKindIoOutEx).empty());
}

TEST_F(IoStateTest, QueryFailureLadder) {
  struct Case {
    const char* name;
    int32_t ioType;
    uint32_t size;
    std::function<void(qvsim::DeviceId)> arrange;
    int32_t expected;
  } cases[] = {
      {"type 3 is set only", 3, 64, [](qvsim::DeviceId) {}, E(QVNET_ERROR_INVALID_ARG)},
      {"type 5 is set only", 5, 64, [](qvsim::DeviceId) {}, E(QVNET_ERROR_INVALID_ARG)},
      {"unknown type", 9, 64, [](qvsim::DeviceId) {}, E(QVNET_ERROR_INVALID_ARG)},
      {"more states than entries", 1, 8,
       [](qvsim::DeviceId id) { qvsim::set_io_states(id, qvsim::kSimKindIoIn, Bytes(3, 1), 0, true); },
       E(QVNET_ERROR_BAD_REPLY)},
      {"open refused", 2, 64, [](qvsim::DeviceId id) { qvsim::set_fault(id, chan_query, Fault{true}); },
       E(QVNET_ERROR_OPEN_CHANNEL)},
      {"no states", 2, 64,
       [](qvsim::DeviceId id) {
         qvsim::seed_device_state(id);
         qvsim::remove_block(id, qvsim::kSimKindIoOut, 0, 0);
       },
       E(QVNET_ERROR_BAD_REPLY)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_faults(device_);
    c.arrange(device_);
    uint8_t buffer[64] = {};
    uint32_t retLen = 0;
    EXPECT_EQ(Config().QueryIOControlState(login_, c.ioType, buffer, c.size, &retLen, kWait), c.expected);
    EXPECT_EQ(Bytes(buffer, buffer + 64), Bytes(64, 0));
  }
  qvsim::clear_faults(device_);
  EXPECT_EQ(Config().QueryIOControlState(login_, 1, nullptr, 64, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QueryIOControlState(login_ + 8, 1, nullptr, 0, nullptr, kWait), E(QVNET_ERROR_INVALID_HANDLE));
  // Entries without a length word are still filled.
  QVNET_IO_STATE entries[4] = {};
  qvsim::set_io_states(device_, qvsim::kSimKindIoIn, Bytes{0, 1}, 0, true);
  EXPECT_EQ(Config().QueryIOControlState(login_, 1, entries, sizeof entries, nullptr, kWait), 0);
  EXPECT_EQ(entries[1].wState, 1);
}

// A buffer far larger than any device's ports is filled without a matching
// allocation: every entry gets its port, the unreported ones state 0.
TEST_F(IoStateTest, LargeBufferIsFilledPerPort) {
  qvsim::set_io_states(device_, qvsim::kSimKindIoIn, Bytes{1, 1}, 0, true);
  std::vector<QVNET_IO_STATE> entries(70000, QVNET_IO_STATE{0xFFFF, 0xFFFF});
  uint32_t retLen = 0;
  ASSERT_EQ(Config().QueryIOControlState(login_, QVNET_IO_ALARM_IN, entries.data(),
                                         static_cast<uint32_t>(entries.size() * sizeof(QVNET_IO_STATE)), &retLen,
                                         kWait),
            0);
  EXPECT_EQ(entries[1].wState, 1);
  EXPECT_EQ(entries[69999].wPort, static_cast<uint16_t>(69999));
  EXPECT_EQ(entries[69999].wState, 0);
}

// The state callback takes only what the reply holds.
TEST_F(IoStateTest, StateCallbackChecksTheReply) {
  uint8_t states[8];
  const uint8_t claimsMore[3] = {5, 1, 1};
  const uint8_t exact[3] = {2, 7, 9};
  QvIoStateRecord noPointer{0, 4, nullptr, 1};
  struct Case {
    const char* name;
    const void* data;
    int32_t length;
    intptr_t form;
    int32_t callbackResult;
    int32_t waiterResult;
  } cases[] = {
      {"count beyond the plain reply", claimsMore, 3, kIoStateFormPlain, -1, -1},
      {"plain reply", exact, 3, kIoStateFormPlain, 1, 0},
      {"empty plain reply", exact, 0, kIoStateFormPlain, -1, -1},
      {"record cut short", &noPointer, 8, kIoStateFormRecord, -1, -1},
      {"record without its states", &noPointer, sizeof noPointer, kIoStateFormRecord, -1, -1},
      {"no data", nullptr, -1, kIoStateFormPlain, -1, -1},
      {"unknown form", exact, 3, 7, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CReplyWaiter waiter;
    uint32_t retLen = 0;
    waiter.Prepare(states, sizeof states, &retLen);
    std::memset(states, 0, sizeof states);
    EXPECT_EQ(CDevConfig::QueryIOStateCallBack(nullptr, c.data, c.length, c.form, &waiter), c.callbackResult);
    EXPECT_EQ(waiter.nResult, c.waiterResult);
    if (c.waiterResult == 0) {
      EXPECT_EQ(retLen, 2u);
      EXPECT_EQ(states[0], 7);
      EXPECT_EQ(states[1], 9);
    }
  }
}

TEST_F(IoStateTest, ControlSendsOneSetupPerEntry) {
  const QVNET_IO_STATE entries[3] = {{0, 1}, {5, 0}, {2, 300}};
  ASSERT_EQ(Config().IOControl(login_, QVNET_IO_ALARM_OUT, entries, sizeof entries, kWait), 0);
  const std::vector<qvdvr_setup_block> blocks = SetupBlocks(device_, 3);
  ASSERT_EQ(blocks.size(), 3u);
  const uint32_t ports[3] = {0, 5, 2};
  const uint32_t states[3] = {1, 0, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(blocks[i].args.w[64], 2u);  // the IO type
    EXPECT_EQ(blocks[i].args.w[65], ports[i]);
    EXPECT_EQ(blocks[i].args.w[66], states[i]);
    EXPECT_EQ(blocks[i].callback, nullptr);
  }
  // One refused channel: the others are still sent.
  qvsim::clear_records(device_);
  Fault once;
  once.refuse_open = true;
  once.times = 1;
  qvsim::set_fault(device_, chan_setup, once);
  EXPECT_EQ(Config().IOControl(login_, QVNET_IO_ALARM_IN, entries, sizeof entries, kWait),
            E(QVNET_ERROR_OPEN_CHANNEL));
  EXPECT_EQ(SetupBlocks(device_, 3).size(), 2u);
}

TEST_F(IoStateTest, AlarmControlEntriesTakeEightBytes) {
  const QVNET_IO_ALARM_CONTROL_ENTRY entries[2] = {{0x11223344u, 0x5566, 0x7788}, {7, 1, 2}};
  ASSERT_EQ(Config().IOControl(login_, QVNET_IO_ALARM_CONTROL, entries, sizeof entries + 3, kWait), 0);
  const std::vector<qvdvr_setup_block> blocks = SetupBlocks(device_, 100);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].args.w[67], 0x11223344u);
  uint16_t halves[2];
  std::memcpy(halves, &blocks[0].args.w[68], 4);
  EXPECT_EQ(halves[0], 0x5566);
  EXPECT_EQ(halves[1], 0x7788);
  EXPECT_EQ(blocks[1].args.w[67], 7u);
}

TEST_F(IoStateTest, ExtendedControlChangesOnlyTheGivenOutputs) {
  qvsim::set_io_states(device_, qvsim::kSimKindIoOutEx, Bytes{0, 1, 2, 2}, 0, true);
  // Host states as read: 1, 2, 0, 0 and 1 for the ports the device did not report.
  struct Case {
    const char* name;
    std::vector<QVNET_IO_STATE_EX> entries;
    std::vector<uint8_t> expected;
  } cases[] = {
      {"port beyond the sixteen", {{20, 2, {}}}, {1, 2, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"two ports", {{1, 0, {}}, {3, 1, {}}}, {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_records(device_);
    ASSERT_EQ(Config().IOControl(login_, QVNET_IO_ALARM_OUT_EX, c.entries.data(),
                                 static_cast<uint32_t>(c.entries.size() * sizeof(QVNET_IO_STATE_EX)), kWait),
              0);
    const std::vector<qvdvr_setup_block> blocks = SetupBlocks(device_, qvsim::kSimKindIoOutEx);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].args3.b[36], 4) << "the device's output count";
    EXPECT_EQ(Bytes(blocks[0].args3.b + 37, blocks[0].args3.b + 53), c.expected);
    qvsim::set_io_states(device_, qvsim::kSimKindIoOutEx, Bytes{0, 1, 2, 2}, 0, true);
  }
  Fault refuse;
  refuse.refuse_open = true;
  qvsim::set_fault(device_, chan_setup, refuse);
  const QVNET_IO_STATE_EX one = {0, 1, {}};
  EXPECT_EQ(Config().IOControl(login_, QVNET_IO_ALARM_OUT_EX, &one, sizeof one, kWait), E(QVNET_ERROR_OPEN_CHANNEL));
}

TEST_F(IoStateTest, ControlRefusesBadArguments) {
  const QVNET_IO_STATE entry = {0, 1};
  EXPECT_EQ(Config().IOControl(login_, 1, nullptr, 4, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().IOControl(login_, 1, &entry, 0, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().IOControl(login_, 4, &entry, 4, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().IOControl(login_ + 8, 1, &entry, 4, kWait), E(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_TRUE(qvsim::setups(device_).empty());
}

// ---------------------------------------------------------------------------
// Work state

Bytes DiskList(uint32_t head, uint32_t count, uint32_t entries) {
  Bytes b(head + entries * 48, 0);
  std::memcpy(b.data(), &count, 4);
  for (uint32_t i = 0; i < entries; ++i) {
    uint8_t* e = b.data() + head + i * 48;
    e[4] = static_cast<uint8_t>(i + 1);
    const uint32_t volume = 1000 + i, free = 500 + i;
    std::memcpy(e + 32, &volume, 4);
    std::memcpy(e + 36, &free, 4);
  }
  return b;
}

TEST_F(IoStateTest, WorkStateCombinesItsReplies) {
  QVNET_DEV_WORK_STATE state;
  std::memset(&state, 0xCC, sizeof state);
  ASSERT_EQ(Config().GetDEVWorkState(login_, &state, kWait), 0);
  const qvsim::DeviceConfig cfg = qvsim::device_config(device_);
  EXPECT_EQ(state.dwDeviceStatus, 0u);
  EXPECT_EQ(state.byAlarmInState[2], 1);
  EXPECT_EQ(state.byAlarmInState[3], 0);
  EXPECT_EQ(state.byAlarmOutState[0], 1);
  EXPECT_EQ(state.dwLastState, 1u);
  const Bytes records = qvsim::sim_record_state(cfg);
  const Bytes ext = qvsim::sim_work_state_extended(cfg);
  const size_t n = records.size();
  for (size_t i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(state.struChanState[i].byRecordState, i < n ? records[i] : 0);
    EXPECT_EQ(state.struChanState[i].byState1, i < n ? ext[32 + i] : 0);
    EXPECT_EQ(state.struChanState[i].byState2, i < n ? ext[32 + n + i] : 0);
  }
  EXPECT_EQ(state.struDiskState[0].dwVolume, 500000u);
  EXPECT_EQ(state.struDiskState[0].dwFreeSpace, 250000u);
  EXPECT_EQ(state.struDiskState[1].dwVolume, 0u);
}

TEST_F(IoStateTest, WorkStateDiskLists) {
  struct Case {
    const char* name;
    Bytes list;
    int32_t expected;
    uint32_t disks;
  } cases[] = {
      {"short head, two disks", DiskList(144, 2, 2), 0, 2},
      {"long head, one disk", DiskList(288, 1, 1), 0, 1},
      {"no disks", DiskList(144, 0, 0), 0, 0},
      {"length of neither head", Bytes(150, 0), E(QVNET_ERROR_BAD_REPLY), 0},
      {"more disks than the record holds", DiskList(144, 33, 33), E(QVNET_ERROR_BAD_REPLY), 0},
      {"count beyond the reply", DiskList(144, 3, 2), E(QVNET_ERROR_BAD_REPLY), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::put_sysinfo(device_, 2, c.list);
    QVNET_DEV_WORK_STATE state;
    std::memset(&state, 0xCC, sizeof state);
    ASSERT_EQ(Config().GetDEVWorkState(login_, &state, kWait), c.expected);
    if (c.expected != 0) {
      QVNET_DEV_WORK_STATE zero;
      std::memset(&zero, 0, sizeof zero);
      EXPECT_EQ(std::memcmp(&state, &zero, sizeof state), 0) << "a failed work state is all zero";
      continue;
    }
    for (uint32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(state.struDiskState[i].dwVolume, i < c.disks ? 1000 + i : 0u);
      EXPECT_EQ(state.struDiskState[i].dwFreeSpace, i < c.disks ? 500 + i : 0u);
      EXPECT_EQ(state.struDiskState[i].byStatus, i < c.disks ? i + 1 : 0u);
    }
  }
}

TEST_F(IoStateTest, WorkStateRepliesCheckedAgainstTheirLength) {
  Bytes plainShort = qvsim::sim_work_state_plain(qvsim::device_config(device_));
  plainShort.pop_back();  // the byte after the output states is missing
  Bytes extUnequal = qvsim::sim_work_state_extended(qvsim::device_config(device_));
  extUnequal[21] = static_cast<uint8_t>(extUnequal[21] - 1);
  Bytes extShort = qvsim::sim_work_state_extended(qvsim::device_config(device_));
  extShort.pop_back();
  Bytes extMarker = qvsim::sim_work_state_extended(qvsim::device_config(device_));
  extMarker[9] = 0;
  struct Case {
    const char* name;
    uint32_t index;
    Bytes reply;
  } cases[] = {
      {"plain reply cut short", 0, plainShort},
      {"extended counts unequal", 1, extUnequal},
      {"extended arrays cut short", 1, extShort},
      {"extended marker missing", 1, extMarker},
      {"unknown form", 0, Bytes(40, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qvsim::DeviceConfig cfg = qvsim::device_config(device_);
    qvsim::put_block(device_, qvsim::kSimKindWorkState, 0, 0, qvsim::sim_work_state_plain(cfg));
    qvsim::put_block(device_, qvsim::kSimKindWorkState, 0, 1, qvsim::sim_work_state_extended(cfg));
    qvsim::put_block(device_, qvsim::kSimKindWorkState, 0, c.index, c.reply);
    QVNET_DEV_WORK_STATE state;
    EXPECT_EQ(Config().GetDEVWorkState(login_, &state, kWait), E(QVNET_ERROR_BAD_REPLY));
    EXPECT_EQ(state.byAlarmInState[2], 0);
    EXPECT_EQ(state.struChanState[3].byState1, 0);
  }
}

TEST_F(IoStateTest, WorkStateFailureLadder) {
  QVNET_DEV_WORK_STATE state;
  EXPECT_EQ(Config().GetDEVWorkState(login_, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().GetDEVWorkState(login_ + 8, &state, kWait), E(QVNET_ERROR_INVALID_HANDLE));
  qvsim::set_fault(device_, chan_query, Fault{true});
  EXPECT_EQ(Config().GetDEVWorkState(login_, &state, kWait), E(QVNET_ERROR_OPEN_CHANNEL));
  // The record state does not fit the 32 channels of the record.
  qvsim::clear_faults(device_);
  qvsim::put_block(device_, qvsim::kSimKindRecordState, 0, 0, Bytes(33, 1));
  std::memset(&state, 0xCC, sizeof state);
  EXPECT_EQ(Config().GetDEVWorkState(login_, &state, kWait), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(state.dwLastState, 0u);
  EXPECT_EQ(state.byAlarmInState[2], 0) << "what the first replies gave is cleared again";
}

// ---------------------------------------------------------------------------
// Exports

TEST_F(IoStateTest, IoAndWorkStateExportsEndToEnd) {
  const int32_t refs = qvsim::refs(Device());
  QVNET_IO_STATE entries[4];
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_QueryIOControlState(login_, QVNET_IO_ALARM_OUT, entries, sizeof entries, &retLen, kWait));
  EXPECT_EQ(retLen, 4u);
  EXPECT_EQ(entries[0].wState, 1);
  const QVNET_IO_STATE off = {0, 0};
  ASSERT_TRUE(QVNET_IOControl(login_, QVNET_IO_ALARM_OUT, &off, sizeof off));
  ASSERT_TRUE(QVNET_QueryIOControlState(login_, QVNET_IO_ALARM_OUT, entries, sizeof entries, &retLen, kWait));
  EXPECT_EQ(entries[0].wState, 0) << "the device took the new state";
  EXPECT_FALSE(QVNET_QueryIOControlState(login_, QVNET_IO_ALARM_CONTROL, entries, sizeof entries, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);

  QVNET_IO_STATE_EX ex = {2, QVNET_IO_EX_STATE_ON, {}};
  ASSERT_TRUE(QVNET_IOControl(login_, QVNET_IO_ALARM_OUT_EX, &ex, sizeof ex));
  QVNET_IO_STATE_EX read[4];
  ASSERT_TRUE(QVNET_QueryIOControlState(login_, QVNET_IO_ALARM_OUT_EX, read, sizeof read, &retLen, kWait));
  EXPECT_EQ(read[2].wState, QVNET_IO_EX_STATE_ON);
  EXPECT_EQ(read[1].wState, QVNET_IO_EX_STATE_OFF);
  qvsim::set_io_states(device_, qvsim::kSimKindIoOut, Bytes{1}, 0, false);
  EXPECT_FALSE(QVNET_IOControl(login_, QVNET_IO_ALARM_OUT_EX, &ex, sizeof ex));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);

  QVNET_DEV_WORK_STATE state;
  ASSERT_TRUE(QVNET_GetDEVWorkState(login_, &state, kWait));
  EXPECT_EQ(state.struDiskState[0].dwVolume, 500000u);
  qvsim::put_sysinfo(device_, 2, Bytes(150, 0));
  EXPECT_FALSE(QVNET_GetDEVWorkState(login_, &state, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);
  EXPECT_EQ(qvsim::refs(Device()), refs);
}

}  // namespace
}  // namespace cfgtest
