// The recorder's device state (types 1, 4, 15 and 16 of QVNET_QueryDevState), and a
// TV-wall decoder beside it (the stand-in holds one on port 5070 when scripts/demo.sh
// runs it): its TVs and splits, the encoder of one channel, and a screen change whose
// verdict arrives in the operate callback.
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "demo.h"

namespace {

constexpr uint16_t kDecoderPort = 5070;
constexpr int32_t kWait = 2000;

const char* const kLanguageNames[] = {
    "English", "SimpChinese", "TradChinese", "Italian",  "Spanish",    "Japanese",   "Russian",  "French",
    "German",  "Portugal",    "Turkey",      "Poland",   "Romanian",   "Hungarian",  "Finnish",  "Estonian",
    "Korean",  "Farsi",       "Dansk",       "Czechish", "Bulgaria",   "Slovakian",  "Slovenia", "Croatian",
    "Dutch",   "Greek",       "Ukrainian",   "Swedish",  "Serbian",    "Vietnamese", "Lithuanian", "Filipino",
    "Arabic",  "Catalan",     "Latvian",     "Thai",     "Hebrew",     "Bosnian"};
constexpr unsigned kLanguageCount = sizeof kLanguageNames / sizeof kLanguageNames[0];

std::string Bits(const unsigned char* flags, uint32_t n) {
  std::string s;
  for (uint32_t i = 0; i < n; ++i) s += flags[i] ? '1' : '.';
  return s;
}

std::atomic<int> g_operateKind{0};
std::atomic<uint32_t> g_operateVerdict{0xFFFFFFFFu};

void QVNET_CALL OnOperate(int32_t kind, void* result, QVNET_USER) {
  uint32_t verdict = 0xFFFFFFFFu;
  if (result != nullptr) std::memcpy(&verdict, result, 4);
  g_operateVerdict = verdict;
  g_operateKind = kind;
}

}  // namespace

int RunDevStateDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;
  PrintHeading("Device state (QVNET_QueryDevState)");
  uint32_t len = 0;
  QVNET_DEVSTATE_ALARM_CHANNEL_INFO alarms;
  std::memset(&alarms, 0, sizeof alarms);
  if (QVNET_QueryDevState(login, QVNET_DEVSTATE_ALARM_CHANNEL, &alarms, sizeof alarms, &len, kWait)) {
    const uint32_t inputs = alarms.dwAlarmInCount < 32 ? alarms.dwAlarmInCount : 32;
    const uint32_t channels = alarms.dwChannelCount < 32 ? alarms.dwChannelCount : 32;
    PrintField("Alarm inputs active", Bits(alarms.byAlarmIn, inputs));
    PrintField("Channel states (set 1)", Bits(alarms.byChannelSet1, channels));
    PrintField("Channel states (set 2)", Bits(alarms.byChannelSet2, channels));
  } else {
    PrintField("Alarm inputs and channels", LastErrorText());
    ++failures;
  }
  static QVNET_DEVSTATE_DISK_LIST disks;
  std::memset(&disks, 0, sizeof disks);
  if (QVNET_QueryDevState(login, QVNET_DEVSTATE_DISKS, &disks, sizeof disks, &len, kWait)) {
    PrintField("Disks", Format("%u", disks.dwCount));
    for (uint32_t i = 0; i < disks.dwCount && i < 32; ++i)
      PrintField(Format("  disk %u", i), Format("sizes %u / %u, state %u, partition %u", disks.stDisk[i].dwSize1,
                                                disks.stDisk[i].dwSize2, disks.stDisk[i].byState,
                                                disks.stDisk[i].byPartition));
  } else {
    PrintField("Disks", LastErrorText());
    ++failures;
  }
  static QVNET_DEVSTATE_IDENTITY_INFO id;
  std::memset(&id, 0, sizeof id);
  if (QVNET_QueryDevState(login, QVNET_DEVSTATE_IDENTITY, &id, sizeof id, &len, kWait)) {
    PrintField("Serial number", FieldText(id.szSerial, sizeof id.szSerial));
    PrintField("Model", FieldText(id.szShortText, sizeof id.szShortText));
    PrintField("Software version", FieldText(id.szSoftwareVersion, sizeof id.szSoftwareVersion));
    PrintField("Protocol version", Format("%u", id.dwProtocolVersion));
  } else {
    PrintField("Identity", LastErrorText());
    ++failures;
  }
  QVNET_DEVSTATE_LANGUAGE_LIST langs;
  std::memset(&langs, 0, sizeof langs);
  if (QVNET_QueryDevState(login, QVNET_DEVSTATE_LANGUAGES, &langs, sizeof langs, &len, kWait)) {
    std::string names;
    for (uint32_t i = 0; i < langs.dwCount && i < sizeof langs.byLanguage; ++i) {
      const unsigned n = langs.byLanguage[i];
      names += (i ? ", " : "") + (n < kLanguageCount ? std::string(kLanguageNames[n]) : Format("language %u", n));
    }
    PrintField("Languages", names);
  } else {
    PrintField("Languages", LastErrorText());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

int RunDecoderDemo(QVNET_HANDLE, const DemoOptions& options) {
  PrintHeading(Format("TV-wall decoder at %s:%u", options.ip.c_str(), kDecoderPort));
  const QVNET_HANDLE decoder =
      QVNET_Login(options.ip.c_str(), kDecoderPort, options.user.c_str(), options.password.c_str(), nullptr, nullptr);
  if (decoder == 0) {
    PrintField("No decoder", LastErrorText());
    return 0;
  }
  int failures = 0;
  QVNET_DECODER_INFO info;
  if (QVNET_QueryDecoderInfo(decoder, &info, kWait)) {
    PrintField("TV outputs / channels", Format("%u / %u", info.dwTVCount, info.dwChannelCount));
    for (uint32_t tv = 0; tv < info.dwTVCount && tv < 16; ++tv)
      PrintField(Format("  TV %u", tv), Format("%s, %u-way split", info.byTVEnable[tv] ? "on" : "off",
                                              info.bySplitMode[tv]));
  } else {
    PrintField("Decoder", LastErrorText());
    ++failures;
  }
  QVNET_DEC_ENCODER_INFO enc;
  if (QVNET_QueryDecEncoderInfo(decoder, 5, &enc, kWait)) {
    PrintField("Channel 5's encoder", Format("%s port %u channel %u (%s)", enc.szIPLong, enc.wPort, enc.dwDstChn,
                                             FieldText(enc.szDeviceName, sizeof enc.szDeviceName).c_str()));
  } else {
    PrintField("Channel 5's encoder", LastErrorText());
    ++failures;
  }
  QVNET_SetOperateCallBack(decoder, OnOperate, 0);
  unsigned char channels[2] = {5, 6};
  const QVNET_HANDLE op = QVNET_CtrlDecTVScreen(decoder, 0, 0, 2, channels, 2, 0);
  if (op != 0) {
    for (int i = 0; i < 100 && g_operateKind.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PrintField("TV 0 -> 2-way split of 5, 6",
               g_operateKind.load() == 1 ? (g_operateVerdict.load() == 0 ? "done (operate callback, kind 1)"
                                                                         : Format("refused (%u)", g_operateVerdict.load()))
                                         : "no result");
    QVNET_DEC_TV_INFO tv;
    if (QVNET_QueryDecoderTVInfo(decoder, 0, &tv, kWait))
      PrintField("TV 0 now shows", Format("%u channels, first from %s", tv.dwChannelCount, tv.stEncoder[0].szIP));
  } else {
    PrintField("Screen change", LastErrorText());
    ++failures;
  }
  QVNET_Logout(decoder);
  return failures == 0 ? 0 : 1;
}
