// Alarm listening through the public API: the device's alarm channel, every engine
// kind at, below and above its length, the group tables of large devices and the
// text kinds, each arriving (or not) as a host message.
#include <algorithm>

#include "alarm/alarm_deal.h"
#include "alarm_fixture.h"

namespace alarmtest {
namespace {

constexpr int32_t kSentinelKind = 120;  // message 0x2117, no data

Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 7 + 1);
  return b;
}

Bytes MaskBytes(uint32_t mask, int n) {
  Bytes b(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) b[static_cast<size_t>(i)] = (mask >> i) & 1u;
  return b;
}

class AlarmListenTest : public AlarmTest {
 protected:
  // Raises the report and a sentinel after it on the device; the messages the
  // report produced (the sentinel's excluded).
  std::vector<Message> Raise(qvsim::DeviceId id, const qvsim::AlarmReport& report) {
    Messages().Take();
    qvsim::raise_alarm(id, report);
    qvsim::raise_alarm(id, kSentinelKind, {});
    EXPECT_TRUE(Messages().WaitUntil([](const Message& m) { return m.command == QVNET_MSG_ALARM_2117; }));
    std::vector<Message> got = Messages().Take();
    while (!got.empty() && got.back().command == QVNET_MSG_ALARM_2117) got.pop_back();
    return got;
  }
  std::vector<Message> Raise(int32_t kind, const Bytes& data, uint8_t group = 0, qvsim::DeviceId id = 0) {
    qvsim::AlarmReport r;
    r.kind = kind;
    r.data = data;
    r.group = group;
    return Raise(id != 0 ? id : device, r);
  }
};

TEST_F(AlarmListenTest, StartOpensOneChannelAndKeepsTheFirstMode) {
  ASSERT_TRUE(QVNET_StartListen(login));
  ASSERT_TRUE(QVNET_StartListenEx(login));
  ASSERT_TRUE(QVNET_StartListen(login));
  auto opens = qvsim::alarm_opens(device);
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_TRUE(opens[0].has_callback);
  EXPECT_EQ(opens[0].mode, 0u);
  EXPECT_EQ(opens[0].parameter, 0u);
  EXPECT_EQ(qvsim::open_channels(device, chan_alarm), 1);

  // Subscribing the alarm information reopens the channel in mode 1 with the value.
  ASSERT_TRUE(QVNET_IVA_SubcribleAlarmInfo(login, 7));
  opens = qvsim::alarm_opens(device);
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[1].mode, 1u);
  EXPECT_EQ(opens[1].parameter, 7u);
  EXPECT_EQ(qvsim::open_channels(device, chan_alarm), 1);

  ASSERT_TRUE(QVNET_StopListen(login));
  EXPECT_EQ(qvsim::open_channels(device, chan_alarm), 0);
  // A device no longer listened to: TRUE, with the code recorded.
  EXPECT_TRUE(QVNET_StopListen(login));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  ASSERT_TRUE(QVNET_StartListenEx(login));
  EXPECT_EQ(qvsim::alarm_opens(device).back().mode, 1u);
  EXPECT_EQ(qvsim::alarm_opens(device).back().parameter, 0u);
}

TEST_F(AlarmListenTest, BadLoginsAndRefusedChannels) {
  const QVNET_HANDLE bogus = login + 8;
  EXPECT_FALSE(QVNET_StartListen(bogus));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_FALSE(QVNET_StopListen(bogus));
  EXPECT_FALSE(QVNET_IVA_SubcribleAlarmInfo(bogus, 1));

  qvsim::Fault refuse;
  refuse.refuse_open = true;
  qvsim::set_fault(device, chan_alarm, refuse);
  EXPECT_FALSE(QVNET_StartListen(login));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  qvsim::clear_faults(device);
  EXPECT_TRUE(QVNET_StartListen(login));

  // A close that fails still forgets the channel.
  qvsim::Fault closeFails;
  closeFails.close_fails = true;
  qvsim::set_fault(device, chan_alarm, closeFails);
  ASSERT_TRUE(QVNET_StopListen(login));
  ASSERT_TRUE(QVNET_StartListen(login));
  ASSERT_TRUE(QVNET_StopListen(login));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_CLOSE_CHANNEL);
  EXPECT_EQ(GetManager().m_pAlarmDeal->GetListenCount(), 0u);
}

TEST_F(AlarmListenTest, MessagesCarryTheDeviceAndReachTheHost) {
  ASSERT_TRUE(QVNET_StartListen(login));
  auto got = Raise(1, Le32(0x01020304));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].login, login);
  EXPECT_EQ(got[0].ip, "127.0.0.1");
  EXPECT_EQ(got[0].port, 5050);
  EXPECT_EQ(got[0].user, 0x7A11u);
  // Logout closes the channel; nothing of the device arrives afterwards.
  ASSERT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(qvsim::open_channels(device, chan_alarm), 0);
  login = 0;
}

struct KindCase {
  const char* name;
  int32_t kind;
  Bytes data;
  int32_t command;  // -1: dropped
  Bytes expect;     // the data the host gets (when delivered)
  bool nullData = false;
};

TEST_F(AlarmListenTest, EveryEngineKindAtBelowAndAboveItsLength) {
  ASSERT_TRUE(QVNET_StartListen(login));
  Bytes list16 = Le32(2);
  {
    Bytes entries = Pattern(16);
    list16.insert(list16.end(), entries.begin(), entries.end());
    list16.resize(164, 0);
  }
  Bytes list25 = Le32(20);
  {
    Bytes entries = Pattern(200);
    list25.insert(list25.end(), entries.begin(), entries.begin() + 160);
  }
  Bytes list0 = Le32(0);
  list0.resize(164, 0);
  const std::vector<KindCase> cases = {
      {"kind 0 exact", 0, Pattern(104), QVNET_MSG_ALARM_1100, Pattern(104)},
      {"kind 0 short", 0, Pattern(103), -1, {}},
      {"kind 0 long", 0, Pattern(105), -1, {}},
      {"kind 1 exact", 1, Pattern(4), QVNET_MSG_ALARM_1103, Pattern(4)},
      {"kind 1 short", 1, Pattern(3), -1, {}},
      {"kind 1 long", 1, Pattern(5), -1, {}},
      {"kind 2 widened", 2, {7}, QVNET_MSG_ALARM_1102, Le32(7)},
      {"kind 2 empty", 2, {}, -1, {}},
      {"kind 2 long", 2, {7, 0}, -1, {}},
      {"kind 3 exact", 3, Pattern(16), QVNET_MSG_ALARM_1101, Pattern(16)},
      {"kind 3 short", 3, Pattern(15), -1, {}},
      {"kind 3 long", 3, Pattern(17), -1, {}},
      {"kind 4 mask", 4, {0x05, 0x00}, QVNET_MSG_ALARM_1104, MaskBytes(5, 16)},
      {"kind 4 high bit", 4, {0x00, 0x80}, QVNET_MSG_ALARM_1104, MaskBytes(0x8000, 16)},
      {"kind 4 short", 4, {5}, -1, {}},
      {"kind 4 long", 4, {5, 0, 0}, -1, {}},
      {"kind 5 exact", 5, Pattern(16), QVNET_MSG_ALARM_1105, Pattern(16)},
      {"kind 5 short", 5, Pattern(15), -1, {}},
      {"kind 101 inputs", 101, Le32(0x8001), QVNET_MSG_ALARM_INPUT, MaskBytes(0x8001, 16)},
      {"kind 101 short", 101, Pattern(3), -1, {}},
      {"kind 101 long", 101, Pattern(5), -1, {}},
      {"kind 102", 102, Le32(2), QVNET_MSG_ALARM_2102, MaskBytes(2, 16)},
      {"kind 103", 103, Le32(4), QVNET_MSG_ALARM_2103, MaskBytes(4, 16)},
      {"kind 104", 104, Le32(8), QVNET_MSG_ALARM_2104, MaskBytes(8, 16)},
      {"kind 105", 105, Le32(0x10001), QVNET_MSG_ALARM_2105, MaskBytes(1, 16)},
      {"kind 106 set", 106, Le32(1), QVNET_MSG_ALARM_2106, {1}},
      {"kind 106 clear", 106, Le32(2), QVNET_MSG_ALARM_2106, {0}},
      {"kind 107", 107, Le32(0x80000001u), QVNET_MSG_ALARM_2107, MaskBytes(0x80000001u, 32)},
      {"kind 107 short", 107, Pattern(3), -1, {}},
      {"kind 110", 110, Le32(3), QVNET_MSG_ALARM_210A, MaskBytes(3, 16)},
      {"kind 111", 111, Le32(3), QVNET_MSG_ALARM_210B, MaskBytes(3, 16)},
      {"kind 112", 112, Le32(3), QVNET_MSG_ALARM_210C, MaskBytes(3, 16)},
      {"kind 112 long", 112, Pattern(5), -1, {}},
      {"kind 115", 115, Le32(9), QVNET_MSG_ALARM_2111, MaskBytes(9, 16)},
      {"kind 116", 116, Le32(9), QVNET_MSG_ALARM_2112, MaskBytes(9, 16)},
      {"kind 119", 119, {}, QVNET_MSG_ALARM_2118, {}, true},
      {"kind 256 two entries", 256, Pattern(16), QVNET_MSG_ALARM_210E, list16},
      {"kind 256 no entries", 256, {}, QVNET_MSG_ALARM_210E, list0},
      {"kind 256 capped at 20", 256, Pattern(200), QVNET_MSG_ALARM_210E, list25},
      {"kind 256 not whole entries", 256, Pattern(12), -1, {}},
      {"kind 260 short", 260, Pattern(299), -1, {}},
      {"kind 260", 260, Pattern(300), QVNET_MSG_IVA_ALARM, Pattern(300)},
      {"kind 260 long", 260, Pattern(301), QVNET_MSG_IVA_ALARM, Pattern(301)},
      {"kind 261", 261, Pattern(16), QVNET_MSG_ALARM_2113, {Pattern(16)[15]}},
      {"kind 261 short", 261, Pattern(15), -1, {}},
      {"kind 262 short", 262, Pattern(839), -1, {}},
      {"kind 262", 262, Pattern(840), QVNET_MSG_IVA_STAFFCOUNT_ALARM, Pattern(840)},
      {"kind 263 short", 263, Pattern(391), -1, {}},
      {"kind 263", 263, Pattern(392), QVNET_MSG_IVA_PLATEID_ALARM, Pattern(392)},
      {"kind 6 unknown", 6, Le32(1), -1, {}},
      {"kind 100 unknown", 100, Le32(1), -1, {}},
      {"kind 108 unknown", 108, Le32(1), -1, {}},
      {"kind 109 unknown", 109, Le32(1), -1, {}},
      {"kind 121 unknown", 121, Le32(1), -1, {}},
      {"kind 264 unknown", 264, Pattern(400), -1, {}},
      {"kind -1 unknown", -1, Le32(1), -1, {}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = Raise(c.kind, c.data);
    if (c.command < 0) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, c.command);
    EXPECT_EQ(got[0].data, c.expect);
    EXPECT_EQ(got[0].nullData, c.nullData);
  }
}

TEST_F(AlarmListenTest, KindsWithoutDataAreDroppedWhenTheyNeedSome) {
  ASSERT_TRUE(QVNET_StartListen(login));
  for (int32_t kind : {0, 1, 3, 5, 101, 260, 261}) {
    SCOPED_TRACE(kind);
    qvsim::AlarmReport r;
    r.kind = kind;
    r.null_data = true;
    r.length = kind == 0 ? 104 : kind == 260 ? 300 : kind == 261 ? 16 : kind == 101 ? 4 : kind == 1 ? 4 : 16;
    EXPECT_TRUE(Raise(device, r).empty());
  }
}

TEST_F(AlarmListenTest, GroupTablesOfLargeDevices) {
  for (int32_t channels : {32, 64}) {
    SCOPED_TRACE(channels);
    const qvsim::DeviceId big = AddDevice(channels, channels, static_cast<uint16_t>(6000 + channels));
    const QVNET_HANDLE bigLogin = Login(big);
    ASSERT_NE(bigLogin, 0);
    ASSERT_TRUE(QVNET_StartListen(bigLogin));

    // Group 0: bit 0 and bit 31.
    auto got = Raise(102, Le32(0x80000001u), 0, big);
    ASSERT_EQ(got.size(), 1u);
    Bytes expect(static_cast<size_t>(channels), 0);
    expect[0] = expect[31] = 1;
    EXPECT_EQ(got[0].command, QVNET_MSG_ALARM_2102);
    EXPECT_EQ(got[0].data, expect);

    // Group 1 keeps what group 0 reported.
    got = Raise(102, Le32(0x3), 1, big);
    ASSERT_EQ(got.size(), 1u);
    if (channels > 32) expect[32] = expect[33] = 1;
    EXPECT_EQ(got[0].data, expect);

    // Another kind has a table of its own; inputs count by the alarm inputs.
    got = Raise(101, Le32(0x4), 0, big);
    ASSERT_EQ(got.size(), 1u);
    Bytes inputs(static_cast<size_t>(channels), 0);
    inputs[2] = 1;
    EXPECT_EQ(got[0].command, QVNET_MSG_ALARM_INPUT);
    EXPECT_EQ(got[0].data, inputs);

    // Group 32 is the table's last word; 33 and above are dropped.
    EXPECT_EQ(Raise(102, Le32(1), 32, big).size(), 1u);
    EXPECT_TRUE(Raise(102, Le32(1), 33, big).empty());
    EXPECT_TRUE(Raise(103, Le32(1), 200, big).empty());
    ASSERT_TRUE(QVNET_Logout(bigLogin));
  }
}

struct TextCase {
  const char* name;
  int32_t kind;
  std::string text;
  int32_t command;  // -1: dropped
  std::function<void(const Message&)> check;
};

TEST_F(AlarmListenTest, TextKinds) {
  ASSERT_TRUE(QVNET_StartListen(login));
  std::string manyItems;
  for (int i = 1; i <= 40; ++i) manyItems += (i > 1 ? "&&" : "") + std::to_string(i) + "::Audio-Low";
  std::string manyChannels;
  for (int i = 1; i <= 20; ++i) manyChannels += "Channel:" + std::to_string(i) + "\r\n";
  manyChannels += "\r\n";
  const std::vector<TextCase> cases = {
      {"decoder ability", 113, "DecoderAbility:5\r\n\r\n", QVNET_MSG_DECODER_ABILITY,
       [](const Message& m) { EXPECT_EQ(m.data, Bytes{5}); }},
      {"decoder ability on the last line is cut", 113, "DecoderAbility:5\r\n", QVNET_MSG_DECODER_ABILITY,
       [](const Message& m) { EXPECT_EQ(m.data, Bytes{0}); }},
      {"decoder ability too short", 113, "D:", QVNET_MSG_DECODER_ABILITY,
       [](const Message& m) { EXPECT_EQ(m.data, Bytes{0}); }},
      {"fibre states", 114, "FiberState:1\r\nFiberState:0\r\nFiberState:3\r\n", QVNET_MSG_FIBER_STATE,
       [](const Message& m) {
         ASSERT_EQ(m.data.size(), 260u);
         EXPECT_EQ(U32(m.data, 0), 3u);
         EXPECT_EQ(m.data[4], 1);
         EXPECT_EQ(m.data[5], 0);
         EXPECT_EQ(m.data[6], 3);
       }},
      {"fibre state without its line end", 114, "FiberState:1", QVNET_MSG_FIBER_STATE,
       [](const Message& m) { EXPECT_EQ(U32(m.data, 0), 0u); }},
      {"DSP state", 117, "DSPState:1\r\nErrorID:2&5\r\nDecodeChannel:1&3\r\n", QVNET_MSG_DSP_STATE,
       [](const Message& m) {
         ASSERT_EQ(m.data.size(), 40u);
         EXPECT_EQ(U32(m.data, 0), 1u);
         EXPECT_EQ(U32(m.data, 4), 0x24u);
         EXPECT_EQ(U32(m.data, 8), 0x5u);
       }},
      {"DSP state 0 keeps the masks", 117, "DSPState:0\r\nErrorID:2&5\r\nDecodeChannel:1&3\r\n",
       QVNET_MSG_DSP_STATE,
       [](const Message& m) {
         EXPECT_EQ(U32(m.data, 0), 0u);
         EXPECT_EQ(U32(m.data, 4), 0u);
         EXPECT_EQ(U32(m.data, 8), 0u);
       }},
      {"DSP odd numbers", 117, "DSPState:2\r\nErrorID:-1&33\r\nDecodeChannel:0&-3&40\r\n", QVNET_MSG_DSP_STATE,
       [](const Message& m) {
         EXPECT_EQ(U32(m.data, 4), (1u << 31) | (1u << 1));
         EXPECT_EQ(U32(m.data, 8), (1u << 28) | (1u << 7));
       }},
      {"channel list", 118, "Channel:3\r\nChannel:5\r\n\r\n", QVNET_MSG_CHANNEL_LIST,
       [](const Message& m) {
         ASSERT_EQ(m.data.size(), 32u);
         EXPECT_EQ(U32(m.data, 0), 3u);
         EXPECT_EQ(U32(m.data, 4), 0u);
         EXPECT_EQ(U32(m.data, 16), 5u);
       }},
      {"channel list without channels", 118, "Other:1\r\n\r\n", QVNET_MSG_CHANNEL_LIST,
       [](const Message& m) {
         EXPECT_TRUE(m.nullData);
         EXPECT_TRUE(m.data.empty());
       }},
      {"channel list capped at the channel count", 118, manyChannels, QVNET_MSG_CHANNEL_LIST,
       [](const Message& m) {
         ASSERT_EQ(m.data.size(), 16u * 16u);
         EXPECT_EQ(U32(m.data, 15 * 16), 16u);
       }},
      {"audio alarms", 354, "1::Audio-High&&2::Other", QVNET_MSG_AUDIO_ALARM,
       [](const Message& m) {
         ASSERT_EQ(m.data.size(), 8580u);
         EXPECT_EQ(U32(m.data, 0), 2u);
         EXPECT_EQ(U32(m.data, 4), 1u);
         EXPECT_EQ(U32(m.data, 8), 1u);
         EXPECT_EQ(U32(m.data, 4 + 268), 2u);
         EXPECT_EQ(U32(m.data, 8 + 268), 0u);
       }},
      {"audio alarm ignoring case, without a level", 354, "7::audio-high&&9", QVNET_MSG_AUDIO_ALARM,
       [](const Message& m) {
         EXPECT_EQ(U32(m.data, 8), 1u);
         EXPECT_EQ(U32(m.data, 4 + 268), 9u);
         EXPECT_EQ(U32(m.data, 8 + 268), 0u);
       }},
      {"audio alarms capped at 32", 354, manyItems, QVNET_MSG_AUDIO_ALARM,
       [](const Message& m) {
         EXPECT_EQ(U32(m.data, 0), 32u);
         EXPECT_EQ(U32(m.data, 4 + 31 * 268), 32u);
       }},
      {"audio alarms empty", 354, "", -1, nullptr},
      {"audio alarms with an empty item", 354, "1::Audio-High&&", -1, nullptr},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = Raise(c.kind, TextBytes(c.text));
    if (c.command < 0) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, c.command);
    if (c.check) c.check(got[0]);
  }
}

TEST_F(AlarmListenTest, ReportsFromSeveralDevicesStayApart) {
  const qvsim::DeviceId other = AddDevice(16, 16, 5070);
  const QVNET_HANDLE otherLogin = Login(other);
  ASSERT_NE(otherLogin, 0);
  ASSERT_TRUE(QVNET_StartListen(login));
  ASSERT_TRUE(QVNET_StartListen(otherLogin));
  qvsim::AlarmReport r;
  r.kind = 1;
  r.data = Le32(1);
  qvsim::raise_alarm(device, r, 50);
  r.data = Le32(2);
  qvsim::raise_alarm(other, r, 50);
  auto got = Messages().WaitFor(100);
  ASSERT_EQ(got.size(), 100u);
  for (const Message& m : got) {
    ASSERT_EQ(m.command, QVNET_MSG_ALARM_1103);
    EXPECT_EQ(U32(m.data, 0), m.login == login ? 1u : 2u);
    EXPECT_EQ(m.port, m.login == login ? 5050 : 5070);
  }
  ASSERT_TRUE(QVNET_Logout(otherLogin));
}

}  // namespace
}  // namespace alarmtest
