// The stand-in's answers to the text-parameter requests of the extended configuration
// (see qvdvr_ext_config_sim.h). Each setting lives in the device's model as the public
// record it belongs to, so a reset of the stand-in forgets it.
#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "common/byte_fields.h"
#include "common/text_lines.h"
#include "control/dev_config_ex_text.h"
#include "qvdvr/qvdvr_ext_config_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using qvtext::Lines;
using qvtext::line;
using qvtext::parse_lines;

std::string value_of(const Lines& lines, const std::string& key) {
  for (const auto& l : lines)
    if (l.first == key) return l.second;
  return std::string();
}

int32_t int_of(const Lines& lines, const std::string& key) { return std::atoi(value_of(lines, key).c_str()); }

std::vector<std::string> values_of(const Lines& lines, const std::string& key) {
  std::vector<std::string> v;
  for (const auto& l : lines)
    if (l.first == key) v.push_back(l.second);
  return v;
}

using qvbytes::field_text;
using qvbytes::put_text;

// ---- kept settings ------------------------------------------------------------------

// The message receivers as the device keeps them: the list of the record and the title
// in UTF-8, as long as the setup block carries it (the record's title field, sized for
// the host's code page, would cut it).
struct KeptReceivers {
  QVNET_DEV_MSG_RECEIVERS_CFG list;  // szTitle unused
  char title[sizeof(ReceiversSetBlock::title)];
};

template <class T>
void seed(T& r, uint32_t code, uint32_t index, const DeviceConfig& cfg);

template <>
void seed(QVNET_DEV_IPFILTER_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.nEnable = 1;
  r.nType = 1;
  r.dwBannedNum = 1;
  put_text(r.szBannedIP[0], 16, "10.0.0.9");
  r.dwTrustNum = 2;
  put_text(r.szTrustIP[0], 16, "192.168.1.10");
  put_text(r.szTrustIP[1], 16, "192.168.1.11");
}
template <>
void seed(QVNET_DEV_TALK_ENCODE_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.nCompression = 14;
  r.nMode = 1;
}
template <>
void seed(QVNET_DEV_TYPE_VALUE_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.nType = 2;
  r.nValue = 30;
}
template <>
void seed(KeptReceivers& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.list.nEnable = 1;
  r.list.dwCount = 1;
  put_text(r.list.szReceivers[0], 32, "ops@example.com");
  r.list.byType = 1;
  put_text(r.title, sizeof r.title, "Alarm");
}
template <>
void seed(QVNET_DEV_MSG_LIST_CFG& r, uint32_t code, uint32_t, const DeviceConfig&) {
  r.nEnable = 1;
  r.dwCount = 1;
  put_text(r.szList[0], 32, code == 41 ? "dvr@example.com" : "13800000000");
}
template <>
void seed(QVNET_DEV_SNIFFER_CFG& r, uint32_t, uint32_t group, const DeviceConfig&) {
  put_text(r.szSrcIP, 16, "192.168.1." + std::to_string(100 + group));
  r.nSrcPort = 9000;
  put_text(r.szDestIP, 16, "192.168.1.200");
  r.nDestPort = 9001;
  r.stFrame[0].nOffset = 4;
  r.stFrame[0].nLength = 8;
  put_text(r.stFrame[0].szKey, 16, "CARD");
  r.stFrame[0].stContent[0].nLength = 16;
  put_text(r.stFrame[0].stContent[0].szKeyTitle, 24, "Card number");
  r.nChannelMask = 1;
  put_text(r.szProtocolName, 20, "TCP");
  r.nProtocolEnable = 1;
}
template <>
void seed(QVNET_DEV_DOWNLOAD_RATE_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.dwDownloadRate = 2048;
}
template <>
void seed(QVNET_DEV_VIDEO_FORMAT_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.dwSupportStandard = 3;
  r.dwDefaultStandard = 0;
  r.dwSupportResolution = 0x0B;
  r.dwDefaultResolution = 3;
}
template <>
void seed(QVNET_DEV_INTELLIGENT_GENERAL_CFG& r, uint32_t, uint32_t, const DeviceConfig& cfg) {
  r.nPresetNum = 2;
  for (int32_t c = 0; c < std::min(cfg.channels, 16); ++c) {
    put_text(r.stChannel[c].szName, 16, "Chn" + std::to_string(c + 1));
    r.stChannel[c].stPreset[0].byNumber = 1;
    r.stChannel[c].stPreset[0].byEnable = 1;
    r.stChannel[c].stPreset[1].byNumber = 2;
  }
}
template <>
void seed(QVNET_DEV_OSD_PORT_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.nEnable = 1;
  r.nPort = 9100;
}
template <>
void seed(QVNET_DEV_MARGIN_CFG& r, uint32_t, uint32_t channel, const DeviceConfig&) {
  r.nTop = r.nBottom = static_cast<int32_t>(channel);
  r.nLeft = r.nRight = 8;
}
template <>
void seed(QVNET_DEV_VEHICLE_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.nAutoBootEnable = 1;
  r.nAutoBootDay = 3;
  r.nAutoShutDownEnable = 1;
  r.nAutoShutDownDay = 5;
  r.nShutDownDelayTime = 30;
  r.nNoDiskAction = 1;
}
template <>
void seed(QVNET_DEV_ATM_OVERLAP_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.nDataSource = 1;
  put_text(r.szProtocol, 36, "KarvoATM");
  r.dwChannelMask = 0x3;
  r.byMode = 1;
  r.byLocation = 1;
}
template <>
void seed(QVNET_DEV_DECODE_TOUR_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  r.dwCount = 1;
  put_text(r.stItem[0].szIP, 128, "192.168.1.64");
  r.stItem[0].nPort = 5050;
  r.stItem[0].nInterval = 10;
  put_text(r.stItem[0].szUserName, 32, "admin");
  put_text(r.stItem[0].szPassword, 32, "admin");
}
template <>
void seed(QVNET_DEV_SIP_CFG& r, uint32_t, uint32_t, const DeviceConfig&) {
  put_text(r.szAccountName, 64, "camera-01");
  put_text(r.szSIPServer, 128, "sip.example.com");
  put_text(r.szProxy, 128, "proxy.example.com");
  r.nUserID = 1001;
  r.nAuthID = 1001;
  put_text(r.szAuthPassword, 64, "sip-secret");
  put_text(r.szSTUNServer, 128, "stun.example.com");
  r.nRegExpiration = 3600;
  r.nLocalSIPPort = 5060;
  r.nLocalRTPPort = 10000;
}

// Runs fn on the kept record of a code (and index), seeded on first use.
template <class T, class Fn>
void with_setting(Channel& ch, uint32_t code, uint32_t index, Fn&& fn) {
  ch.with_model([&](Model& m) {
    const std::string key = "ext." + std::to_string(code) + "." + std::to_string(index);
    T record;
    std::memset(&record, 0, sizeof record);
    if (!get_extra(m, key, &record)) seed(record, code, index, m.cfg);
    fn(record, m);
    put_extra(m, key, record);
  });
}


// The fields of a "&&"-separated value.
std::vector<std::string> fields_of(const std::string& value) {
  std::vector<std::string> f;
  size_t at = 0;
  for (size_t sep; (sep = value.find("&&", at)) != std::string::npos; at = sep + 2)
    f.push_back(value.substr(at, sep - at));
  f.push_back(value.substr(at));
  return f;
}

const char* const kLocations[] = {"LeftTop", "LeftBottom", "RightTop", "RightBottom"};

// Sniffer envelopes of one group.
std::string sniffer_reply(const QVNET_DEV_SNIFFER_CFG& r, int32_t group) {
  const std::string g = "Karvo.Device.Network.Sniffer.Cfg.Group";
  std::string t = "<Envelope>\r\n" + line("ParameterName", g) + line("GroupID", group) +
                  line("SrcIP", field_text(r.szSrcIP, 16)) + line("SrcPort", r.nSrcPort) +
                  line("DestIP", field_text(r.szDestIP, 16)) + line("DestPort", r.nDestPort) +
                  line("ProtocolEnable", r.nProtocolEnable) + line("ProtocolName", field_text(r.szProtocolName, 20)) +
                  line("DateScopeEnable", r.nDateScopeEnable) + line("DisplayPositon", r.nDisplayPosition) +
                  line("ChannelMask", r.nChannelMask) + line("SnifferMode", r.nSnifferMode) + "</Envelope>\r\n";
  for (int f = 0; f < 6; ++f) {
    const QVNET_DEV_SNIFFER_FRAME& fr = r.stFrame[f];
    t += "<Envelope>\r\n" + line("ParameterName", g + ".Frame") + line("GroupID", group) + line("FrameID", f + 1) +
         line("Offset", fr.nOffset) + line("Length", fr.nLength) + line("Key", field_text(fr.szKey, 16)) +
         "</Envelope>\r\n";
    for (int c = 0; c < 8; ++c) {
      const QVNET_DEV_SNIFFER_CONTENT& ct = fr.stContent[c];
      t += "<Envelope>\r\n" + line("ParameterName", g + ".Frame.Content") + line("GroupID", group) +
           line("FrameID", f + 1) + line("ContentID", c + 1) + line("Offset", ct.nOffset) +
           line("Offset2", ct.nOffset2) + line("Length", ct.nLength) + line("Length2", ct.nLength2) +
           line("KeyTitle", field_text(ct.szKeyTitle, 24)) + "</Envelope>\r\n";
    }
  }
  return t;
}

// Takes a sniffer setup text apart, envelope by envelope; the group of its first one.
int32_t sniffer_setup(const std::string& body, QVNET_DEV_SNIFFER_CFG* r) {
  int32_t group = -1;
  Lines env;
  bool inside = false;
  for (const auto& l : parse_lines(body)) {
    if (l.first.empty() && l.second == "<Envelope>") {
      env.clear();
      inside = true;
      continue;
    }
    if (l.first.empty() && l.second == "</Envelope>") {
      inside = false;
      const std::string name = value_of(env, "ParameterName");
      if (group < 0) group = int_of(env, "GroupID");
      const int32_t f = int_of(env, "FrameID") - 1, c = int_of(env, "ContentID") - 1;
      if (name == "Karvo.Device.Network.Sniffer.Cfg.Group") {
        put_text(r->szSrcIP, 16, value_of(env, "SrcIP"));
        r->nSrcPort = int_of(env, "SrcPort");
        put_text(r->szDestIP, 16, value_of(env, "DestIP"));
        r->nDestPort = int_of(env, "DestPort");
        r->nProtocolEnable = int_of(env, "ProtocolEnable");
        put_text(r->szProtocolName, 20, value_of(env, "ProtocolName"));
        r->nDateScopeEnable = int_of(env, "DateScopeEnable");
        r->nDisplayPosition = int_of(env, "DisplayPositon");
        r->nChannelMask = int_of(env, "ChannelMask");
        r->nSnifferMode = int_of(env, "SnifferMode");
      } else if (name == "Karvo.Device.Network.Sniffer.Cfg.Group.Frame" && f >= 0 && f < 6) {
        r->stFrame[f].nOffset = int_of(env, "Offset");
        r->stFrame[f].nLength = int_of(env, "Length");
        put_text(r->stFrame[f].szKey, 16, value_of(env, "Key"));
      } else if (name == "Karvo.Device.Network.Sniffer.Cfg.Group.Frame.Content" && f >= 0 && f < 6 && c >= 0 && c < 8) {
        QVNET_DEV_SNIFFER_CONTENT& ct = r->stFrame[f].stContent[c];
        ct.nOffset = int_of(env, "Offset");
        ct.nOffset2 = int_of(env, "Offset2");
        ct.nLength = int_of(env, "Length");
        ct.nLength2 = int_of(env, "Length2");
        put_text(ct.szKeyTitle, 24, value_of(env, "KeyTitle"));
      }
      continue;
    }
    if (inside) env.push_back(l);
  }
  return group;
}

// ---- the texts of the kept settings -------------------------------------------------

std::string reply_text(const QVNET_DEV_IPFILTER_CFG& s, uint32_t, const Model&) {
  std::string t = line("Enable", s.nEnable) + line("Type", s.nType);
  for (uint32_t i = 0; i < s.dwBannedNum && i < 200; ++i) t += line("BannedIp", field_text(s.szBannedIP[i], 16));
  for (uint32_t i = 0; i < s.dwTrustNum && i < 200; ++i) t += line("TrustIp", field_text(s.szTrustIP[i], 16));
  return t;
}
std::string reply_text(const QVNET_DEV_TALK_ENCODE_CFG& s, uint32_t, const Model&) {
  return line("Compression", s.nCompression) + line("Mode", s.nMode);
}
std::string reply_text(const QVNET_DEV_TYPE_VALUE_CFG& s, uint32_t, const Model&) {
  return line("nType", s.nType) + line("nValue", s.nValue);
}
std::string reply_text(const KeptReceivers& s, uint32_t, const Model&) {
  std::string t = line("Enable", s.list.nEnable);
  for (uint32_t i = 0; i < s.list.dwCount && i < 100; ++i)
    t += line("Receivers", field_text(s.list.szReceivers[i], 32));
  return t + line("Type", s.list.byType) + line("Title", field_text(s.title, sizeof s.title));
}
std::string reply_text(const QVNET_DEV_MSG_LIST_CFG& s, uint32_t code, const Model&) {
  std::string t = line("Enable", s.nEnable);
  for (uint32_t i = 0; i < s.dwCount && i < 100; ++i)
    t += line(code == 41 ? "Senders" : "Callers", field_text(s.szList[i], 32));
  return t;
}
std::string reply_text(const QVNET_DEV_DOWNLOAD_RATE_CFG& s, uint32_t, const Model&) {
  return line("DownloadRate", s.dwDownloadRate);
}
std::string reply_text(const QVNET_DEV_VIDEO_FORMAT_CFG& s, uint32_t, const Model&) {
  std::string t;
  if (s.dwSupportStandard & 1) t += line("SupportItem", "PAL");
  if (s.dwSupportStandard & 2) t += line("SupportItem", "NTSC");
  t += line("DefaultItem", s.dwDefaultStandard);
  for (int n = 0; n < 32; ++n)
    if ((s.dwSupportResolution >> n) & 1) t += line("SupportResolution", n);
  return t + line("DefaultResolution", s.dwDefaultResolution);
}
std::string reply_text(const QVNET_DEV_INTELLIGENT_GENERAL_CFG& s, uint32_t, const Model& m) {
  std::string t = line("ChnPresetNum", s.nPresetNum);
  for (int32_t c = 0; c < std::min(m.cfg.channels, 16); ++c) {
    const QVNET_DEV_INTELLIGENT_CHANNEL& e = s.stChannel[c];
    t += line("ChnIntellInfo", std::to_string(c + 1) + "&&" + field_text(e.szName, 16) + "&&" + std::to_string(e.nValue));
    for (int32_t k = 0; k < std::min(s.nPresetNum, 144); ++k)
      t +=
          line("ChnPresetInfo", std::to_string(e.stPreset[k].byEnable) + "&&" + std::to_string(e.stPreset[k].byNumber));
  }
  return t;
}
std::string reply_text(const QVNET_DEV_OSD_PORT_CFG& s, uint32_t, const Model&) {
  return line("Enable", s.nEnable) + line("Port", s.nPort);
}
std::string reply_text(const QVNET_DEV_MARGIN_CFG& s, uint32_t, const Model&) {
  return line("Top", s.nTop) + line("Bottom", s.nBottom) + line("Left", s.nLeft) + line("Right", s.nRight);
}
std::string reply_text(const QVNET_DEV_VEHICLE_CFG& s, uint32_t, const Model&) {
  return line("AutoBoot.Enable", s.nAutoBootEnable) + line("AutoBoot.Day", s.nAutoBootDay) +
         line("AutoShutDown.Enable", s.nAutoShutDownEnable) + line("AutoShutDown.Day", s.nAutoShutDownDay) +
         line("AutoShutDown.DelayTime", s.nShutDownDelayTime) +
         line("Event.NoDisk", s.nNoDiskAction == 2 ? "Reboot" : "Ignore");
}
std::string reply_text(const QVNET_DEV_ATM_OVERLAP_CFG& s, uint32_t, const Model&) {
  std::string t = line("DataSource", s.nDataSource == 2 ? "Com" : "Net") + line("Protocol", field_text(s.szProtocol, 36));
  for (int n = 0; n < 32; ++n)
    if ((s.dwChannelMask >> n) & 1) t += line("Channel", n);
  if (s.byMode & 1) t += line("Mode", "Preview");
  if (s.byMode & 2) t += line("Mode", "Encode");
  return t + line("Location", s.byLocation >= 1 && s.byLocation <= 4 ? kLocations[s.byLocation - 1] : "None");
}
std::string reply_text(const QVNET_DEV_DECODE_TOUR_CFG& s, uint32_t, const Model&) {
  std::string t;
  for (uint32_t i = 0; i < s.dwCount && i < 64; ++i) {
    const QVNET_DEV_DECODE_TOUR_ITEM& e = s.stItem[i];
    t += line("IP", field_text(e.szIP, 128)) + line("Port", e.nPort) + line("DstChn", e.nDstChn) +
         line("DstPicType", e.nPicType == 1 ? "second" : "main") + line("UserName", field_text(e.szUserName, 32)) +
         line("PassWord", field_text(e.szPassword, 32)) + line("Interval", e.nInterval);
  }
  return t;
}
std::string reply_text(const QVNET_DEV_SIP_CFG& s, uint32_t, const Model&) {
  return line("UnregisterOnReboot", s.nUnregisterOnReboot) + line("AccoutName", field_text(s.szAccountName, 64)) +
         line("SIPServer", field_text(s.szSIPServer, 128)) + line("Proxy", field_text(s.szProxy, 128)) +
         line("UserID", s.nUserID) + line("AuthID", s.nAuthID) + line("AuthPassword", field_text(s.szAuthPassword, 64)) +
         line("STUNServer", field_text(s.szSTUNServer, 128)) + line("RegExpiration", s.nRegExpiration) +
         line("LocalSIPPort", s.nLocalSIPPort) + line("LocalRTPPort", s.nLocalRTPPort);
}

// ---- Sets: the engine-formatted blocks, taken apart by their layouts ----------------------

void apply(QVNET_DEV_IPFILTER_CFG& s, const IpFilterSetBlock& b) {
  std::memset(&s, 0, sizeof s);
  s.nEnable = b.enable;
  s.nType = b.type;
  s.dwBannedNum = std::min<uint32_t>(b.bannedCount, 200);
  s.dwTrustNum = std::min<uint32_t>(b.trustCount, 200);
  for (uint32_t i = 0; i < s.dwBannedNum; ++i) put_text(s.szBannedIP[i], 16, field_text(b.banned[i], 16));
  for (uint32_t i = 0; i < s.dwTrustNum; ++i) put_text(s.szTrustIP[i], 16, field_text(b.trusted[i], 16));
}
void apply(QVNET_DEV_TALK_ENCODE_CFG& s, const TalkEncodeSetBlock& b) {
  s.nCompression = b.compression;
  s.nMode = b.mode;
}
void apply(QVNET_DEV_TYPE_VALUE_CFG& s, const TypeValueSetBlock& b) {
  s.nType = b.type;
  s.nValue = b.value;
}
// The list part of the receivers' and the lists' blocks.
void apply_list(int32_t* enable, uint32_t* count, char (*slots)[32], const ListSetBlock& b) {
  *enable = b.enable;
  *count = std::min<uint32_t>(b.count, 100);
  std::memset(slots, 0, 100 * 32);
  for (uint32_t i = 0; i < *count; ++i) put_text(slots[i], 32, field_text(b.entries[i], 32));
}
void apply(KeptReceivers& s, const ReceiversSetBlock& b) {
  apply_list(&s.list.nEnable, &s.list.dwCount, s.list.szReceivers, b.list);
  s.list.byType = b.type;
  put_text(s.title, sizeof s.title, field_text(b.title, sizeof b.title));
}
void apply(QVNET_DEV_MSG_LIST_CFG& s, const ListSetBlock& b) { apply_list(&s.nEnable, &s.dwCount, s.szList, b); }
void apply(QVNET_DEV_DOWNLOAD_RATE_CFG& s, const QVNET_DEV_DOWNLOAD_RATE_CFG& b) { s = b; }
void apply(QVNET_DEV_VIDEO_FORMAT_CFG& s, const VideoFormatSetBlock& b) {
  s.dwDefaultStandard = b.defaultStandard;
  s.dwDefaultResolution = b.defaultResolution;
}
void apply(QVNET_DEV_MARGIN_CFG& s, const MarginSetBlock& b) {
  s.nTop = b.top;
  s.nBottom = b.bottom;
  s.nLeft = b.left;
  s.nRight = b.right;
}

// ---- Sets: the built texts, read as "Key:value" lines ----------------------------------------

void apply_lines(QVNET_DEV_INTELLIGENT_GENERAL_CFG& s, const Lines& in) {
  // The presets per channel are not sent: they are the presets each channel line has.
  int32_t c = -1, k = 0, presets = -1;
  for (const auto& l : in) {
    const std::vector<std::string> f = fields_of(l.second);
    if (l.first == "ChnIntellInfo" && f.size() == 3) {
      if (c >= 0 && presets < 0) presets = k;
      c = std::atoi(f[0].c_str()) - 1;
      k = 0;
      if (c < 0 || c >= 16) continue;
      put_text(s.stChannel[c].szName, 16, f[1]);
      s.stChannel[c].nValue = std::atoi(f[2].c_str());
    } else if (l.first == "ChnPresetInfo" && c >= 0 && c < 16 && f.size() == 2) {
      if (k < 144) {
        s.stChannel[c].stPreset[k].byEnable = static_cast<uint8_t>(std::atoi(f[0].c_str()));
        s.stChannel[c].stPreset[k].byNumber = static_cast<uint8_t>(std::atoi(f[1].c_str()));
      }
      ++k;
    }
  }
  if (c >= 0 && presets < 0) presets = k;
  if (presets >= 0) s.nPresetNum = std::min(presets, 144);
}
void apply_lines(QVNET_DEV_OSD_PORT_CFG& s, const Lines& in) {
  s.nEnable = int_of(in, "Enable");
  s.nPort = int_of(in, "Port");
}
void apply_lines(QVNET_DEV_VEHICLE_CFG& s, const Lines& in) {
  s.nAutoBootEnable = int_of(in, "AutoBoot.Enable");
  s.nAutoBootDay = int_of(in, "AutoBoot.Day");
  s.nAutoShutDownEnable = int_of(in, "AutoShutDown.Enable");
  s.nAutoShutDownDay = int_of(in, "AutoShutDown.Day");
  s.nShutDownDelayTime = int_of(in, "AutoShutDown.DelayTime");
  s.nNoDiskAction = value_of(in, "Event.NoDisk") == "Reboot" ? 2 : 1;
}
void apply_lines(QVNET_DEV_ATM_OVERLAP_CFG& s, const Lines& in) {
  std::memset(&s, 0, sizeof s);
  s.nDataSource = value_of(in, "DataSource") == "Com" ? 2 : 1;
  put_text(s.szProtocol, 36, value_of(in, "Protocol"));
  for (const std::string& c : values_of(in, "Channel")) s.dwChannelMask |= 1u << (std::atoi(c.c_str()) % 32);
  for (const std::string& m : values_of(in, "Mode")) s.byMode |= m == "Preview" ? 1 : m == "Encode" ? 2 : 0;
  const std::string loc = value_of(in, "Location");
  for (uint8_t i = 0; i < 4; ++i)
    if (loc == kLocations[i]) s.byLocation = static_cast<uint8_t>(i + 1);
}
void apply_lines(QVNET_DEV_DECODE_TOUR_CFG& s, const Lines& in) {
  std::memset(&s, 0, sizeof s);
  const auto ips = values_of(in, "IP"), ports = values_of(in, "Port"), dst = values_of(in, "DstChn"),
             pic = values_of(in, "DstPicType"), users = values_of(in, "UserName"), pws = values_of(in, "PassWord"),
             iv = values_of(in, "Interval");
  s.dwCount = static_cast<uint32_t>(std::min<size_t>(iv.size(), 64));
  for (uint32_t i = 0; i < s.dwCount; ++i) {
    QVNET_DEV_DECODE_TOUR_ITEM& e = s.stItem[i];
    if (i < ips.size()) put_text(e.szIP, 128, ips[i]);
    if (i < ports.size()) e.nPort = std::atoi(ports[i].c_str());
    if (i < dst.size()) e.nDstChn = std::atoi(dst[i].c_str());
    if (i < pic.size()) e.nPicType = pic[i] == "second" ? 1 : 0;
    if (i < users.size()) put_text(e.szUserName, 32, users[i]);
    if (i < pws.size()) put_text(e.szPassword, 32, pws[i]);
    e.nInterval = std::atoi(iv[i].c_str());
  }
}
void apply_lines(QVNET_DEV_SIP_CFG& s, const Lines& in) {
  s.nUnregisterOnReboot = int_of(in, "UnregisterOnReboot");
  put_text(s.szAccountName, 64, value_of(in, "AccoutName"));
  put_text(s.szSIPServer, 128, value_of(in, "SIPServer"));
  put_text(s.szProxy, 128, value_of(in, "Proxy"));
  s.nUserID = int_of(in, "UserID");
  s.nAuthID = int_of(in, "AuthID");
  put_text(s.szAuthPassword, 64, value_of(in, "AuthPassword"));
  put_text(s.szSTUNServer, 128, value_of(in, "STUNServer"));
  s.nRegExpiration = int_of(in, "RegExpiration");
  s.nLocalSIPPort = int_of(in, "LocalSIPPort");
  s.nLocalRTPPort = int_of(in, "LocalRTPPort");
}

// ---- answering ----------------------------------------------------------------------

std::string head(const char* method, const std::string& parameter) {
  return line("Method", method) + line("ParameterName", parameter);
}
std::string get_text(const char* parameter, const char* method = "GetParameterValues") {
  return head(method, parameter) + "\r\n";
}
bool starts_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}
bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One answer: the status and the reply text.
struct Answer {
  int32_t status = 0;
  std::string text;
};

// A query of a kept setting: its reply text.
template <class T>
Answer query(Channel& ch, uint32_t code, uint32_t index) {
  Answer a;
  with_setting<T>(ch, code, index, [&](T& s, Model& m) { a.text = reply_text(s, code, m); });
  return a;
}
// A Set of a kept setting by an engine-formatted block B.
template <class T, class B>
Answer set_block(Channel& ch, const TextRequest& r, uint32_t code, uint32_t index) {
  const B b = binary_body<B>(r);
  with_setting<T>(ch, code, index, [&](T& s, Model&) { apply(s, b); });
  return Answer();
}
// A Set of a kept setting by a built text, whose head must be `expected`.
template <class T>
Answer set_text(Channel& ch, const TextRequest& r, const std::string& expected, uint32_t code, uint32_t index) {
  if (!starts_with(r.body, expected)) return Answer{-1, std::string()};
  const Lines in = parse_lines(r.body.substr(expected.size()));
  with_setting<T>(ch, code, index, [&](T& s, Model&) { apply_lines(s, in); });
  return Answer();
}
const Answer kRefused{-1, std::string()};

const char kIntelligent[] = "Karvo.Device.Oem.Pelto.Intelligent.General";
const char kOsdPort[] = "Karvo.Device.Oem.Sardune.Video.OSD";
const char kVehicle[] = "Karvo.Device.OnVehicle.General";
const char kAtmGeneral[] = "Karvo.Device.ATM.Overlap.General";
const char kAtmConfig[] = "Karvo.Device.ATM.Overlap.Config";
const char kTour[] = "Karvo.Device.Decode.TourCfg";
const char kSip[] = "Karvo.Device.StreamMedia.SIP.Cfg";
const char kStreamMedia[] = "Karvo.Device.StreamMedia.Info";
const char kSnifferGroup[] = "Karvo.Device.Network.Sniffer.Cfg.Group";

// The queries whose request id alone says what to read: their argument word is null.
bool without_body(uint32_t id) {
  switch (id) {
    case 257:
    case 261:
    case 263:
    case 270:
    case 271:
    case 273:
    case 275:
    case 286:
      return true;
    default:
      return false;
  }
}

// The answer of one request; false when this file does not serve it. A request in
// another form than its id's (a body where none belongs, a text other than the
// expected one) is refused.
bool serve(Channel& ch, const TextRequest& r, Answer* out) {
  const uint32_t id = r.block.request_id;
  if (without_body(id) && r.block.body != nullptr) {
    *out = kRefused;
    return true;
  }
  const Lines in = parse_lines(r.body);
  switch (id) {
    case 257:
      *out = query<QVNET_DEV_IPFILTER_CFG>(ch, 37, 0);
      return true;
    case 258:
      *out = set_block<QVNET_DEV_IPFILTER_CFG, IpFilterSetBlock>(ch, r, 37, 0);
      return true;
    case 261:
      *out = query<QVNET_DEV_TALK_ENCODE_CFG>(ch, 38, 0);
      return true;
    case 262:
      *out = set_block<QVNET_DEV_TALK_ENCODE_CFG, TalkEncodeSetBlock>(ch, r, 38, 0);
      return true;
    case 263:
      *out = query<QVNET_DEV_TYPE_VALUE_CFG>(ch, 39, 0);
      return true;
    case 264:
      *out = set_block<QVNET_DEV_TYPE_VALUE_CFG, TypeValueSetBlock>(ch, r, 39, 0);
      return true;
    case 271:
      *out = query<KeptReceivers>(ch, 40, 0);
      return true;
    case 272:
      *out = set_block<KeptReceivers, ReceiversSetBlock>(ch, r, 40, 0);
      return true;
    case 273:
      *out = query<QVNET_DEV_MSG_LIST_CFG>(ch, 41, 0);
      return true;
    case 274:
      *out = set_block<QVNET_DEV_MSG_LIST_CFG, ListSetBlock>(ch, r, 41, 0);
      return true;
    case 275:
      *out = query<QVNET_DEV_MSG_LIST_CFG>(ch, 42, 0);
      return true;
    case 276:
      *out = set_block<QVNET_DEV_MSG_LIST_CFG, ListSetBlock>(ch, r, 42, 0);
      return true;
    case 285:
      *out = set_block<QVNET_DEV_DOWNLOAD_RATE_CFG, QVNET_DEV_DOWNLOAD_RATE_CFG>(ch, r, 49, 0);
      return true;
    case 286:
      *out = query<QVNET_DEV_DOWNLOAD_RATE_CFG>(ch, 49, 0);
      return true;
    case 270:
      *out = query<QVNET_DEV_VIDEO_FORMAT_CFG>(ch, 53, 0);
      return true;
    case 17:
      *out = set_block<QVNET_DEV_VIDEO_FORMAT_CFG, VideoFormatSetBlock>(ch, r, 53, 0);
      return true;
    case 283: {
      QVNET_DEV_SNIFFER_CFG parsed;
      std::memset(&parsed, 0, sizeof parsed);
      const int32_t group = sniffer_setup(r.body, &parsed);
      if (group < 0 || !starts_with(r.body, "Method:SetParameterValues\r\n<Envelope>\r\n")) {
        *out = kRefused;
        return true;
      }
      with_setting<QVNET_DEV_SNIFFER_CFG>(ch, 48, static_cast<uint32_t>(group),
                                          [&](QVNET_DEV_SNIFFER_CFG& s, Model&) { s = parsed; });
      *out = Answer();
      return true;
    }
    case 284: {
      if (!starts_with(r.body, "Method:GetParameterValues\r\n<Envelope>\r\n" + line("ParameterName", kSnifferGroup)) ||
          !ends_with(r.body, "</Envelope>\r\n\r\n")) {
        *out = kRefused;
        return true;
      }
      const int32_t group = int_of(in, "GroupID");
      *out = Answer();
      with_setting<QVNET_DEV_SNIFFER_CFG>(ch, 48, static_cast<uint32_t>(group), [&](QVNET_DEV_SNIFFER_CFG& s, Model&) {
        out->text = sniffer_reply(s, group);
      });
      return true;
    }
    case 287:
      *out = r.body == get_text(kIntelligent, "GetParameterNames") ? query<QVNET_DEV_INTELLIGENT_GENERAL_CFG>(ch, 54, 0)
                                                                   : kRefused;
      return true;
    case 288:
      *out = set_text<QVNET_DEV_INTELLIGENT_GENERAL_CFG>(ch, r, head("SetParameterNames", kIntelligent), 54, 0);
      return true;
    case 289:
      *out = r.body == get_text(kOsdPort) ? query<QVNET_DEV_OSD_PORT_CFG>(ch, 56, 0) : kRefused;
      return true;
    case 290:
      *out = set_text<QVNET_DEV_OSD_PORT_CFG>(ch, r, head("SetParameterValues", kOsdPort), 56, 0);
      return true;
    case 292:
      *out = r.number_word ? query<QVNET_DEV_MARGIN_CFG>(ch, 65, r.number) : kRefused;
      return true;
    case 293: {
      const MarginSetBlock b = binary_body<MarginSetBlock>(r);
      *out = b.channel < 0
                 ? kRefused
                 : set_block<QVNET_DEV_MARGIN_CFG, MarginSetBlock>(ch, r, 65, static_cast<uint32_t>(b.channel));
      return true;
    }
    case 295:
      *out = r.body == get_text(kVehicle) ? query<QVNET_DEV_VEHICLE_CFG>(ch, 66, 0) : kRefused;
      return true;
    case 296:
      *out = set_text<QVNET_DEV_VEHICLE_CFG>(ch, r, head("SetParameterValues", kVehicle), 66, 0);
      return true;
    case 297:
      *out = kRefused;
      if (r.body == get_text(kAtmGeneral))
        *out = Answer{0, line("DataSource", "Net") + line("DataSource", "Com") + line("Protocol", "KarvoATM") +
                             line("Protocol", "GRG") + line("Protocol", "Wincor")};
      return true;
    case 298:
      *out = r.body == get_text(kAtmConfig) ? query<QVNET_DEV_ATM_OVERLAP_CFG>(ch, 68, 0) : kRefused;
      return true;
    case 299:
      *out = set_text<QVNET_DEV_ATM_OVERLAP_CFG>(ch, r, head("SetParameterValues", kAtmConfig), 68, 0);
      return true;
    case 306: {
      const std::string start = head("GetParameterValues", kTour) + "DisChn:";
      const int32_t dis = int_of(in, "DisChn");
      *out = starts_with(r.body, start) && r.body == start + std::to_string(dis) + "\r\n\r\n"
                 ? query<QVNET_DEV_DECODE_TOUR_CFG>(ch, 69, static_cast<uint32_t>(dis))
                 : kRefused;
      return true;
    }
    case 307: {
      const int32_t dis = int_of(in, "DisChn");
      *out =
          set_text<QVNET_DEV_DECODE_TOUR_CFG>(ch, r, head("SetParameterValues", kTour), 69, static_cast<uint32_t>(dis));
      return true;
    }
    case 316:
      *out = r.body == get_text(kSip) ? query<QVNET_DEV_SIP_CFG>(ch, 70, 0) : kRefused;
      return true;
    case 317:
      *out = set_text<QVNET_DEV_SIP_CFG>(ch, r, head("SetParameterValues", kSip), 70, 0);
      return true;
    case 318:
      *out = kRefused;
      if (r.body != get_text(kStreamMedia, "GetParameterNames")) return true;
      ch.with_model([&](Model& m) {
        auto it = m.extra.find("ext.318");
        *out = Answer{0, line("ProtocolType", it == m.extra.end() ? std::string("SIP")
                                                                  : std::string(it->second.begin(), it->second.end()))};
      });
      return true;
    default:
      return false;
  }
}

bool on_request(Channel& ch, const TextRequest& r) {
  if (test_sets_text(ch, r.block.request_id)) return false;
  Answer a;
  if (!serve(ch, r, &a)) return false;
  answer_text(ch, r.block, a.status, a.text);
  return true;
}

struct Registrar {
  Registrar() {
    for (uint32_t id : {257u, 261u, 263u, 270u, 271u, 273u, 275u, 283u, 284u, 286u, 287u, 288u, 289u,
                        290u, 292u, 295u, 296u, 297u, 298u, 299u, 306u, 307u, 316u, 317u, 318u})
      register_text_request(id, on_request);
    register_text_request(258, on_request, sizeof(IpFilterSetBlock));
    register_text_request(262, on_request, sizeof(TalkEncodeSetBlock));
    register_text_request(264, on_request, sizeof(TypeValueSetBlock));
    register_text_request(272, on_request, sizeof(ReceiversSetBlock));
    register_text_request(274, on_request, sizeof(ListSetBlock));
    register_text_request(276, on_request, sizeof(ListSetBlock));
    register_text_request(285, on_request, sizeof(QVNET_DEV_DOWNLOAD_RATE_CFG));
    register_text_request(17, on_request, sizeof(VideoFormatSetBlock));
    register_text_request(293, on_request, sizeof(MarginSetBlock));
    register_text_word_form(292, TextWordForm::kNumber);
  }
};
Registrar g_registrar;

}  // namespace

void set_stream_media_protocol(DeviceId id, const std::string& protocol) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  if (Model* m = find_model(id)) m->extra["ext.318"] = Bytes(protocol.begin(), protocol.end());
}

}  // namespace qvsim
