// The channel-name setup: the host's 32-byte name slots sent to the device as a
// setup of configuration type 10, in the form the device reports its names in: a
// "&&" list of UTF-8 names (bit 1 of the device's capability flags, set by the name
// query when the device answered with a list) or sixteen 32-byte UTF-8 slots. The
// setup is fire-and-forget: its channel is closed at once.
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

constexpr uint32_t kNameSlot = 32;
constexpr int32_t kFixedSlots = 16;
constexpr int32_t kMinBuffer = kFixedSlots * kNameSlot;  // 512
constexpr uint32_t kNameConfigType = 10;
constexpr uint32_t kAbilityNameList = 2;
constexpr int32_t kListMaxNames = 32;
constexpr uint32_t kListNameMax = 64;
// 32 names of 64 bytes with the separators between them.
constexpr uint32_t kListPayloadMax = kListMaxNames * kListNameMax + (kListMaxNames - 1) * 2;
constexpr uint32_t kFixedPayload = kFixedSlots * kNameSlot;

constexpr size_t kConvertSize = 66;

// The UTF-8 form of a 32-byte host slot in out (kConvertSize bytes), cut on a whole
// character to at most limit bytes; returns its length.
size_t SlotToUtf8(const char* slot, char* out, size_t limit) {
  char text[kNameSlot + 1] = {};
  std::memcpy(text, slot, kNameSlot);
  std::memset(out, 0, kConvertSize);
  const int n = AnsiToUtf8(text, static_cast<int>(strnlen(text, kNameSlot)), out, static_cast<int>(kConvertSize));
  if (n <= 0) return 0;
  if (static_cast<size_t>(n) > limit) TruncateUtf8(out, static_cast<int>(limit));
  return strnlen(out, limit);
}

}  // namespace

int32_t CDevConfig::SetupChannelName(LoginHandle login, const char* buffer, int32_t size) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || size < kMinBuffer) return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  std::unique_ptr<char[]> payload(new (std::nothrow) char[kListPayloadMax]());
  if (!payload) return QvErrorCode(QVNET_ERROR_SYSTEM);
  uint32_t flags = 0;
  if (device->fn->get_info == nullptr || device->fn->get_info(device, info_ability_flags, &flags) == 0) flags = 0;

  uint32_t length = 0;
  if (flags & kAbilityNameList) {
    int32_t names = DeviceChannelCount(device);
    if (names > kListMaxNames) names = kListMaxNames;
    const int32_t inBuffer = size / static_cast<int32_t>(kNameSlot);
    if (names > inBuffer) names = inBuffer;
    for (int32_t i = 0; i < names; ++i) {
      if (i > 0) {
        std::memcpy(payload.get() + length, "&&", 2);
        length += 2;
      }
      char name[kConvertSize];
      const size_t n = SlotToUtf8(buffer + static_cast<size_t>(i) * kNameSlot, name, kListNameMax);
      std::memcpy(payload.get() + length, name, n);
      length += static_cast<uint32_t>(n);
    }
  } else {
    for (int32_t i = 0; i < kFixedSlots; ++i) {
      // Cut on a whole character within the 32-byte slot.
      char name[kConvertSize];
      const size_t n = SlotToUtf8(buffer + static_cast<size_t>(i) * kNameSlot, name, kNameSlot);
      std::memcpy(payload.get() + static_cast<size_t>(i) * kNameSlot, name, n);
    }
    length = kFixedPayload;
  }

  qvdvr_setup_block block;
  std::memset(&block, 0, sizeof block);
  block.kind = kDevReqConfig;
  block.type = kNameConfigType;
  block.data = payload.get();
  block.data_len = length;
  return SendSetupBlock(device, block);
}
