// Step: JSON configuration. Reads the device's function switches and its channels'
// record and stream states over the JSON request channel, each through one export.
#include <cstring>
#include <string>

#include "demo.h"

namespace {

// The record-state mask as "1 2 5 ..." (channels counted from 1).
std::string ChannelsInMask(uint32_t mask, int channels) {
  std::string out;
  for (int i = 0; i < channels && i < 32; ++i) {
    if ((mask >> i) & 1u) out += (out.empty() ? "" : " ") + std::to_string(i + 1);
  }
  return out.empty() ? "none" : out;
}

}  // namespace

int RunJsonConfigDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;

  PrintHeading("Function switches (QVNET_Dev_Enable, JSON \"DEVICE_ENABLE\")");
  QVNET_DEV_ENABLE_INFO enable;
  std::memset(&enable, 0, sizeof enable);
  if (QVNET_Dev_Enable(login, &enable)) {
    PrintField("Device type", FieldText(enable.szDevType, sizeof enable.szDevType));
    std::string names;
    int shown = 0;
    for (int i = 0; i < QVNET_DEV_ENABLE_MAX_NUM && enable.szEn[i][0] != '\0'; ++i, ++shown) {
      names += (names.empty() ? "" : ", ") +
               std::string(enable.szEn[i], strnlen(enable.szEn[i], QVNET_DEV_ENABLE_NAME_LEN)) +
               Format("=0x%X", enable.dwEnMask[i]);
    }
    PrintField("Switches", Format("%d", shown));
    if (!names.empty()) PrintField("Names and masks", names);
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }

  PrintHeading("Channel states (QVNET_GetChannelRecordState, QVNET_GetChannelStreamState)");
  QVNET_CHANNEL_RECORD_STATE record;
  std::memset(&record, 0, sizeof record);
  record.nSize = sizeof record;
  if (QVNET_GetChannelRecordState(login, &record)) {
    PrintField("Channels", Format("%d", record.nChannelNum));
    PrintField("Recording", ChannelsInMask(static_cast<uint32_t>(record.dwRecordStateMask), record.nChannelNum));
  } else {
    PrintField("Record state failed", LastErrorText());
    ++failures;
  }
  static QVNET_CHANNEL_STREAM_STATE stream;  // 16 KiB: kept off the stack
  std::memset(&stream, 0, sizeof stream);
  stream.nSize = sizeof stream;
  if (QVNET_GetChannelStreamState(login, &stream)) {
    std::string states;
    const int n = stream.nChannelNum < QVNET_JSON_MAX_CHANNEL_NUM ? stream.nChannelNum : QVNET_JSON_MAX_CHANNEL_NUM;
    for (int i = 0; i < n; ++i) states += (i ? " " : "") + std::to_string(stream.stream[i].nStreamState);
    PrintField("Stream states", states.empty() ? "none" : states);
  } else {
    PrintField("Stream state failed", LastErrorText());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
