// The handlers of the Get/Set device configuration commands, one pair per record
// family. Each is entered in its command's row of dev_config_commands.cpp; a command
// whose record goes to one CDevConfig member as it is has no handler of its own here
// (its row names the member).
#ifndef QV_CONFIG_DEV_CONFIG_HANDLERS_H
#define QV_CONFIG_DEV_CONFIG_HANDLERS_H

#include <cstdint>

#include "config/dev_config_commands.h"
#include "qvnetsdk.h"

// Command 1: QVNET_DEV_DEVICE_CFG (dev_device_cfg.cpp).
int32_t GetDeviceCfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetDeviceCfg(CDevConfig& config, const DevConfigSetArgs& args);
// After a successful command-1 read: keeps the record's channel count and alarm-input
// count as the process-wide last values.
void StoreDeviceCfgCounts(const uint8_t* record);

// The pieces of the command-1 record, each from one device reply (lengths as the
// transport reported them; a reply of the wrong length fills nothing).
// The 32-byte attribute reply: 0 or QVNET_ERROR_GET_DEVICE_ATTR.
int32_t DeviceCfgFromAttributes(QVNET_DEV_DEVICE_CFG* cfg, const uint8_t* reply, uint32_t length,
                                int32_t deviceType);
// The 22-byte general block: 0 or QVNET_ERROR_GETCFG_DEVICE_GENERAL.
int32_t DeviceCfgFromGeneral(QVNET_DEV_DEVICE_CFG* cfg, const uint8_t* block, uint32_t length);
// The record's general settings into a 22-byte general block read from the device
// (the block's other bytes stay): 0, or -1 for a block of another length.
int32_t DeviceCfgToGeneral(const QVNET_DEV_DEVICE_CFG* cfg, uint8_t* block, uint32_t length);
// The 8-byte extension block: 0 or QVNET_ERROR_GETCFG_DEVICE_EXT (its fields then 0).
int32_t DeviceCfgFromExtension(QVNET_DEV_DEVICE_CFG* cfg, const uint8_t* block, uint32_t length);
// The extension information (index 1): used when longer than 8 bytes, else the word
// is 1.
void DeviceCfgFromExtensionInfo(QVNET_DEV_DEVICE_CFG* cfg, const uint8_t* block, uint32_t length);

// Command 2: QVNET_DEV_NET_CFG in its three sizes; command 34: QVNET_DEV_SERVER_LINK_CFG
// (dev_config_net.cpp).
int32_t GetNetCfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetNetCfg(CDevConfig& config, const DevConfigSetArgs& args);
int32_t GetServerLinkCfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetServerLinkCfg(CDevConfig& config, const DevConfigSetArgs& args);

// Command 3: QVNET_DEV_CHANNEL_CFG; command 13: QVNET_DEV_CMD13_CFG
// (dev_config_channel.cpp).
int32_t SetChannelCfgRecords(CDevConfig& config, const DevConfigSetArgs& args);
int32_t GetCmd13Cfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetCmd13Cfg(CDevConfig& config, const DevConfigSetArgs& args);

// Command 5: QVNET_DEV_RECORD_CFG; the old writer for devices of protocol 2 or lower
// (dev_config_record.cpp).
int32_t GetRecordCfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetRecordCfg(CDevConfig& config, const DevConfigSetArgs& args);
int32_t SetRecordCfgOld(CDevConfig& config, const DevConfigSetArgs& args);

// Command 6: QVNET_DEV_COMM_CFG (dev_config_comm.cpp).
int32_t GetCommCfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetCommCfg(CDevConfig& config, const DevConfigSetArgs& args);
// The rank of a protocol's bit among the mask's set bits below it, and the bit of a
// rank (32 when the mask has fewer set bits).
uint32_t ProtocolPosition(uint32_t mask, uint32_t bit);
uint32_t ProtocolBit(uint32_t mask, uint32_t position);

// Command 7: QVNET_DEV_ALARM_CFG (dev_config_alarm.cpp).
int32_t GetAlarmCfgRecord(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetAlarmCfgRecord(CDevConfig& config, const DevConfigSetArgs& args);

// Command 25: QVNET_DEV_ALARM_SOURCE_CFG (dev_config_alarm_source.cpp).
int32_t GetAlarmSourceRecord(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetAlarmSourceRecord(CDevConfig& config, const DevConfigSetArgs& args);

// Command 30: QVNET_DEV_AUDIO_DETECT_CFG (dev_config_audio_detect.cpp).
int32_t GetAudioDetectRecord(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetAudioDetectRecord(CDevConfig& config, const DevConfigSetArgs& args);

// Commands 4, 8 and 10: QVNET_DEV_CMD4_CFG, QVNET_DEV_TIME_CFG, QVNET_DEV_CMD10_CFG
// (dev_config_small.cpp).
int32_t GetCmd4Cfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetCmd4Cfg(CDevConfig& config, const DevConfigSetArgs& args);
int32_t GetTimeCfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetTimeCfg(CDevConfig& config, const DevConfigSetArgs& args);
int32_t GetCmd10Cfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetCmd10Cfg(CDevConfig& config, const DevConfigSetArgs& args);

// Commands 11, 12 and 14: the text-list records (dev_config_lists.cpp).
int32_t GetCmd11Cfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetCmd11Cfg(CDevConfig& config, const DevConfigSetArgs& args);
int32_t GetCmd12Cfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetCmd12Cfg(CDevConfig& config, const DevConfigSetArgs& args);
int32_t GetCmd14Cfg(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetCmd14Cfg(CDevConfig& config, const DevConfigSetArgs& args);
// The text decoders on their own (length bytes, up to a NUL): 0, or -1 where a field
// stops the decoding (what was stored stays). *tenth: an entry carried field 9.
int32_t DecodeCmd12Text(const char* text, size_t length, QVNET_DEV_CMD12_CFG* cfg, bool* tenth);
int32_t DecodeCmd14Text(const char* text, size_t length, QVNET_DEV_CMD14_CFG* cfg);
// Command 12's block text in out (entries at most 400 bytes each): its length; 0
// with *result -1 when an entry does not fit.
uint32_t EncodeCmd12Text(const QVNET_DEV_CMD12_CFG* cfg, bool tenth, char* out, uint32_t outSize, int32_t* result);

// Commands 15, 16, 18 and 19 (dev_config_storage.cpp, dev_config_block190.cpp,
// dev_config_switches.cpp).
int32_t GetStorageServerRecord(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetStorageServerRecord(CDevConfig& config, const DevConfigSetArgs& args);
int32_t GetBlock190Record(CDevConfig& config, const DevConfigGetArgs& args);
int32_t SetBlock190Record(CDevConfig& config, const DevConfigSetArgs& args);
// The texts of blocks 133 and 42: 0 or -1 (a field of 32 or more characters, null
// arguments, an empty text). The builders write the text and its length (*length in:
// the buffer's size).
int32_t ParseQualityPolicyText(const char* text, uint32_t length, QVNET_DEV_QUALITY_POLICY_CFG* cfg);
int32_t BuildQualityPolicyText(const QVNET_DEV_QUALITY_POLICY_CFG* cfg, char* out, uint32_t* length);
int32_t ParseEnableText(const char* text, uint32_t length, QVNET_DEV_ENABLE_SWITCH_CFG* cfg);
int32_t BuildEnableText(const QVNET_DEV_ENABLE_SWITCH_CFG* cfg, char* out, uint32_t* length);

// Command 20 (dev_config_channel_text.cpp). The parser fills record `only` (one
// record) or records 1..n by their channel numbers (only -1): 0 or QVNET_ERROR_BAD_REPLY.
int32_t ParseChannelTextItems(const char* text, size_t length, uint8_t* records, int32_t n, int32_t only);

// Command 23 (dev_config_wireless.cpp): block 241's text (length bytes, up to a NUL) into the record: 0, -1 (no server),
// QVNET_ERROR_BAD_REPLY (more than 10 servers; the flag and text are filled).
int32_t ParseAutoRegisterText(const char* text, size_t length, QVNET_DEV_AUTOREGISTER_CFG* cfg);

// Commands 27 and 29 (dev_config_net_services.cpp): block 11's word list (host text) into the record (zeroed first): 0, or -1 for a null
// record or a text without words. The builder rebuilds it in the form of the device's
// current text: 0, -1 for null arguments or a current text without words,
// QVNET_ERROR_INVALID_ARG when the result does not fit outSize.
int32_t ParseTextServerCfg(const char* text, QVNET_DEV_TEXT_SERVER_CFG* cfg);
int32_t BuildTextServerCfg(char* out, uint32_t outSize, const char* current, const QVNET_DEV_TEXT_SERVER_CFG* cfg);
// Block 19's text form (length bytes): 0, or -1 for a line without ":".
int32_t ParseNetTimeText(const char* text, size_t length, QVNET_DEV_NETTIME_CFG* cfg);

// Command 33 (dev_config_store_rule.cpp). The rule text's parser: 0,
// QVNET_ERROR_BAD_REPLY (no word) or QVNET_ERROR_GETCFG_CMD33 (no point part).
int32_t ParsePeriodRuleText(const char* text, size_t length, QVNET_DEV_PERIOD_RULE_CFG* cfg);

// Commands 36 and 73 (dev_config_items_dial.cpp). The dial-up text's parser:
// 0, QVNET_ERROR_GETCFG_3G (no "iEnable" value) or QVNET_ERROR_BAD_REPLY (an empty time
// section); the time-section text "h:m:s-h:m:s" into bytes 1 to 6 of a section.
int32_t GetChannelBlockRecord(CDevConfig& config, const DevConfigGetArgs& args);
int32_t ParseMobileDialText(const char* text, QVNET_DEV_3G_CFG* cfg);
int32_t ParseTimeSectionText(const char* text, int32_t length, QVNET_3G_TIME_SECTION* section);

// The software version word of a version text of `length` bytes (zero bytes after the
// text included): the number before the first "." in the high 16 bits OR-ed with the
// number after it (up to the second "." or the end). 0 without a "."; -1 when a part
// has 32 or more characters (the word then holds what was read before).
int32_t ParseVersionText(const char* text, uint32_t length, uint32_t* out);

#endif  // QV_CONFIG_DEV_CONFIG_HANDLERS_H
