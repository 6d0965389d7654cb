// Command 1: the device attributes record QVNET_DEV_DEVICE_CFG, read from the
// device's attribute, version and short-text replies, its serial text, its type and
// three configuration blocks; written back into configuration block 0 only.
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "config/config_text.h"
#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "platform/os_time.h"

namespace {

// The process-wide values of the last command-1 read. Each is one atomic word: the
// last read wins, and readers on other threads always see a whole value.
std::atomic<uint32_t> g_playerDeviceCode{0};
std::atomic<int32_t> g_lastChannelCount{0};
std::atomic<int32_t> g_lastAlarmInCount{0};

constexpr uint32_t kRecordSize = sizeof(QVNET_DEV_DEVICE_CFG);
constexpr uint32_t kAttrSize = 32;      // system-information subtype 1
constexpr uint32_t kVersionSize = 32;   // subtype 8
constexpr uint32_t kShortTextSize = 32; // subtype 11
constexpr uint32_t kGeneralSize = 22;   // configuration block 0
constexpr uint32_t kExtSize = 8;        // block 210, index 0
constexpr uint32_t kExtInfoSize = 8320; // block 210, index 1
constexpr uint32_t kBlock16Size = 388;  // block 16

constexpr uint32_t kGeneralType = 0;
constexpr uint32_t kExtType = 210;
constexpr uint32_t kBlock16Type = 16;

uint32_t U32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t U16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Where each general setting of block 0 stands in the record.
struct GeneralField {
  uint32_t blockOffset;
  uint32_t width;  // bytes
  size_t recordOffset;
};
constexpr GeneralField kGeneralFields[] = {
    {8, 2, offsetof(QVNET_DEV_DEVICE_CFG, wGeneral8)},
    {10, 1, offsetof(QVNET_DEV_DEVICE_CFG, byGeneral10)},
    {11, 1, offsetof(QVNET_DEV_DEVICE_CFG, byGeneral11)},
    {12, 1, offsetof(QVNET_DEV_DEVICE_CFG, byGeneral12)},
    {13, 1, offsetof(QVNET_DEV_DEVICE_CFG, byGeneral13)},
    {15, 1, offsetof(QVNET_DEV_DEVICE_CFG, byGeneral15)},
    {16, 1, offsetof(QVNET_DEV_DEVICE_CFG, byGeneral16)},
    {17, 1, offsetof(QVNET_DEV_DEVICE_CFG, byGeneral17)},
    {18, 1, offsetof(QVNET_DEV_DEVICE_CFG, byGeneral18)},
    // Byte 19 goes to the low byte of the record's 16-bit word at 2.
    {19, 1, offsetof(QVNET_DEV_DEVICE_CFG, wGeneral19)},
};

}  // namespace

int32_t DeviceCfgFromAttributes(QVNET_DEV_DEVICE_CFG* cfg, const uint8_t* reply, uint32_t length,
                                int32_t deviceType) {
  if (cfg == nullptr || reply == nullptr || length != kAttrSize) return QvErrorCode(QVNET_ERROR_GET_DEVICE_ATTR);
  const uint8_t* s1 = reply;
  cfg->dwSoftwareVersion = (static_cast<uint32_t>(s1[0]) << 16) | s1[1];
  cfg->dwDeviceVersion =
      (static_cast<uint32_t>(U16(s1 + 12)) << 16) | (static_cast<uint32_t>(s1[14]) << 8) | s1[15];
  cfg->dwInfo18 = U32(s1 + 18);
  cfg->byDevType = static_cast<uint8_t>(deviceType);
  cfg->byVideoChannelNum = s1[2];
  cfg->byInfo3 = s1[3];
  cfg->byConst1[0] = cfg->byConst1[1] = cfg->byConst1[2] = 1;
  cfg->byAlarmInNum = s1[4];
  cfg->byAlarmOutNum = s1[5];
  cfg->byInfo7 = s1[7];
  cfg->byInfo8 = s1[8];
  cfg->byInfo6 = s1[6];
  cfg->byInfo9 = s1[9];
  cfg->byInfo10 = s1[10];
  cfg->byConst2 = 1;
  cfg->byInfo11 = s1[11];
  cfg->dwDeviceCode = (static_cast<uint32_t>(s1[22]) << 16) + (static_cast<uint32_t>(s1[23]) << 8) + s1[24];
  return 0;
}

int32_t DeviceCfgFromGeneral(QVNET_DEV_DEVICE_CFG* cfg, const uint8_t* block, uint32_t length) {
  if (cfg == nullptr || block == nullptr || length != kGeneralSize)
    return QvErrorCode(QVNET_ERROR_GETCFG_DEVICE_GENERAL);
  for (const GeneralField& f : kGeneralFields)
    std::memcpy(reinterpret_cast<uint8_t*>(cfg) + f.recordOffset, block + f.blockOffset, f.width);
  return 0;
}

int32_t DeviceCfgToGeneral(const QVNET_DEV_DEVICE_CFG* cfg, uint8_t* block, uint32_t length) {
  if (cfg == nullptr || block == nullptr || length != kGeneralSize) return -1;
  for (const GeneralField& f : kGeneralFields)
    std::memcpy(block + f.blockOffset, reinterpret_cast<const uint8_t*>(cfg) + f.recordOffset, f.width);
  return 0;
}

int32_t DeviceCfgFromExtension(QVNET_DEV_DEVICE_CFG* cfg, const uint8_t* block, uint32_t length) {
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_GETCFG_DEVICE_EXT);
  if (block == nullptr || length != kExtSize) {
    cfg->dwExtValue1 = 0;
    cfg->dwExtValue0 = 0;
    return QvErrorCode(QVNET_ERROR_GETCFG_DEVICE_EXT);
  }
  cfg->dwExtValue1 = U32(block + 4);
  cfg->dwExtValue0 = U32(block);
  return 0;
}

void DeviceCfgFromExtensionInfo(QVNET_DEV_DEVICE_CFG* cfg, const uint8_t* block, uint32_t length) {
  if (cfg == nullptr) return;
  if (block == nullptr || length <= kExtSize) {
    cfg->dwExtInfoWord = 1;
    return;
  }
  cfg->dwExtInfoWord = U32(block);
  uint32_t textBytes = length - 4;
  if (textBytes > sizeof cfg->szExtInfoText) textBytes = sizeof cfg->szExtInfoText;
  std::memcpy(cfg->szExtInfoText, block + 4, textBytes);
}

uint32_t CDevConfig::GetPlayerDeviceCode() { return g_playerDeviceCode.load(std::memory_order_acquire); }
int32_t CDevConfig::GetLastChannelCount() { return g_lastChannelCount.load(std::memory_order_acquire); }
int32_t CDevConfig::GetLastAlarmInCount() { return g_lastAlarmInCount.load(std::memory_order_acquire); }
void CDevConfig::SetPlayerDeviceCode(uint32_t code) { g_playerDeviceCode.store(code, std::memory_order_release); }

void StoreDeviceCfgCounts(const uint8_t* record) {
  g_lastChannelCount.store(record[offsetof(QVNET_DEV_DEVICE_CFG, byVideoChannelNum)], std::memory_order_release);
  g_lastAlarmInCount.store(record[offsetof(QVNET_DEV_DEVICE_CFG, byAlarmInNum)], std::memory_order_release);
}

int32_t ParseVersionText(const char* text, uint32_t length, uint32_t* out) {
  if (out == nullptr) return -1;
  *out = 0;
  if (text == nullptr) return 0;
  const char* dot = static_cast<const char*>(std::memchr(text, '.', length));
  if (dot == nullptr) return 0;
  const uint32_t firstLen = static_cast<uint32_t>(dot - text);
  if (firstLen >= 32) return -1;
  *out = static_cast<uint32_t>(ParseDecimal(text, firstLen)) << 16;
  const char* rest = dot + 1;
  const uint32_t restLen = length - firstLen - 1;
  const char* second = static_cast<const char*>(std::memchr(rest, '.', restLen));
  const uint32_t secondLen = second != nullptr ? static_cast<uint32_t>(second - rest) : restLen;
  if (secondLen >= 32) return -1;
  *out |= static_cast<uint32_t>(ParseDecimal(rest, secondLen));
  return 0;
}

int32_t GetDeviceCfg(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.login == 0 || args.record == nullptr || args.size < kRecordSize) return -1;
  QVNET_DEV_DEVICE_CFG cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.wSize = static_cast<uint16_t>(kRecordSize);

  // The attribute reply: required. The device code it carries is kept at once.
  uint8_t s1[kAttrSize] = {};
  uint32_t length = 0;
  int32_t result = config.QuerySysInfo(args.login, kSysInfoAttributes, s1, sizeof s1, &length, args.waitMs);
  if (result < 0) return QvErrorCode(QVNET_ERROR_GET_DEVICE_ATTR);
  qvdvr_dev* device = LoginToDevice(args.login);
  const int32_t deviceType =
      device->fn != nullptr && device->fn->get_device_type != nullptr ? device->fn->get_device_type(device) : 0;
  result = DeviceCfgFromAttributes(&cfg, s1, length, deviceType);
  if (result < 0) return result;
  CDevConfig::SetPlayerDeviceCode(cfg.dwDeviceCode);

  // The software version text replaces the attribute reply's version bytes.
  char version[kVersionSize] = {};
  length = 0;
  result = config.QuerySysInfo(args.login, kSysInfoVersion, version, sizeof version, &length, args.waitMs);
  if (result >= 0) {
    uint32_t word = 0;
    ParseVersionText(version, length <= sizeof version ? length : 0, &word);
    cfg.dwSoftwareVersion = word;
  }

  // The serial text, when the device can tell it: its first 32 characters.
  char serial[CDevConfig::kSerialLen] = {};
  if (config.GetDevSerial(args.login, serial, sizeof serial) == 0) std::memcpy(cfg.szSerialNumber, serial, 32);

  // The general block: required.
  uint8_t general[kGeneralSize] = {};
  length = 0;
  result = config.QueryConfig(args.login, kGeneralType, 0, general, sizeof general, &length, args.waitMs);
  if (result < 0) return QvErrorCode(QVNET_ERROR_GETCFG_DEVICE_GENERAL);
  result = DeviceCfgFromGeneral(&cfg, general, length);
  if (result < 0) return result;

  // The extension block, index 0: required.
  uint8_t ext[kExtSize] = {};
  length = 0;
  result = config.QueryConfig(args.login, kExtType, 0, ext, sizeof ext, &length, args.waitMs);
  result = DeviceCfgFromExtension(&cfg, ext, result < 0 ? 0 : length);
  if (result < 0) return result;

  // The extension block, index 1: a word and a text when the device has it.
  std::unique_ptr<uint8_t[]> info(new (std::nothrow) uint8_t[kExtInfoSize]());
  if (!info) return -1;
  length = 0;
  result = config.QueryConfig(args.login, kExtType, 1, info.get(), kExtInfoSize, &length, args.waitMs);
  DeviceCfgFromExtensionInfo(&cfg, info.get(), result < 0 || length > kExtInfoSize ? 0 : length);

  // Block 16, taken only when complete.
  uint8_t block16[kBlock16Size] = {};
  length = 0;
  result = config.QueryConfig(args.login, kBlock16Type, 0, block16, sizeof block16, &length, args.waitMs);
  if (result >= 0 && length == kBlock16Size) std::memcpy(cfg.byGeneralBlock, block16, kBlock16Size);

  cfg.dwFlags |= 0x3u;

  // The short text, when the device has it.
  char text[kShortTextSize] = {};
  length = 0;
  result = config.QuerySysInfo(args.login, kSysInfoShortText, text, sizeof text, &length, args.waitMs);
  if (result >= 0) {
    std::memcpy(cfg.szDevTypeText, text, sizeof cfg.szDevTypeText);
    cfg.szDevTypeText[sizeof cfg.szDevTypeText - 1] = '\0';
  }

  std::memcpy(args.record, &cfg, kRecordSize);
  return 0;
}

int32_t SetDeviceCfg(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.login == 0 || args.record == nullptr || args.size < kRecordSize) return -1;
  QVNET_DEV_DEVICE_CFG cfg;
  std::memcpy(&cfg, args.record, sizeof cfg);
  uint8_t general[kGeneralSize] = {};
  uint32_t length = 0;
  const int32_t read =
      config.QueryConfig(args.login, kGeneralType, 0, general, sizeof general, &length, args.waitMs);
  if (read < 0 || length != kGeneralSize) return -1;
  // Only the settings the record maps change; every other byte goes back as read.
  DeviceCfgToGeneral(&cfg, general, sizeof general);
  const int32_t written =
      config.SetupConfig(args.login, kGeneralType, 0, general, static_cast<int32_t>(sizeof general), args.waitMs);
  if (written < 0) return QvErrorCode(QVNET_ERROR_SETCFG_DEVICE);
  OSSleep(0);
  return 0;
}
