// Commands 57 to 63 (alarm inputs, motion regions, channel and device alarms)
// against the stand-in, on current (protocol 3, large blocks) and legacy (protocol 2,
// blocks 6 and 7) devices: the gate, the current form's reads and read-modify-write
// sets with their event-handler records, the fill limits and the handler mapping, the
// legacy forms, the motion grid, the device-wide alarms, and a round-trip property.
#include <algorithm>
#include <cstring>
#include <random>

#include "config/alarm_handler.h"
#include "config/record_kit.h"
#include "control/dev_config_ex.h"
#include "control/dev_config_ex_alarm.h"
#include "qvdvr/qvdvr_alarm_cfg_ex_sim.h"
#include "qvdvr/qvdvr_alarm_cfg_sim.h"
#include "qvdvr/qvdvr_sim_state.h"
#include "records_fixture.h"

namespace cfgtest {
namespace {

constexpr uint32_t kCfg = qvsim::kSimKindConfig;
constexpr uint32_t kIoIn = qvsim::kSimKindIoIn;

// Offsets are in bytes, so word w of a handler block is at w * 4. Words are stored low byte first,
// which the checks on word 88 rely on when they name its single bytes.
uint32_t U32(const Bytes& b, size_t at) { return reckit::GetU32(b.data() + at); }
void PutU32(Bytes& b, size_t at, uint32_t v) { reckit::PutU32(b.data() + at, v); }

// Where the parts of codes 57 to 61 lie. `size` and `entry` are the byte lengths of one caller
// record and one device entry, `recHandler` and `entryHandler` are where the handler starts in
// each, `block` is the configuration type, and `kind` is the upper half of the index of an
// event-handler record.
struct CodeInfo {
  uint32_t code;
  uint32_t size;
  bool inputs;  // counted by alarm inputs
  uint32_t block;
  uint32_t entry;
  uint32_t recHandler;
  uint32_t entryHandler;
  uint32_t kind;
};
// The rows must stay in code order from 57 on, because Info() finds them by position. The numbers
// check each other: a record ends with its 956-byte handler (1180 + 956 = 2136, 2208 + 956 = 3164)
// and an entry with its 376-byte one (8 + 376 = 384, 136 + 376 = 512, 4 + 376 = 380).
const CodeInfo kCodes[] = {
    {57, 2136, true, 243, 384, 1180, 8, 2},  {58, 2136, true, 244, 384, 1180, 8, 3},
    {59, 3164, false, 246, 512, 2208, 136, 4}, {60, 2136, false, 248, 380, 1180, 4, 6},
    {61, 2136, false, 247, 384, 1180, 8, 5},
};
// There is no range check: codes 62 and 63 would index past the five rows, so callers must handle
// them before they get here.
const CodeInfo& Info(uint32_t code) { return kCodes[code - 57]; }

// The fixture for the device tests. Dev() makes and seeds a device, Get() and Set() go through the
// exported calls, and the static helpers pick out what the device received. A test usually changes
// a block on the device, clears the records, makes one call and then checks both the result and
// the traffic.
class AlarmEx : public RecordsTest {
 protected:
  // A device for these commands, logged in and seeded.
  LoginHandle Dev(int32_t channels, int32_t inputs, int32_t outputs, uint32_t version, qvsim::DeviceId* id) {
    // The port moves on with each device, so a test can hold several devices at once, as the
    // version loops and the current/legacy pairs do.
    const LoginHandle login =
        AddDevice(qvsim::sim_alarm_ex_device(static_cast<uint16_t>(5080 + next_++), channels, inputs, outputs, version),
                  id);
    qvsim::seed_device_config(*id);
    qvsim::seed_device_state(*id);
    // Clearing comes last so that login and seeding traffic is not counted; the tests that expect
    // no request at all depend on it.
    qvsim::clear_records(*id);
    return login;
  }

  // Direct access to the members behind the exports, for calling them without the checks the
  // dispatch makes first.
  CDevConfigEx& Ex() { return *GetManager().m_pDevConfigEx; }

  // Reads a code through the public export: the result, the records in out.
  bool Get(LoginHandle login, uint32_t code, int32_t channel, uint32_t records, Bytes* out, uint32_t* ret = nullptr) {
    // Codes 62 and 63 have one record of fixed size, so `records` is ignored for them: 6408 is
    // three parts of 2136 bytes, and 960 is 4 bytes plus the 956-byte handler. The buffer starts
    // as 0xCC, so zeros found in it afterwards were written by the call.
    const uint32_t size = code == 62 ? 6408 : code == 63 ? 960 : Info(code).size * records;
    out->assign(size, 0xCC);
    uint32_t length = 0;
    const bool ok = QVNET_GetDevConfig(login, code, channel, out->data(), size, &length, kWait) != 0;
    // The length is handed back on failure too; it starts at 0 before the call.
    if (ret != nullptr) *ret = length;
    return ok;
  }
  // The size passed is that of the vector, so the caller has to match it to the channel: one
  // record for a given index, one per input or channel for -1.
  bool Set(LoginHandle login, uint32_t code, int32_t channel, const Bytes& in) {
    return QVNET_SetDevConfig(login, code, channel, in.data(), static_cast<uint32_t>(in.size()), kWait) != 0;
  }

  // The setups of every type of a kind a device received, in order.
  static std::vector<qvsim::SetupRecord> SetupsOf(qvsim::DeviceId id, uint32_t kind) {
    std::vector<qvsim::SetupRecord> out;
    for (const qvsim::SetupRecord& s : qvsim::setups(id))
      if (s.kind == kind) out.push_back(s);
    return out;
  }
  // A negative type matches every type of the kind; the default lets a test ask for all requests
  // of that kind.
  static std::vector<qvsim::RequestRecord> QueriesOf(qvsim::DeviceId id, uint32_t kind, int32_t type = -1) {
    std::vector<qvsim::RequestRecord> out;
    for (const qvsim::RequestRecord& r : qvsim::requests(id))
      if (r.kind == kind && (type < 0 || r.type == static_cast<uint32_t>(type))) out.push_back(r);
    return out;
  }
  // The pointer aims into the caller's vector, so it is valid only until that vector is
  // reallocated. Get() refills its output with assign(), so take the pointer again after each
  // read. The code must be 57 to 61.
  static QVNET_ALARM_HANDLER_EX* Handler(Bytes& records, uint32_t code, uint32_t i) {
    return reinterpret_cast<QVNET_ALARM_HANDLER_EX*>(records.data() + i * Info(code).size + Info(code).recHandler);
  }

  int next_ = 0;
};

// ---- the handler mapping ---------------------------------------------------------

TEST(AlarmExConvert, HandlerBlockWordsMapOntoTheRecord) {
  Bytes block(376, 0);
  for (uint32_t w = 0; w < 94; ++w) PutU32(block, w * 4, 0);
  // The actions do not lie in bit order. The `enable` list further down gives the word for each
  // bit: bit 0 is word 77, bit 1 word 70, and bit 12 word 91. Any value other than zero counts as
  // on, so 1 and 7 together give the mask 0x1001.
  PutU32(block, 77 * 4, 1);  // action 0
  PutU32(block, 91 * 4, 7);  // action 12, not 1 but on
  PutU32(block, 0, 0xFFFFFFFFu);
  PutU32(block, 16, 0x00100003u);  // outputs: bit 20 beyond the fill
  PutU32(block, 20, 0x11);
  // Pair p takes words 6 + 2p and 7 + 2p, so 32 pairs fill words 6 to 69, right before the first
  // action word. The record receives the first 16 only: pair 15 reads 115 and pair 16 reads 0
  // although the block holds 116.
  for (uint32_t p = 0; p < 32; ++p) PutU32(block, (6 + 2 * p) * 4, 100 + p);
  PutU32(block, 85 * 4, 0x85);
  PutU32(block, 86 * 4, 0x1234);  // switch 1: low byte
  PutU32(block, 88 * 4, 0xDDCCBBAAu);
  PutU32(block, 89 * 4, 0x89);  // not exchanged
  QVNET_ALARM_HANDLER_EX h{};
  // Fill{6, 16} limits the channel flags to 6 and the output flags to 16. Word 0 is all ones yet
  // gives six flags, and bit 20 of the output mask is dropped.
  ASSERT_TRUE(alarmex::DecodeHandler(block.data(), block.size(), 243, alarmex::Fill{6, 16}, &h));
  EXPECT_EQ(h.dwSupportedActions, 0x1FFFu);
  EXPECT_EQ(h.dwActions, 0x1001u);
  for (uint32_t j = 0; j < 32; ++j) EXPECT_EQ(h.byChannels1[j], j < 6 ? 1 : 0) << j;
  EXPECT_EQ(h.byOutputs1[0], 1);
  EXPECT_EQ(h.byOutputs1[1], 1);
  for (uint32_t j = 2; j < 32; ++j) EXPECT_EQ(h.byOutputs1[j], 0) << j;
  EXPECT_EQ(h.dwValue1, 0x11u);
  EXPECT_EQ(h.stPairs[15].dwFirst, 115u);
  EXPECT_EQ(h.stPairs[16].dwFirst, 0u);
  EXPECT_EQ(h.dwValue3, 0x85u);
  EXPECT_EQ(h.bySwitch1, 0x34);
  EXPECT_EQ(h.bySwitch2, 0xAA);
  EXPECT_EQ(h.bySwitch3, 0xBB);
  for (uint8_t b : h.reserved) ASSERT_EQ(b, 0);

  // A set of that mask writes exactly the two enable words; switches 2 and 3 go into
  // bytes 0 and 1 of word 88 only.
  Bytes out = block;
  h.dwActions = 0x1001;
  h.bySwitch2 = 1;
  h.bySwitch3 = 2;
  ASSERT_TRUE(alarmex::EncodeHandler(h, alarmex::Fill{6, 16}, out.data(), out.size()));
  // The word of action b is at position b. Encoding writes plain 0 or 1, so word 91, which held 7,
  // becomes 1.
  const uint32_t enable[] = {77, 70, 74, 76, 71, 75, 73, 80, 78, 79, 72, 90, 91};
  for (uint32_t b = 0; b < 13; ++b) EXPECT_EQ(U32(out, enable[b] * 4), b == 0 || b == 12 ? 1u : 0u) << b;
  // The low two bytes become switch 2 (0x01) and switch 3 (0x02); the upper bytes 0xDDCC belong to
  // the device and stay.
  EXPECT_EQ(U32(out, 88 * 4), 0xDDCC0201u);
  EXPECT_EQ(U32(out, 0), 0x3Fu);          // channels beyond 6 cleared
  EXPECT_EQ(U32(out, 89 * 4), 0x89u);     // kept
  EXPECT_EQ(U32(out, (6 + 2 * 20) * 4), 120u);  // pair 20 kept
}

// The 956-byte handler and command 7's 420-byte handler read one block into the same
// fields: they share one mapping. Fields of the one against the other (offsets, bytes).
struct SameField {
  // One field in both structures: its offset in each and the number of bytes to compare. The width
  // is that of the shorter side, so byOutputs1 is compared over 16 of its 32 flags and stPairs
  // over 16 of its 32 pairs.
  size_t ex;
  size_t old;
  size_t width;
};
#define SAME(ex, old, width) {offsetof(QVNET_ALARM_HANDLER_EX, ex), offsetof(QVNET_ALARM_HANDLER, old), width}
const SameField kSameFields[] = {
    SAME(dwSupportedActions, dwSupportedActions, 4), SAME(dwActions, dwActions, 4),
    SAME(byOutputs1, byMask16A, 16),  SAME(dwValue1, dwWordB, 4),   SAME(byChannels1, byMask32A, 32),
    SAME(dwValue2, dwWordA, 4),       SAME(byChannels2, byMask32C, 32), SAME(byChannels3, byMask32B, 32),
    SAME(stPairs, stPairs, 16 * 8),   SAME(dwValue3, dwWordD, 4),   SAME(byOutputs2, byMask16B, 16),
    SAME(bySwitch1, byByteC, 1),      SAME(bySwitch2, byByteD, 1),  SAME(bySwitch3, byByteE, 1),
    SAME(bySwitch4, byByteA, 1),      SAME(dwValue4, dwWordC, 4),   SAME(bySwitch5, byByteB, 1),
};
#undef SAME

TEST(AlarmExConvert, BothHandlersReadTheSameWords) {
  std::mt19937 rng(77);
  Bytes block(376);
  // The seed is fixed, so a failing round repeats. Random words make two fields that were swapped
  // differ, which a block of zeros would hide.
  for (int round = 0; round < 20; ++round) {
    for (uint8_t& b : block) b = static_cast<uint8_t>(rng());
    QVNET_ALARM_HANDLER old{};
    alarmh::DecodeHandler(block.data(), alarmh::Layout::kLarge, alarmh::Kind{243, 32, true}, &old);
    QVNET_ALARM_HANDLER_EX h;
    // The output starts as 0xEE, so the checks on pairs 16 to 31 and on the reserved bytes pass
    // only if the decoder clears them itself.
    std::memset(&h, 0xEE, sizeof h);
    // With the fill at 32 for both channels and outputs nothing is cut off, so a difference from
    // the other handler can only come from the mapping.
    ASSERT_TRUE(alarmex::DecodeHandler(block.data(), block.size(), 243, alarmex::Fill{32, 32}, &h));
    for (const SameField& f : kSameFields)
      EXPECT_EQ(0, std::memcmp(reinterpret_cast<const uint8_t*>(&h) + f.ex,
                               reinterpret_cast<const uint8_t*>(&old) + f.old, f.width))
          << "handler byte " << f.ex;
    // Outputs 16 to 31 come from the same mask word, pairs 16 to 31 not at all.
    for (uint32_t j = 16; j < 32; ++j) EXPECT_EQ(h.byOutputs1[j], (U32(block, 16) >> j) & 1) << j;
    for (uint32_t p = 16; p < 32; ++p) EXPECT_EQ(h.stPairs[p].dwFirst | h.stPairs[p].dwSecond, 0u);
    for (uint8_t b : h.reserved) ASSERT_EQ(b, 0);
  }
}

TEST(AlarmExConvert, ShortEntriesAndGridWordsAreRefusedOrClamped) {
  const alarmex::Member& m = *alarmex::FindMember(59);
  Bytes entry(512, 0xFF), record(3164, 0);
  // One byte less than the 512-byte entry of code 59 is enough for a refusal.
  EXPECT_FALSE(alarmex::DecodeEntry(m, entry.data(), 511, alarmex::Fill{32, 32}, nullptr, record.data(), record.size()));
  // Read as words, the reply is 1, 65535, 0xFFFFFFFF, 0. Word 0 must be 1 for the size to count;
  // the rows are then cut to the limit passed in (18) and the columns to 32. With 15 bytes the
  // reply is too short to be used at all, so the result is the default of 12 by 16 and not a
  // clamped size.
  const uint8_t reply[16] = {1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  const alarmex::Grid g = alarmex::GridOfReply(0, reply, 16, 18);
  EXPECT_EQ(g.rows, 18u);
  EXPECT_EQ(g.columns, 32u);
  const alarmex::Grid d = alarmex::GridOfReply(0, reply, 15, 32);
  EXPECT_EQ(d.rows, 12u);
  EXPECT_EQ(d.columns, 16u);
}

TEST_F(AlarmEx, StandInHoldsTheLegacyBlocksOnLegacyDevicesOnly) {
  qvsim::DeviceId current = 0, legacy = 0;
  // Channels, inputs and outputs have different counts, so a block's length shows what it is sized
  // by: blocks 7 and 243 hold five entries, one per input, and blocks 6, 246 and 248 hold six, one
  // per channel. Blocks 251 and 252 hold a single entry.
  Dev(6, 5, 4, 3, &current);
  Dev(6, 5, 4, 2, &legacy);
  Bytes b;
  EXPECT_FALSE(qvsim::get_block(current, kCfg, 6, 0, &b));
  EXPECT_FALSE(qvsim::get_block(current, kCfg, 7, 0, &b));
  ASSERT_TRUE(qvsim::get_block(legacy, kCfg, 7, 0, &b));
  EXPECT_EQ(b.size(), 5u * 56);
  EXPECT_EQ(b, qvsim::sim_legacy_block7(qvsim::device_config(legacy)));
  ASSERT_TRUE(qvsim::get_block(legacy, kCfg, 6, 0, &b));
  EXPECT_EQ(b.size(), 6u * 112);
  // The current device's blocks are the large entries these commands read.
  EXPECT_EQ(Block(243, 0, current).size(), 5u * 384);
  EXPECT_EQ(Block(246, 0, current).size(), 6u * 512);
  EXPECT_EQ(Block(248, 0, current).size(), 6u * 380);
  EXPECT_EQ(Block(251, 0, current).size(), 384u);
  EXPECT_EQ(Block(252, 0, current).size(), 380u);
}

// ---- the gate ----------------------------------------------------------------------

struct GateCase {
  // One device setup with one expected outcome; `works` applies to the get and the set alike.
  uint32_t code;
  bool rights;
  uint32_t version;
  int32_t inputs;
  bool works;
};
// A table of cases over the fixture.
template <typename Case>
class AlarmExCases : public AlarmEx, public ::testing::WithParamInterface<Case> {};
using AlarmExGate = AlarmExCases<GateCase>;

TEST_P(AlarmExGate, RefusedGatesSendNothing) {
  const GateCase c = GetParam();
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(4, c.inputs, 4, c.version, &id);
  if (!c.rights) {
    // Every right is granted but the one at index 71, so a refusal can only come from that one.
    Bytes rights(80, 1);
    rights[71] = 0;
    qvsim::set_attribute(id, info_user_rights, rights);
  }
  qvsim::clear_records(id);
  Bytes out;
  // Enough records for an all-channels call: one for codes 62 and 63, one per input for 57 and 58,
  // and otherwise one for each of the four channels. A device without inputs makes this 0 and the
  // buffer empty, so the check for a zeroed buffer is left out then.
  const uint32_t records = c.code >= 62 ? 1 : c.code <= 58 ? static_cast<uint32_t>(c.inputs) : 4;
  const bool got = Get(login, c.code, -1, records, &out);
  EXPECT_EQ(got, c.works);
  Bytes in(out.size(), 0);
  EXPECT_EQ(Set(login, c.code, -1, in), c.works);
  if (!c.works) {
    EXPECT_TRUE(qvsim::requests(id).empty());
    EXPECT_TRUE(qvsim::setups(id).empty());
    if (records > 0) {
      EXPECT_EQ(out, Bytes(out.size(), 0)) << "a failed get leaves the buffer zeroed";
    }
  }
}

// What the rows establish: codes 57 to 61 need the right, while 62 and 63 work without it; 57 and
// 58 need at least one input; and 58 is refused on a protocol 2 device where 57, 59, 60, 61 and 62
// work.
INSTANTIATE_TEST_SUITE_P(
    Codes, AlarmExGate,
    ::testing::Values(GateCase{57, false, 3, 4, false}, GateCase{58, false, 3, 4, false},
                      GateCase{59, false, 3, 4, false}, GateCase{60, false, 3, 4, false},
                      GateCase{61, false, 3, 4, false}, GateCase{62, false, 3, 4, true},
                      GateCase{63, false, 3, 4, true}, GateCase{58, true, 2, 4, false},
                      GateCase{57, true, 3, 0, false}, GateCase{58, true, 3, 0, false},
                      GateCase{57, true, 2, 4, true}, GateCase{59, true, 2, 4, true},
                      GateCase{60, true, 2, 4, true}, GateCase{61, true, 2, 4, true},
                      GateCase{57, true, 3, 4, true}, GateCase{62, true, 2, 4, true}));

// The sets of the channel codes need channels too: without any, nothing is sent.
TEST_F(AlarmEx, ChannelSetsWithoutChannelsSendNothing) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(0, 4, 4, 3, &id);
  for (uint32_t code : {59u, 60u, 61u}) {
    qvsim::clear_records(id);
    EXPECT_FALSE(Set(login, code, -1, Bytes(Info(code).size, 0))) << code;
    EXPECT_TRUE(qvsim::requests(id).empty()) << code;
    EXPECT_TRUE(qvsim::setups(id).empty()) << code;
  }
  // The members themselves, past the dispatch's checks.
  qvsim::clear_records(id);
  // Room for 32 of the largest records, so the buffer is long enough for the 2136-byte types as
  // well, whatever count a member might go by.
  Bytes records(32 * 3164, 0);
  EXPECT_EQ(Ex().SetMotionCfg(login, reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(records.data()), -1, kWait), -1);
  EXPECT_EQ(Ex().SetChannelAlarmCfg(login, reinterpret_cast<const QVNET_DEV_CHANNEL_ALARM_CFG*>(records.data()), -1,
                                    kWait),
            -1);
  EXPECT_EQ(Ex().SetChannelAlarmExCfg(login, reinterpret_cast<const QVNET_DEV_CHANNEL_ALARM_EX_CFG*>(records.data()),
                                      -1, kWait),
            -1);
  EXPECT_TRUE(qvsim::requests(id).empty());
  EXPECT_TRUE(qvsim::setups(id).empty());
}

// ---- current form -----------------------------------------------------------------------

TEST_F(AlarmEx, GetAllInputsReadsTheBlockAndOneEventHandlerPerInput) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(4, 4, 4, 3, &id);
  Bytes out;
  uint32_t ret = 0;
  ASSERT_TRUE(Get(login, 57, -1, 4, &out, &ret));
  EXPECT_EQ(ret, 4u * 2136);
  std::vector<uint32_t> keys;
  // An event-handler record is found by kind << 16 plus the input number counted from 1: kind 2
  // and input 0 give 0x20001.
  for (const qvsim::RequestRecord& r : QueriesOf(id, kCfg, 125)) keys.push_back(r.index);
  EXPECT_EQ(keys, (std::vector<uint32_t>{0x20001, 0x20002, 0x20003, 0x20004}));
  const Bytes block = Block(243, 0, id);
  for (uint32_t i = 0; i < 4; ++i) {
    const uint8_t* rec = out.data() + i * 2136;
    // The first two bytes of the record are swapped against the entry: record byte 1 comes from
    // word 0 and record byte 0 from word 1.
    EXPECT_EQ(rec[1], static_cast<uint8_t>(U32(block, i * 384))) << "enable is the entry's first word";
    EXPECT_EQ(rec[0], static_cast<uint8_t>(U32(block, i * 384 + 4)));
    // The device's schedule begins with a word that the caller's record does not carry, so the
    // comparison skips 4 bytes. The rest goes to record bytes 4 to 1179, right before the handler.
    const Bytes schedule = qvsim::sim_alarm_schedule(2, i);
    EXPECT_TRUE(std::equal(schedule.begin() + 4, schedule.end(), rec + 4)) << i;
    QVNET_ALARM_HANDLER_EX* h = Handler(out, 57, i);
    EXPECT_EQ(h->dwSupportedActions, 0x1FFFu);
    uint32_t mask = 0;
    alarmh::GetActionFlags(block.data() + i * 384 + 8, alarmh::Layout::kLarge, &mask);
    EXPECT_EQ(h->dwActions, mask);
    for (uint32_t p = 16; p < 32; ++p) EXPECT_EQ(h->stPairs[p].dwFirst, 0u);
    EXPECT_EQ(h->stPairs[3].dwFirst, U32(block, i * 384 + 8 + (6 + 6) * 4));
  }
}

// A block's length is checked before its entries are used: it must be a whole number of entries
// and fit the room for the read. Fewer entries than inputs is accepted when all are read, but not
// when the one asked for is missing.
TEST_F(AlarmEx, ReplyLengthsAreChecked) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(4, 4, 4, 3, &id);
  Bytes block = Block(243, 0, id);
  block.resize(4 * 384 + 10);
  qvsim::put_config(id, 243, 0, block);
  Bytes out;
  EXPECT_FALSE(Get(login, 57, -1, 4, &out));
  // Entry 1 itself is complete, but the ten stray bytes at the end still fail a read of that
  // single input.
  EXPECT_FALSE(Get(login, 57, 1, 1, &out));
  // Two entries for four inputs: records 2 and 3 hold their event handlers only.
  block.resize(2 * 384);
  qvsim::put_config(id, 243, 0, block);
  ASSERT_TRUE(Get(login, 57, -1, 4, &out));
  EXPECT_NE(Handler(out, 57, 1)->dwSupportedActions, 0u);
  // Two entries cover inputs 0 and 1. For the others the mode, enable and handler stay zero, while
  // bytes 4 to 1179 are filled, since they come from a separate record for each input.
  for (uint32_t i = 2; i < 4; ++i) {
    const uint8_t* rec = out.data() + i * 2136;
    EXPECT_EQ(rec[0], 0);
    EXPECT_EQ(rec[1], 0);
    EXPECT_TRUE(std::all_of(rec + 1180, rec + 2136, [](uint8_t b) { return b == 0; })) << i;
    EXPECT_FALSE(std::all_of(rec + 4, rec + 1180, [](uint8_t b) { return b == 0; })) << i;
  }
  EXPECT_FALSE(Get(login, 57, 2, 1, &out)) << "one input beyond the reply";
  // More entries than the 16 records the read has room for.
  qvsim::put_config(id, 243, 0, Bytes(17 * 384, 1));
  EXPECT_FALSE(Get(login, 57, -1, 4, &out));
  // A handler record of the wrong size fails the get.
  qvsim::put_config(id, 125, 0x20002, Bytes(1176, 1));
  EXPECT_FALSE(Get(login, 57, -1, 4, &out));
}

struct FillCase {
  uint32_t code;
  int32_t channels;
  int32_t outputs;
};
using AlarmExFill = AlarmExCases<FillCase>;

// Checks the fill in both directions: a get gives zero for flags beyond the device's channels and
// outputs, and a set sends no bit beyond them even when the caller turned the flags on.
TEST_P(AlarmExFill, ElementsBeyondTheCountsAreZeroAndNotSent) {
  const FillCase c = GetParam();
  const CodeInfo& info = Info(c.code);
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(c.channels, 4, c.outputs, 3, &id);
  const uint32_t n = info.inputs ? 4 : static_cast<uint32_t>(c.channels);
  // Every mask word all ones, so the fill shows.
  Bytes block = Block(info.block, 0, id);
  // Words 0, 2 and 3 are the channel masks and words 4 and 87 the output masks. With all bits set,
  // a flag that reads zero was cut by the fill and not by the data.
  for (uint32_t i = 0; i < block.size() / info.entry; ++i)
    for (uint32_t w : {0u, 2u, 3u, 4u, 87u}) PutU32(block, i * info.entry + info.entryHandler + w * 4, 0xFFFFFFFFu);
  qvsim::put_config(id, info.block, 0, block);
  Bytes out;
  ASSERT_TRUE(Get(login, c.code, -1, n, &out));
  for (uint32_t i = 0; i < n; ++i) {
    QVNET_ALARM_HANDLER_EX* h = Handler(out, c.code, i);
    for (uint32_t j = 0; j < 32; ++j) {
      const uint8_t ch = j < static_cast<uint32_t>(c.channels) ? 1 : 0, op = j < static_cast<uint32_t>(c.outputs) ? 1 : 0;
      ASSERT_EQ(h->byChannels1[j], ch) << j;
      ASSERT_EQ(h->byChannels2[j], ch) << j;
      ASSERT_EQ(h->byChannels3[j], ch) << j;
      ASSERT_EQ(h->byOutputs1[j], op) << j;
      ASSERT_EQ(h->byOutputs2[j], op) << j;
    }
    for (uint32_t p = 16; p < 32; ++p) ASSERT_EQ(h->stPairs[p].dwFirst | h->stPairs[p].dwSecond, 0u);
    // The set: every flag on, pairs 16 to 31 filled; none of it beyond reaches the device.
    std::memset(h->byChannels1, 1, 32);
    std::memset(h->byOutputs2, 1, 32);
    for (uint32_t p = 0; p < 32; ++p) h->stPairs[p] = {0xABC0 + p, 0xDEF0 + p};
  }
  qvsim::clear_records(id);
  ASSERT_TRUE(Set(login, c.code, -1, out));
  const Bytes after = Block(info.block, 0, id);
  ASSERT_EQ(after.size(), block.size());
  // A shift by 32 is undefined in C++, so a full count gets its own case. Six channels give (1 <<
  // 6) - 1 = 0x3F.
  const uint32_t chMask = c.channels >= 32 ? 0xFFFFFFFFu : (1u << c.channels) - 1;
  const uint32_t opMask = c.outputs >= 32 ? 0xFFFFFFFFu : (1u << c.outputs) - 1;
  for (uint32_t i = 0; i < n; ++i) {
    const size_t at = i * info.entry + info.entryHandler;
    EXPECT_EQ(U32(after, at + 0), chMask) << i;
    EXPECT_EQ(U32(after, at + 87 * 4), opMask) << i;
    EXPECT_EQ(U32(after, at + 6 * 4), 0xABC0u) << "pair 0 written";
    // Pairs 16 to 31 were filled with new values before the set, so finding the old words here
    // shows that the set leaves them alone.
    for (uint32_t p = 16; p < 32; ++p) EXPECT_EQ(U32(after, at + (6 + 2 * p) * 4), U32(block, at + (6 + 2 * p) * 4));
    EXPECT_EQ(U32(after, at + 89 * 4), U32(block, at + 89 * 4)) << "word 89 kept";
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, AlarmExFill,
                         ::testing::Values(FillCase{57, 6, 3}, FillCase{58, 20, 5}, FillCase{59, 18, 2},
                                           FillCase{60, 24, 24}, FillCase{61, 18, 32}));

// A set for one channel reads the whole table, changes one entry and writes the whole table back.
// Every byte outside entry 2 is compared, because a mistake there would change the settings of
// other channels.
TEST_F(AlarmEx, SetOfOneChannelWritesTheTableBackAndOneEventHandler) {
  for (uint32_t code : {57u, 58u, 59u, 60u, 61u}) {
    const CodeInfo& info = Info(code);
    qvsim::DeviceId id = 0;
    const LoginHandle login = Dev(18, 4, 4, 3, &id);
    Bytes before = Block(info.block, 0, id);
    // Bytes 2 and 3 of word 88 carry device data a set must keep.
    for (uint32_t i = 0; i < before.size() / info.entry; ++i) {
      before[i * info.entry + info.entryHandler + 88 * 4 + 2] = 0x5A;
      before[i * info.entry + info.entryHandler + 88 * 4 + 3] = 0xA5;
    }
    qvsim::put_config(id, info.block, 0, before);
    Bytes rec;
    ASSERT_TRUE(Get(login, code, 2, 1, &rec)) << code;
    QVNET_ALARM_HANDLER_EX* h = Handler(rec, code, 0);
    // 0x0006 turns on actions 1 and 2, which are words 70 and 74, and turns off action 0 at word
    // 77.
    h->dwActions = 0x0006;
    h->bySwitch2 = 0x12;
    h->bySwitch3 = 0x34;
    h->dwValue4 = 0x4444;
    // The 1176-byte event-handler body ends where the handler begins: 4 + 1176 = 1180, and for
    // code 59 1032 + 1176 = 2208.
    const uint32_t body = code == 59 ? 1032 : 4;
    rec[body] = 0x77;  // event-handler body
    qvsim::clear_records(id);
    ASSERT_TRUE(Set(login, code, 2, rec)) << code;
    const std::vector<qvsim::SetupRecord> blocks = Setups(info.block, id);
    ASSERT_EQ(blocks.size(), 1u) << code;
    const Bytes& sent = blocks[0].data;
    ASSERT_EQ(sent.size(), before.size()) << code;
    for (size_t b = 0; b < sent.size(); ++b) {
      const bool own = b / info.entry == 2;
      if (!own) {
        ASSERT_EQ(sent[b], before[b]) << code << " byte " << b;
      }
    }
    const size_t at = 2 * info.entry + info.entryHandler;
    EXPECT_EQ(U32(sent, at + 70 * 4), 1u);
    EXPECT_EQ(U32(sent, at + 74 * 4), 1u);
    EXPECT_EQ(U32(sent, at + 77 * 4), 0u);
    // From the low byte up: 0x12 and 0x34 are the two switches, and 0x5A and 0xA5 are the bytes
    // planted on the device.
    EXPECT_EQ(U32(sent, at + 88 * 4), 0xA55A3412u) << code;
    EXPECT_EQ(U32(sent, at + 82 * 4), 0x4444u);
    const std::vector<qvsim::SetupRecord> events = Setups(125, id);
    ASSERT_EQ(events.size(), 1u) << code;
    // The index counts the channel from 1, while the first word of the data counts it from 0:
    // channel 2 is sent as 3 here and as 2 below.
    EXPECT_EQ(events[0].index, (info.kind << 16) | 3u);
    ASSERT_EQ(events[0].data.size(), 1180u);
    EXPECT_EQ(U32(events[0].data, 0), 2u);
    EXPECT_EQ(events[0].data[4], 0x77);
    EXPECT_EQ(0, std::memcmp(events[0].data.data() + 4, rec.data() + body, 1176));
  }
}

// Inputs and motion regions differ when their table cannot be read: a set of code 57 still
// succeeds through its event handlers, but code 59 gives up before it writes anything.
TEST_F(AlarmEx, SetWithoutTheBlockStillWritesTheInputsEventHandlers) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(4, 4, 4, 3, &id);
  Bytes in(4 * 2136, 0);
  // A different first body byte for each input shows that each event handler gets its own record
  // and not the first one repeated.
  for (uint32_t i = 0; i < 4; ++i) in[i * 2136 + 4] = static_cast<uint8_t>(0x40 + i);
  qvsim::remove_block(id, kCfg, 243, 0);
  qvsim::clear_records(id);
  EXPECT_TRUE(Set(login, 57, -1, in));
  EXPECT_TRUE(Setups(243, id).empty());
  const std::vector<qvsim::SetupRecord> events = Setups(125, id);
  ASSERT_EQ(events.size(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].index, 0x20001u + i);
    EXPECT_EQ(events[i].data[4], 0x40 + i);
  }
  // Motion regions in the same case fail and write nothing.
  qvsim::remove_block(id, kCfg, 246, 0);
  qvsim::clear_records(id);
  EXPECT_FALSE(Set(login, 59, -1, Bytes(4 * 3164, 0)));
  EXPECT_TRUE(qvsim::setups(id).empty());
}

TEST_F(AlarmEx, BlockWritesWaitTheirOwnTimeAndAHalfDoneSetKeepsItsBlock) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(4, 4, 4, 3, &id);
  Bytes all;
  ASSERT_TRUE(Get(login, 60, -1, 4, &all));
  // Byte 0 of a code 60 record ends up in word 0 of its 380-byte entry, so these values show later
  // which entries were written.
  for (uint32_t i = 0; i < 4; ++i) all[i * 2136] = static_cast<uint8_t>(0x60 + i);
  // The device answers setups after 650 ms, between the caller's 300 ms (which its
  // read of the table, answered at once, also waits) and the event handler's 1000 ms:
  // each wait is some 300 ms or more from the answer, for a loaded machine.
  constexpr int32_t kCallerWait = 300;
  // The delay covers setups alone. A read stays fast, so the 300 ms given by the caller is enough
  // for the table and only the writes are put to the test.
  qvsim::Fault slow;
  slow.delay_ms = 650;
  qvsim::set_fault(id, chan_setup, slow);
  qvsim::clear_records(id);
  // One channel: the block (2000 ms) and the event handler (1000 ms) wait long enough.
  EXPECT_TRUE(QVNET_SetDevConfig(login, 60, 1, all.data() + 2136, 2136, kCallerWait));
  EXPECT_EQ(U32(Block(248, 0, id), 380), 0x61u);
  // All channels: the event handlers wait the caller's time and fail; the block
  // written before them stays.
  EXPECT_FALSE(QVNET_SetDevConfig(login, 60, -1, all.data(), static_cast<uint32_t>(all.size()), kCallerWait));
  qvsim::clear_faults(id);
  EXPECT_TRUE(qvsim::flush(id, 3000));
  const Bytes block = Block(248, 0, id);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(U32(block, i * 380), 0x60u + i);
}

// ---- motion grid ---------------------------------------------------------------------------

TEST_F(AlarmEx, GridSizeFromTheDeviceOrTheDefault) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(4, 4, 4, 3, &id);
  Bytes out;
  ASSERT_TRUE(Get(login, 59, -1, 4, &out));
  const Bytes block = Block(246, 0, id);
  EXPECT_EQ(QueriesOf(id, qvsim::kSimKindSysInfo, 14).size(), 4u) << "asked once per record";
  for (uint32_t i = 0; i < 4; ++i) {
    const QVNET_DEV_MOTION_CFG* r = reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(out.data() + i * 3164);
    EXPECT_EQ(r->wGridRows, 18);
    EXPECT_EQ(r->wGridColumns, 22);
    EXPECT_EQ(r->wSensitivity, static_cast<uint16_t>(U32(block, i * 512 + 4)));
    for (uint32_t row = 0; row < 32; ++row)
      for (uint32_t col = 0; col < 32; ++col) {
        // Row r is the mask word at byte 8 + 4r of the entry and column c is its bit c. Cells
        // outside 18 by 22 must be zero even where the device's mask has the bit set.
        const bool inside = row < 18 && col < 22;
        const uint8_t want = inside ? ((U32(block, i * 512 + 8 + row * 4) >> col) & 1) : 0;
        ASSERT_EQ(r->byGrid[row][col], want) << row << "," << col;
      }
  }
  // No answer: 12 rows of 16 columns.
  qvsim::remove_block(id, qvsim::kSimKindSysInfo, 14, 0);
  ASSERT_TRUE(Get(login, 59, 1, 1, &out));
  const QVNET_DEV_MOTION_CFG* r = reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(out.data());
  EXPECT_EQ(r->wGridRows, 12);
  EXPECT_EQ(r->wGridColumns, 16);
  // Column 15 is the last inside the default grid, and column 16 and row 12 are the first outside
  // it, so an error of one in either limit shows.
  EXPECT_EQ(r->byGrid[0][15], 1);
  EXPECT_EQ(r->byGrid[0][16], 0);
  EXPECT_EQ(r->byGrid[12][0], 0);
  // Word 0 other than 1 keeps the default too.
  Bytes grid(16, 0);
  PutU32(grid, 4, 30);
  PutU32(grid, 8, 30);
  qvsim::put_sysinfo(id, 14, grid);
  ASSERT_TRUE(Get(login, 59, 1, 1, &out));
  EXPECT_EQ(reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(out.data())->wGridRows, 12);
}

TEST_F(AlarmEx, GridSetsWriteTheRowsInUse) {
  for (uint32_t version : {3u, 2u}) {
    qvsim::DeviceId id = 0;
    const LoginHandle login = Dev(4, 4, 4, version, &id);
    // The same grid lies in two layouts: 32 mask words from byte 8 of a 512-byte entry, or 18 from
    // byte 20 of a 112-byte one. In the large entry the masks end at 8 + 32 * 4 = 136, where the
    // handler starts.
    const uint32_t type = version >= 3 ? 246 : 6, entry = version >= 3 ? 512 : 112, masks = version >= 3 ? 8 : 20;
    const uint32_t maxRows = version >= 3 ? 32 : 18;
    const Bytes before = Block(type, 0, id);
    Bytes rec;
    ASSERT_TRUE(Get(login, 59, 1, 1, &rec));
    QVNET_DEV_MOTION_CFG* r = reinterpret_cast<QVNET_DEV_MOTION_CFG*>(rec.data());
    // 40 is more than either form holds. The set must stop at 32 rows, or 18 on a legacy device,
    // and at 32 columns, or it would run over the fields behind the masks.
    r->wGridRows = 40;
    r->wGridColumns = 40;
    std::memset(r->byGrid, 1, sizeof r->byGrid);
    ASSERT_TRUE(Set(login, 59, 1, rec));
    Bytes after = Block(type, 0, id);
    for (uint32_t row = 0; row < maxRows; ++row) EXPECT_EQ(U32(after, entry + masks + row * 4), 0xFFFFFFFFu) << row;
    if (version >= 3) {
      EXPECT_EQ(U32(after, entry + 136), U32(before, entry + 136) & 0xF) << "channel flags within 4 channels";
    }
    // Four rows: masks 0 to 3 change, the device keeps the others.
    r->wGridRows = 4;
    r->wGridColumns = 3;
    std::memset(r->byGrid, 0, sizeof r->byGrid);
    r->byGrid[0][1] = 1;
    r->byGrid[3][2] = 1;
    r->byGrid[5][0] = 1;
    const Bytes kept = after;
    ASSERT_TRUE(Set(login, 59, 1, rec));
    after = Block(type, 0, id);
    EXPECT_EQ(U32(after, entry + masks), 2u);
    EXPECT_EQ(U32(after, entry + masks + 4), 0u);
    EXPECT_EQ(U32(after, entry + masks + 12), 4u);
    for (uint32_t row = 4; row < maxRows; ++row) EXPECT_EQ(U32(after, entry + masks + row * 4), U32(kept, entry + masks + row * 4));
  }
}

// ---- legacy forms -------------------------------------------------------------------------

TEST_F(AlarmEx, LegacyInputsTakeTheirEnableFromTheInputStates) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(4, 4, 4, 2, &id);
  const Bytes block7 = Block(7, 0, id);
  ASSERT_EQ(block7.size(), 4u * 56);
  // 40 input states: more than the list holds, every enable stays 1.
  Bytes states(40, 0);
  qvsim::set_io_states(id, kIoIn, states, 0, false);
  Bytes out;
  ASSERT_TRUE(Get(login, 57, -1, 4, &out));
  for (uint32_t i = 0; i < 4; ++i) {
    const QVNET_DEV_ALARMIN_CFG* r = reinterpret_cast<const QVNET_DEV_ALARMIN_CFG*>(out.data() + i * 2136);
    EXPECT_EQ(r->byEnable, 1);
    EXPECT_EQ(r->byMode, block7[i * 56 + 20]);
    // 0xFB has every bit from 0 to 7 except bit 2, so a legacy input does not offer action 2.
    EXPECT_EQ(r->stHandler.dwSupportedActions, 0xFBu);
    EXPECT_EQ(r->stHandler.dwValue1, U32(block7, i * 56 + 16));
    EXPECT_EQ(r->stHandler.dwValue2, block7[i * 56 + 21]);
    // Action 1 is on whatever the block holds. The others each come from one byte of the entry: 22
    // for bit 5, 52 for bit 4, 53 for bit 3 and 54 for bit 0.
    uint32_t want = 2u | (block7[i * 56 + 22] ? 32u : 0u) | (block7[i * 56 + 52] ? 16u : 0u) |
                    (block7[i * 56 + 53] ? 8u : 0u) | (block7[i * 56 + 54] ? 1u : 0u);
    EXPECT_EQ(r->stHandler.dwActions, want);
    for (uint32_t j = 0; j < 32; ++j)
      ASSERT_EQ(r->stHandler.byChannels1[j], j < 16 ? ((U32(block7, i * 56 + 12) >> j) & 1) : 0) << j;
  }
  EXPECT_TRUE(QueriesOf(id, kCfg, 125).empty()) << "legacy devices have no event handlers";
  // 8 states: input 3 takes state 3; with 2 states it stays 1.
  states.assign(8, 0);
  states[3] = 0;
  states[1] = 1;
  qvsim::set_io_states(id, kIoIn, states, 0, false);
  ASSERT_TRUE(Get(login, 57, 3, 1, &out));
  EXPECT_EQ(reinterpret_cast<const QVNET_DEV_ALARMIN_CFG*>(out.data())->byEnable, 0);
  qvsim::set_io_states(id, kIoIn, Bytes{0, 0}, 0, false);
  ASSERT_TRUE(Get(login, 57, 3, 1, &out));
  EXPECT_EQ(reinterpret_cast<const QVNET_DEV_ALARMIN_CFG*>(out.data())->byEnable, 1);
  // A state list longer than the 32 entries read: the single get reports that read's
  // error, not -1.
  qvsim::set_io_states(id, kIoIn, Bytes(40, 1), 0, false);
  // The same 40 states that the read of all inputs passes over, leaving each enable at 1, make the
  // read of a single input fail.
  EXPECT_FALSE(Get(login, 57, 3, 1, &out));
  EXPECT_NE(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_EQ(QVNET_GetLastError() & 0x80000000u, 0x80000000u);
}

// The legacy table is not sent whole: it goes out from entry 0 up to the entry being set. The
// enable has no place in it and travels as an input state in a setup of its own.
TEST_F(AlarmEx, LegacyInputSetsSendTheTableUpToTheirEntryAndTheirStates) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(4, 8, 4, 2, &id);
  qvsim::set_io_states(id, kIoIn, Bytes(8, 0), 0, false);
  const Bytes before = Block(7, 0, id);
  Bytes rec;
  ASSERT_TRUE(Get(login, 57, 5, 1, &rec));
  QVNET_DEV_ALARMIN_CFG* r = reinterpret_cast<QVNET_DEV_ALARMIN_CFG*>(rec.data());
  r->byEnable = 1;
  r->byMode = 9;
  r->stHandler.dwActions = (1u << 5) | (1u << 6) | 1u;
  std::memset(r->stHandler.byOutputs1, 1, 32);  // 16 to 31 do not reach the device
  qvsim::clear_records(id);
  ASSERT_TRUE(Set(login, 57, 5, rec));
  const std::vector<qvsim::SetupRecord> blocks = Setups(7, id);
  ASSERT_EQ(blocks.size(), 1u);
  const Bytes& sent = blocks[0].data;
  // Input 5 is the sixth entry: 6 * 56 = 336 bytes. Entries 6 and 7 are not sent.
  ASSERT_EQ(sent.size(), 336u);
  EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + 5 * 56, before.begin()));
  // The device has 4 outputs, yet all 16 bits go out: in this form the limit is the width of the
  // field and not the number of outputs.
  EXPECT_EQ(U32(sent, 5 * 56 + 8), 0xFFFFu);
  EXPECT_EQ(sent[5 * 56 + 20], 9);
  EXPECT_EQ(sent[5 * 56 + 22], 1);
  EXPECT_EQ(sent[5 * 56 + 54], 1);
  EXPECT_EQ(sent[5 * 56 + 53], 0);
  EXPECT_EQ(U32(sent, 5 * 56 + 40), 3u);
  EXPECT_EQ(U32(sent, 5 * 56 + 44), 3u);
  EXPECT_EQ(sent[5 * 56 + 0], before[5 * 56 + 0]) << "unmapped bytes kept";
  const std::vector<qvsim::SetupRecord> states = SetupsOf(id, kIoIn);
  ASSERT_EQ(states.size(), 1u);
  // The record keeps the setup block as raw bytes, so it is copied into a real structure once its
  // length is known to suffice. Word 65 of the arguments is the input and word 66 its new state.
  qvdvr_setup_block b{};
  ASSERT_GE(states[0].block.size(), sizeof b);
  std::memcpy(&b, states[0].block.data(), sizeof b);
  EXPECT_EQ(b.args.w[65], 5u);
  EXPECT_EQ(b.args.w[66], 1u);

  // All four inputs of a 4-input device with 4 states: 224 bytes, four states.
  qvsim::DeviceId id4 = 0;
  const LoginHandle login4 = Dev(4, 4, 4, 2, &id4);
  qvsim::set_io_states(id4, kIoIn, Bytes(4, 0), 0, false);
  Bytes all;
  ASSERT_TRUE(Get(login4, 57, -1, 4, &all));
  // Byte 1 is the enable. Alternating values show that each state goes to its own input: 0, 1, 0,
  // 1.
  for (uint32_t i = 0; i < 4; ++i) all[i * 2136 + 1] = static_cast<uint8_t>(i % 2);
  qvsim::clear_records(id4);
  ASSERT_TRUE(Set(login4, 57, -1, all));
  ASSERT_EQ(Setups(7, id4).size(), 1u);
  EXPECT_EQ(Setups(7, id4)[0].data.size(), 224u);
  const std::vector<qvsim::SetupRecord> four = SetupsOf(id4, kIoIn);
  ASSERT_EQ(four.size(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    std::memcpy(&b, four[i].block.data(), sizeof b);
    EXPECT_EQ(b.args.w[65], i);
    EXPECT_EQ(b.args.w[66], i % 2);
  }
}

// An input without a state of its own leaves the state list empty: the set fails,
// and the block written before the states stays on the device.
TEST_F(AlarmEx, LegacyInputSetWithoutStatesFailsAfterItsBlock) {
  qvsim::DeviceId id = 0;
  // 24 inputs but 8 states, so input 20 has an entry in the table and no state. Reading it still
  // works; writing it does not.
  const LoginHandle login = Dev(4, 24, 4, 2, &id);
  qvsim::set_io_states(id, kIoIn, Bytes(8, 0), 0, false);
  Bytes rec;
  ASSERT_TRUE(Get(login, 57, 20, 1, &rec));
  reinterpret_cast<QVNET_DEV_ALARMIN_CFG*>(rec.data())->byMode = 0x5C;
  qvsim::clear_records(id);
  EXPECT_FALSE(Set(login, 57, 20, rec));
  const std::vector<qvsim::SetupRecord> blocks = Setups(7, id);
  ASSERT_EQ(blocks.size(), 1u);
  // Entries 0 to 20 make 21, the input being set included.
  EXPECT_EQ(blocks[0].data.size(), 21u * 56);
  EXPECT_EQ(Block(7, 0, id)[20 * 56 + 20], 0x5C);
  EXPECT_TRUE(SetupsOf(id, kIoIn).empty());
}

// On legacy devices codes 59, 60 and 61 are three views of one 112-byte entry in block 6. A set
// through one of them must leave the bytes of the others as they are, so the test compares
// everything outside the few that belong to code 60.
TEST_F(AlarmEx, LegacyChannelAlarmsShareBlockSix) {
  qvsim::DeviceId id = 0;
  // 24 outputs lie between 16 and 32, which tells the limits apart: codes 59 and 60 follow the
  // device's count, while code 61 stops at 16.
  const LoginHandle login = Dev(4, 4, 24, 2, &id);
  const Bytes block6 = Block(6, 0, id);
  ASSERT_EQ(block6.size(), 4u * 112);
  Bytes a60, a61, motion;
  ASSERT_TRUE(Get(login, 60, -1, 4, &a60));
  ASSERT_TRUE(Get(login, 61, -1, 4, &a61));
  ASSERT_TRUE(Get(login, 59, -1, 4, &motion));
  for (uint32_t j = 0; j < 32; ++j) {
    EXPECT_EQ(Handler(a60, 60, 2)->byOutputs1[j], j < 24 ? ((U32(block6, 2 * 112 + 96) >> j) & 1) : 0) << j;
    EXPECT_EQ(Handler(a61, 61, 2)->byOutputs1[j], j < 16 ? ((U32(block6, 2 * 112 + 92) >> j) & 1) : 0) << j;
    EXPECT_EQ(Handler(motion, 59, 2)->byOutputs1[j], j < 24 ? ((U32(block6, 2 * 112 + 12) >> j) & 1) : 0) << j;
  }
  // 0x68 is actions 3, 5 and 6, and 0x4B is actions 0, 1, 3 and 6.
  EXPECT_EQ(Handler(a60, 60, 0)->dwSupportedActions, 0x68u);
  EXPECT_EQ(Handler(motion, 59, 0)->dwSupportedActions, 0x4Bu);
  const QVNET_DEV_MOTION_CFG* m2 = reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(motion.data() + 2 * 3164);
  EXPECT_EQ(m2->wGridRows, 18);
  EXPECT_EQ(m2->wSensitivity, block6[2 * 112 + 100]);
  EXPECT_EQ(m2->byEnable, 1);

  // A set of code 60 for channel 2 changes word 96 and bytes 104 to 106 of entry 2;
  // the block goes back whole (N x 112 bytes).
  Bytes rec;
  ASSERT_TRUE(Get(login, 60, 2, 1, &rec));
  QVNET_ALARM_HANDLER_EX* h = Handler(rec, 60, 0);
  std::memset(h->byOutputs1, 0, 32);
  h->byOutputs1[23] = 1;
  h->byOutputs1[30] = 1;  // beyond the outputs
  h->dwActions = (1u << 5) | (1u << 3);
  qvsim::clear_records(id);
  ASSERT_TRUE(Set(login, 60, 2, rec));
  const std::vector<qvsim::SetupRecord> sent = Setups(6, id);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].data.size(), 16u * 112);
  // The table sent has 16 entries although the device answered with 4, so the comparison runs over
  // the length of the answer.
  for (size_t b = 0; b < block6.size(); ++b) {
    const bool changed = b / 112 == 2 && ((b % 112 >= 96 && b % 112 < 100) || (b % 112 >= 104 && b % 112 <= 106));
    if (!changed) {
      ASSERT_EQ(sent[0].data[b], block6[b]) << b;
    }
  }
  // Output 23 is the last of the 24 and is sent; output 30 is cut off.
  EXPECT_EQ(U32(sent[0].data, 2 * 112 + 96), 1u << 23);
  EXPECT_EQ(sent[0].data[2 * 112 + 104], 1);
  EXPECT_EQ(sent[0].data[2 * 112 + 105], 1);
  EXPECT_EQ(sent[0].data[2 * 112 + 106], 0);
  // The motion record reads those bytes as its actions 3 and 0.
  ASSERT_TRUE(Get(login, 59, 2, 1, &motion));
  EXPECT_EQ(Handler(motion, 59, 0)->dwActions, (1u << 6) | (1u << 3));
  // One channel beyond a short reply fails.
  qvsim::put_config(id, 6, 0, Bytes(block6.begin(), block6.begin() + 3 * 112));
  EXPECT_FALSE(Get(login, 59, 3, 1, &motion));
  // The record was read with code 60 but has the size that code 61 expects. Channel 0 is among the
  // three entries left, and the set is refused all the same.
  EXPECT_FALSE(Set(login, 61, 0, rec)) << "fewer entries than channels";
}

// ---- device-wide alarms ------------------------------------------------------------

TEST_F(AlarmEx, DeviceAlarmsBuildTheirBlocksFromZero) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Dev(18, 4, 4, 3, &id);
  Bytes b256 = Block(256, 0, id);
  // Block 256 holds the extra byte of the third alarm in its word 1. A planted value makes the
  // read and the write back recognisable.
  PutU32(b256, 4, 0x1C);
  qvsim::put_config(id, 256, 0, b256);
  Bytes rec;
  ASSERT_TRUE(Get(login, 62, -1, 1, &rec));
  const QVNET_DEV_DEVICE_ALARM_CFG* r = reinterpret_cast<const QVNET_DEV_DEVICE_ALARM_CFG*>(rec.data());
  const Bytes b249 = Block(249, 0, id), b251 = Block(251, 0, id);
  EXPECT_EQ(r->stAlarm1.byEnable, static_cast<uint8_t>(U32(b249, 0)));
  EXPECT_EQ(r->stAlarm2.byExtra, static_cast<uint8_t>(U32(b251, 4)));
  EXPECT_EQ(r->stAlarm3.byExtra, 0x1C);
  EXPECT_EQ(r->stAlarm1.stHandler.dwSupportedActions, 0x1FFFu);
  qvsim::clear_records(id);
  ASSERT_TRUE(Set(login, 62, -1, rec));
  const Bytes after249 = Block(249, 0, id);
  ASSERT_EQ(after249.size(), 380u);
  // Unlike the sets for inputs and channels, this one does not merge into the device's block.
  // Whatever the record does not carry is lost: word 89 and the pairs from 16 on come out as zero.
  EXPECT_EQ(U32(after249, 4 + 89 * 4), 0u) << "word 89 reset";
  EXPECT_EQ(U32(after249, 4 + (6 + 2 * 20) * 4), 0u) << "pair 20 reset";
  EXPECT_EQ(U32(after249, 4 + 87 * 4), U32(b249, 4 + 87 * 4) & 0xF) << "output flags 2 from word 87";
  EXPECT_EQ(U32(Block(256, 0, id), 4), 0x1Cu);
  EXPECT_EQ(SetupsOf(id, kCfg).size(), 4u);

  // Without block 256 the get still works and the set skips it.
  qvsim::remove_block(id, kCfg, 256, 0);
  ASSERT_TRUE(Get(login, 62, -1, 1, &rec));
  // 4273 is 2 * 2136 + 1, the extra byte of the third alarm. Get() had filled it with 0xCC, so the
  // zero comes from the call.
  EXPECT_EQ(rec[4273], 0);
  qvsim::clear_records(id);
  ASSERT_TRUE(Set(login, 62, -1, rec));
  EXPECT_EQ(SetupsOf(id, kCfg).size(), 3u);
  // Block 249 answering 384 bytes fails the get.
  qvsim::put_config(id, 249, 0, Bytes(384, 0));
  EXPECT_FALSE(Get(login, 62, -1, 1, &rec));

  // Code 63: block 252 built from zero, value 3 and output flags 2 included.
  Bytes r63;
  ASSERT_TRUE(Get(login, 63, -1, 1, &r63));
  QVNET_DEV_DEVICE_ALARM2_CFG* d = reinterpret_cast<QVNET_DEV_DEVICE_ALARM2_CFG*>(r63.data());
  d->byEnable = 1;
  d->stHandler.dwValue3 = 0x333;
  std::memset(d->stHandler.byOutputs2, 0, 32);
  d->stHandler.byOutputs2[1] = 1;
  ASSERT_TRUE(Set(login, 63, -1, r63));
  const Bytes b252 = Block(252, 0, id);
  ASSERT_EQ(b252.size(), 380u);
  EXPECT_EQ(U32(b252, 0), 1u);
  EXPECT_EQ(U32(b252, 4 + 85 * 4), 0x333u);
  // Output 1 alone is bit 1, which makes the word 2.
  EXPECT_EQ(U32(b252, 4 + 87 * 4), 2u);
  EXPECT_EQ(U32(b252, 4 + 89 * 4), 0u);
}

// A code-62 set stops at the first refused write; the blocks written before it keep
// their new contents.
TEST_F(AlarmEx, DeviceAlarmSetStopsAtTheFirstRefusedBlock) {
  // The order in which the set writes its blocks. It does not follow the record: the second alarm
  // goes out first (251), then the first (249), the third (250) and last the third's extra byte
  // (256).
  const uint32_t order[] = {251, 249, 250, 256};
  for (size_t refused = 0; refused < 4; ++refused) {
    qvsim::DeviceId id = 0;
    const LoginHandle login = Dev(18, 4, 4, 3, &id);
    Bytes rec;
    ASSERT_TRUE(Get(login, 62, -1, 1, &rec));
    QVNET_DEV_DEVICE_ALARM_CFG* r = reinterpret_cast<QVNET_DEV_DEVICE_ALARM_CFG*>(rec.data());
    r->stAlarm1.byEnable = 0x41;
    r->stAlarm2.byEnable = 0x42;
    r->stAlarm3.byEnable = 0x43;
    r->stAlarm3.byExtra = 0x44;
    // Each pass uses a new device, since the refusal and the blocks already written would
    // otherwise carry over into the next one.
    qvsim::set_setup_status(id, kCfg, order[refused], 1);
    qvsim::clear_records(id);
    EXPECT_FALSE(Set(login, 62, -1, rec)) << order[refused];
    std::vector<uint32_t> sent;
    for (const qvsim::SetupRecord& s : SetupsOf(id, kCfg)) sent.push_back(s.type);
    // The refused write did reach the device, so it counts: with 249 refused the list is 251, 249.
    EXPECT_EQ(sent, std::vector<uint32_t>(order, order + refused + 1)) << "nothing after the refused block";
    // The enables expected for the first three blocks in writing order. Block 256 needs no value,
    // because nothing comes after it that could be refused.
    const uint32_t want[] = {0x42, 0x41, 0x43};
    for (size_t k = 0; k < refused && k < 3; ++k) EXPECT_EQ(U32(Block(order[k], 0, id), 0), want[k]) << order[k];
  }
}

// ---- round trip --------------------------------------------------------------------------

// The parts of a code's records that carry a handler: where each starts, where its
// handler lies, whether byte 1 and an event-handler body (at `body`) are carried.
struct RoundTripPart {
  // Positions are in bytes: `at` from the start of the buffer, `handler` and `body` from the start
  // of the part. Where `byte1` is false, byte 1 must read back as zero whatever was sent.
  uint32_t at;
  uint32_t handler;
  bool byte1;
  uint32_t body;  // 0: none
};
std::vector<RoundTripPart> PartsOf(uint32_t code, uint32_t n) {
  // The three alarms of code 62 are parts of 2136 bytes each. The first has no extra byte, and
  // none of them carries an event-handler body.
  if (code == 62) return {{0, 1180, false, 0}, {2136, 1180, true, 0}, {4272, 1180, true, 0}};
  if (code == 63) return {{0, 4, false, 0}};
  std::vector<RoundTripPart> parts;
  for (uint32_t i = 0; i < n; ++i)
    parts.push_back({i * Info(code).size, Info(code).recHandler, code != 59 && code != 60, code == 59 ? 1032u : 4u});
  return parts;
}

// Sets random records for all channels and reads them back, comparing only what the mapping
// carries. A field added to the mapping needs its comparison here, and a field the device stores
// in fewer bits must first be reduced to them.
TEST_F(AlarmEx, RandomRecordsReadBackInTheirMappedFields) {
  std::mt19937 rng(1234);
  qvsim::DeviceId id = 0;
  const uint32_t channels = 5, outputs = 3;
  const LoginHandle login = Dev(static_cast<int32_t>(channels), 4, static_cast<int32_t>(outputs), 3, &id);
  for (uint32_t code : {57u, 58u, 59u, 60u, 61u, 62u, 63u}) {
    for (int round = 0; round < 4; ++round) {
      const uint32_t size = code == 63 ? 960 : code == 62 ? 6408 : Info(code).size;
      const uint32_t n = code >= 62 ? 1 : code <= 58 ? 4 : channels;
      const std::vector<RoundTripPart> parts = PartsOf(code, n);
      Bytes in(size * n);
      for (uint8_t& b : in) b = static_cast<uint8_t>(rng());
      for (const RoundTripPart& p : parts) {
        QVNET_ALARM_HANDLER_EX* h = reinterpret_cast<QVNET_ALARM_HANDLER_EX*>(in.data() + p.at + p.handler);
        // A flag travels as one bit, so a random 0x5A would come back as 1. Reducing the flags to
        // 0 or 1 makes a byte comparison possible.
        for (uint8_t* a : {h->byChannels1, h->byChannels2, h->byChannels3, h->byOutputs1, h->byOutputs2})
          for (int j = 0; j < 32; ++j) a[j] &= 1;
        if (code == 59) {
          QVNET_DEV_MOTION_CFG* m = reinterpret_cast<QVNET_DEV_MOTION_CFG*>(in.data() + p.at);
          m->wGridRows = 18;
          m->wGridColumns = 22;
          for (auto& row : m->byGrid)
            for (uint8_t& cell : row) cell &= 1;
        }
      }
      ASSERT_TRUE(Set(login, code, -1, in)) << code;
      Bytes out;
      ASSERT_TRUE(Get(login, code, -1, n, &out)) << code;
      for (const RoundTripPart& p : parts) {
        const uint8_t* a = in.data() + p.at;
        const uint8_t* b = out.data() + p.at;
        const QVNET_ALARM_HANDLER_EX* x = reinterpret_cast<const QVNET_ALARM_HANDLER_EX*>(a + p.handler);
        const QVNET_ALARM_HANDLER_EX* y = reinterpret_cast<const QVNET_ALARM_HANDLER_EX*>(b + p.handler);
        // Thirteen actions exist, bits 0 to 12; the random upper bits have nowhere to go.
        ASSERT_EQ(y->dwActions, x->dwActions & 0x1FFF) << code;
        // Only the first 5 channel flags and 3 output flags can survive, since the fill clears the
        // rest in both directions.
        ASSERT_EQ(0, std::memcmp(x->byChannels1, y->byChannels1, channels)) << code;
        ASSERT_EQ(0, std::memcmp(x->byChannels2, y->byChannels2, channels)) << code;
        ASSERT_EQ(0, std::memcmp(x->byChannels3, y->byChannels3, channels)) << code;
        ASSERT_EQ(0, std::memcmp(x->byOutputs1, y->byOutputs1, outputs)) << code;
        ASSERT_EQ(0, std::memcmp(x->byOutputs2, y->byOutputs2, outputs)) << code;
        ASSERT_EQ(0, std::memcmp(x->stPairs, y->stPairs, 16 * 8)) << code;
        ASSERT_EQ(x->dwValue1, y->dwValue1);
        ASSERT_EQ(x->dwValue2, y->dwValue2);
        ASSERT_EQ(x->dwValue3, y->dwValue3);
        ASSERT_EQ(x->dwValue4, y->dwValue4);
        // One comparison covers the four bytes from bySwitch1 on, so it depends on switches 1 to 4
        // lying next to each other. bySwitch5 is elsewhere and is compared alone.
        ASSERT_EQ(0, std::memcmp(&x->bySwitch1, &y->bySwitch1, 4));
        ASSERT_EQ(x->bySwitch5, y->bySwitch5);
        ASSERT_EQ(b[0], a[0]) << code;
        ASSERT_EQ(b[1], p.byte1 ? a[1] : 0) << code;
        if (code == 59) {
          ASSERT_EQ(0, std::memcmp(a + 2, b + 2, 2)) << "sensitivity";
          const QVNET_DEV_MOTION_CFG* m = reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(a);
          const QVNET_DEV_MOTION_CFG* k = reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(b);
          for (int row = 0; row < 18; ++row) ASSERT_EQ(0, std::memcmp(m->byGrid[row], k->byGrid[row], 22));
        }
        if (p.body != 0) {
          ASSERT_EQ(0, std::memcmp(a + p.body, b + p.body, 1176)) << "event-handler body " << code;
        } else if (code == 62) {
          // Code 62 keeps the same space in front of each handler but has nothing to put there, so
          // the random bytes sent in it must come back as zero.
          ASSERT_TRUE(std::all_of(b + 2, b + 1180, [](uint8_t v) { return v == 0; })) << "no event-handler body";
        }
      }
    }
  }
}

}  // namespace
}  // namespace cfgtest
