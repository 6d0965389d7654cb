// The analytics alarm picture path: header messages and picture packets of any
// length, id, type and count for two logins, on a typed kind and the catch-all, with
// deadline ticks. Every record handed out has its kind's size, at most eight
// entries, each entry's bytes readable, and no bytes of a packet beyond the kind's
// own record.
//
// Input: operations [op] [login, index, kind] [length: 2 bytes] [bytes]:
//   op % 4 == 0: a header message of (length % 1024) bytes
//   op % 4 == 1: a picture packet of (length % 2048) bytes (index 0..5, kind 0..3)
//   op % 4 == 2: a deadline tick; op % 4 == 3: the login's pieces dropped
// Bytes 4 to 15 of each header may be taken from a small table (bits of op) so that
// ids, types and counts meet.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "alarm/iva_alarm_subscribe.h"
#include "iva_fuzz_ops.h"

namespace {

using ivafuzz::Check;
using ivafuzz::kLogins;
const uint16_t kTypes[8] = {26, 51, 55, 61, 71, 101, 131, 7};

uint32_t g_sink = 0;

void Read(const uint8_t* record, uint32_t pictureOffset, uint32_t size) {
  const auto* e = reinterpret_cast<const QVNET_IVA_ALARM_PICTURE*>(record + pictureOffset);
  for (int i = 0; i < QVNET_IVA_ALARM_MAX_PICTURES; ++i) {
    if (e[i].dwPicLen == 0) {
      Check(e[i].pPicBuf == nullptr);
      continue;
    }
    Check(e[i].pPicBuf != nullptr && e[i].dwPicIndex <= 4);
    g_sink += e[i].pPicBuf[0] + e[i].pPicBuf[e[i].dwPicLen - 1];
  }
  (void)size;
}

void QVNET_CALL OnTyped(QVNET_HANDLE, void* record, QVNET_USER) {
  Read(static_cast<const uint8_t*>(record), IvaPictureOffset<QVNET_IVA_ALARM_UP_RECORD>(),
       sizeof(QVNET_IVA_ALARM_UP_RECORD));
}

void QVNET_CALL OnAll(QVNET_HANDLE, void* record, QVNET_USER) {
  const auto* b = static_cast<const uint8_t*>(record);
  const uint32_t type = b[12] | (b[13] << 8);
  const uint32_t header = IvaHeaderSizeOfType(type);
  Check(header != 0);
  const uint32_t offset = IvaPictureOffsetOfHeader(header);
  Read(b, offset, sizeof(QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD));
  const uint32_t end = offset + QVNET_IVA_ALARM_MAX_PICTURES * sizeof(QVNET_IVA_ALARM_PICTURE);
  for (uint32_t i = end; i < sizeof(QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD); ++i) Check(b[i] == 0);
  for (uint32_t i = header; i < offset; ++i) Check(b[i] == 0);
}

struct Modules {
  CIDVRATMSubcritble typed{nullptr};
  CIDVRAllAlarmSubcrible all{nullptr};
  Modules() {
    CIvaAlarmTiming::SetForTest(1, 10);
    for (QVNET_HANDLE l : kLogins) {
      typed.InsertEntry(l, nullptr);
      typed.SetCallBack(l, kIvaCallBackAlarm, reinterpret_cast<void*>(&OnTyped), 0);
      all.InsertEntry(l, nullptr);
    }
    all.SetATMCallBack(OnAll, 0);
    all.SetPlateIdCallBack(OnAll, 0);
    all.SetParkingCallBack(OnAll, 0);
    all.SetStaffCountCallBack(OnAll, 0);
    all.SetSSBCallBack(OnAll, 0);
    all.SetBZSCallBack(OnAll, 0);
    all.SetFaceCallBack(OnAll, 0);
  }
};

Modules& Get() {
  static Modules* m = new Modules();
  return *m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Modules& m = Get();
  CIDVRAlarmUpSubcrible* const targets[2] = {&m.typed, &m.all};
  ivafuzz::OpReader in(data, size);
  ivafuzz::Op next;
  std::vector<uint8_t> bytes;
  while (in.Next(&next)) {
    const uint8_t op = next.op;
    const uint8_t arg = next.arg;
    const uint32_t length = next.length;
    const QVNET_HANDLE login = kLogins[arg & 1];
    CIDVRAlarmUpSubcrible* target = targets[(arg >> 1) & 1];
    switch (op % 4) {
      case 0:
      case 1: {
        in.Take(op % 4 == 0 ? length % 1024 : length % 2048, &bytes);
        if ((op & 4) && bytes.size() >= 16) {
          const uint32_t id = 1 + ((op >> 3) & 3);
          std::memcpy(bytes.data() + 4, &id, 4);
          const uint16_t type = kTypes[(op >> 5) & 7];
          std::memcpy(bytes.data() + 12, &type, 2);
          bytes[15] = static_cast<uint8_t>((arg >> 2) % 4);
        }
        const uint8_t* p = bytes.empty() ? nullptr : bytes.data();
        {
          COSAutoLock lock(g_csIvaAlarm);
          if (op % 4 == 0)
            target->DealAlarm(login, p, static_cast<uint32_t>(bytes.size()));
          else
            target->DealPic(login, 0, (arg >> 4) % 4 == 2 ? 1 : (arg >> 4) % 4, p, static_cast<int32_t>(bytes.size()),
                            (arg >> 6) % 6);
        }
        break;
      }
      case 2:
        CIDVRAlarmUpPicture::TimerCallBack(reinterpret_cast<uintptr_t>(&target->Pictures()));
        break;
      default:
        target->Pictures().ReleaseLogin(login);
        target->ReleaseHeaders(login);
        break;
    }
    CIDVRAlarmUpSubcrible::FlushDeliveries();
  }
  for (CIDVRAlarmUpSubcrible* t : targets) {
    t->Pictures().ReleaseAll();
    t->ReleaseAllHeaders();
  }
  return 0;
}
