// Step: configuration records. Reads the network settings (command 2), channel 1's
// settings (command 3) and its Monday record schedule (command 5), the serial ports
// (command 6), and renames a channel and reads the name back (command 3 set).
#include <cstring>
#include <string>

#include "demo.h"

namespace {

constexpr int32_t kWait = 3000;

const char* LinkModeText(uint8_t mode) {
  switch (mode) {
    case QVNET_LINK_10M_FULL: return "10Mbps full";
    case QVNET_LINK_10M_AUTO: return "10Mbps auto";
    case QVNET_LINK_10M_HALF: return "10Mbps half";
    case QVNET_LINK_100M_FULL: return "100Mbps full";
    case QVNET_LINK_100M_AUTO: return "100Mbps auto";
    case QVNET_LINK_100M_HALF: return "100Mbps half";
    default: return "auto";
  }
}

std::string Section(const QVNET_TIME_SECTION& s) {
  return Format("%02u:%02u-%02u:%02u kinds 0x%X", s.dwBeginHour, s.dwBeginMinute, s.dwEndHour, s.dwEndMinute,
                s.dwFlags);
}

const uint32_t kBauds[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

}  // namespace

int RunConfigRecordsDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;
  uint32_t retLen = 0;

  PrintHeading("Network settings (QVNET_GetDevConfig, command 2)");
  static QVNET_DEV_NET_CFG net;
  if (QVNET_GetDevConfig(login, QVNET_DEV_CMD_NET_CFG, -1, &net, sizeof net, &retLen, kWait)) {
    PrintField("Record", Format("%u bytes", retLen));
    for (int i = 0; i < QVNET_NET_CARD_COUNT && net.stCard[i].szAddress[0] != '\0'; ++i) {
      const QVNET_NET_CARD& c = net.stCard[i];
      PrintField(Format("Card %d", i + 1),
                 Format("%.16s/%.16s gw %.16s, %s, MAC %.40s%s", c.szAddress, c.szMask, c.szGateway,
                        LinkModeText(c.byLinkMode), c.szMacAddress, c.byDefault ? ", default" : ""));
    }
    PrintField("Server", Format("%.16s port %u", net.szServerAddress, net.wServerPort));
    PrintField("Mail server", FieldText(net.stService1.szField0, sizeof net.stService1.szField0));
    PrintField("Name server", FieldText(net.stServerText.szName, sizeof net.stServerText.szName) +
                                  Format(" port %u", net.stServerText.wPort));
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }

  PrintHeading("Channel 1 (QVNET_GetDevConfig, commands 3 and 5)");
  QVNET_DEV_CHANNEL_CFG channel;
  if (QVNET_GetDevConfig(login, QVNET_DEV_CMD_CHANNEL_CFG, 0, &channel, sizeof channel, &retLen, kWait)) {
    PrintField("Name", FieldText(channel.szChannelName, sizeof channel.szChannelName));
    PrintField("Main stream", Format("values %u %u %u %u, word %u", channel.stStream1[0].byValue0,
                                     channel.stStream1[0].byValue1, channel.stStream1[0].byValue2,
                                     channel.stStream1[0].byValue3, channel.stStream1[0].wValue));
    const QVNET_COLOR_PERIOD& day = channel.stColor[0];
    PrintField("Colour period 1", Format("%02u:00-%02u:00 brightness %u, gain %s", day.dwBeginHour, day.dwEndHour,
                                         day.byBrightness, day.byGainEnable ? std::to_string(day.byGain).c_str() : "off"));
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }
  static QVNET_DEV_RECORD_CFG record;
  if (QVNET_GetDevConfig(login, QVNET_DEV_CMD_RECORD_CFG, 0, &record, sizeof record, &retLen, kWait)) {
    std::string monday;
    for (int s = 0; s < QVNET_SCHEDULE_SECTIONS; ++s) {
      const QVNET_TIME_SECTION& t = record.stSchedule.stSection[1][s];
      if (t.dwFlags == 0) continue;
      monday += (monday.empty() ? "" : ", ") + Section(t);
    }
    PrintField("Monday schedule", monday.empty() ? "none" : monday);
  } else {
    PrintField("Schedule failed", LastErrorText());
    ++failures;
  }

  PrintHeading("Serial ports (QVNET_GetDevConfig, command 6)");
  static QVNET_DEV_COMM_CFG comm;
  if (QVNET_GetDevConfig(login, QVNET_DEV_CMD_COMM_CFG, -1, &comm, sizeof comm, &retLen, kWait)) {
    std::string protocols;
    for (uint32_t i = 0; i < comm.dwProtocolCount && i < 4; ++i)
      protocols += (i ? ", " : "") + FieldText(comm.szProtocol[i], 16);
    PrintField("Protocols", Format("%u: %s%s", comm.dwProtocolCount, protocols.c_str(), comm.dwProtocolCount > 4 ? ", ..." : ""));
    const QVNET_COMM_CHANNEL& c = comm.stChannel[0];
    PrintField("Channel 1 port", Format("%u baud, %u data bits, protocol %u, address %u",
                                        c.byBaudCode < 10 ? kBauds[c.byBaudCode] : 0, c.byDataBits + 5u,
                                        c.byProtocol, c.byAddress));
    PrintField("Second port", Format("%u baud, protocol %s", comm.byBaudCode < 10 ? kBauds[comm.byBaudCode] : 0,
                                     comm.byProtocol2 < comm.dwProtocol2Count
                                         ? FieldText(comm.szProtocol2[comm.byProtocol2], 16).c_str()
                                         : "none"));
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }

  PrintHeading("Channel rename (QVNET_SetDevConfig, command 3)");
  if (QVNET_GetDevConfig(login, QVNET_DEV_CMD_CHANNEL_CFG, 1, &channel, sizeof channel, &retLen, kWait)) {
    const std::string before = FieldText(channel.szChannelName, sizeof channel.szChannelName);
    std::memset(channel.szChannelName, 0, sizeof channel.szChannelName);
    std::strcpy(channel.szChannelName, "Loading bay");
    if (QVNET_SetDevConfig(login, QVNET_DEV_CMD_CHANNEL_CFG, 1, &channel, sizeof channel, kWait) &&
        QVNET_GetDevConfig(login, QVNET_DEV_CMD_CHANNEL_CFG, 1, &channel, sizeof channel, &retLen, kWait)) {
      PrintField("Channel 2", before + " -> " + FieldText(channel.szChannelName, sizeof channel.szChannelName));
    } else {
      PrintField("Failed", LastErrorText());
      ++failures;
    }
  } else {
    PrintField("Failed", LastErrorText());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
