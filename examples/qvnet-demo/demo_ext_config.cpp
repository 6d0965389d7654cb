// Step: text-parameter configurations: the IP filter (one address trusted and read
// back), the talk encoding, the video formats and the SIP settings (the password shown
// as stars).
#include <cstring>
#include <memory>
#include <string>

#include "demo.h"

namespace {

constexpr int32_t kWait = 3000;

std::string AddressList(const char (*list)[16], uint32_t count) {
  std::string out;
  for (uint32_t i = 0; i < count && i < QVNET_DEV_IPFILTER_MAX; ++i)
    out += (i ? ", " : "") + std::string(list[i], strnlen(list[i], 16));
  return out.empty() ? "none" : out;
}

}  // namespace

int RunExtConfigDemo(QVNET_HANDLE login, const DemoOptions&) {
  int failures = 0;
  PrintHeading("Text-parameter configurations (QVNET_GetDevConfig / QVNET_SetDevConfig)");

  std::unique_ptr<QVNET_DEV_IPFILTER_CFG> filter(new QVNET_DEV_IPFILTER_CFG);
  if (GetConfigRecord(login, QVNET_DEV_CMD_IPFILTER_CFG, filter.get(), "IP filter (37)", &failures)) {
    PrintField("IP filter (37)", Format("%s, type %d", filter->nEnable ? "on" : "off", filter->nType));
    PrintField("  banned", AddressList(filter->szBannedIP, filter->dwBannedNum));
    PrintField("  trusted", AddressList(filter->szTrustIP, filter->dwTrustNum));
    if (filter->dwTrustNum < QVNET_DEV_IPFILTER_MAX) {
      std::strcpy(filter->szTrustIP[filter->dwTrustNum++], "192.168.1.50");
      if (QVNET_SetDevConfig(login, QVNET_DEV_CMD_IPFILTER_CFG, -1, filter.get(), sizeof *filter, kWait) &&
          GetConfigRecord(login, QVNET_DEV_CMD_IPFILTER_CFG, filter.get(), "IP filter (37)", &failures)) {
        PrintField("  trusted, one added", AddressList(filter->szTrustIP, filter->dwTrustNum));
      } else {
        PrintField("  adding an address", "failed: " + LastErrorText());
        ++failures;
      }
    }
  }

  QVNET_DEV_TALK_ENCODE_CFG talk;
  if (GetConfigRecord(login, QVNET_DEV_CMD_TALK_ENCODE_CFG, &talk, "Talk encoding (38)", &failures))
    PrintField("Talk encoding (38)", Format("compression %d, mode %d", talk.nCompression, talk.nMode));

  QVNET_DEV_VIDEO_FORMAT_CFG video;
  if (GetConfigRecord(login, QVNET_DEV_CMD_VIDEO_FORMAT_CFG, &video, "Video format (53)", &failures)) {
    std::string standards;
    if (video.dwSupportStandard & 1) standards += "PAL";
    if (video.dwSupportStandard & 2) standards += standards.empty() ? "NTSC" : "/NTSC";
    PrintField("Video format (53)",
               Format("%s, default %s; resolutions 0x%08X, default %u", standards.empty() ? "none" : standards.c_str(),
                      video.dwDefaultStandard == 0 ? "PAL" : "NTSC", video.dwSupportResolution,
                      video.dwDefaultResolution));
  }

  std::unique_ptr<QVNET_DEV_SIP_CFG> sip(new QVNET_DEV_SIP_CFG);
  if (GetConfigRecord(login, QVNET_DEV_CMD_SIP_CFG, sip.get(), "SIP (70)", &failures)) {
    const size_t stars = strnlen(sip->szAuthPassword, sizeof sip->szAuthPassword) > 0 ? 8 : 0;
    PrintField("SIP (70)", Format("account %s at %s, proxy %s", FieldText(sip->szAccountName, 64).c_str(),
                                  FieldText(sip->szSIPServer, 128).c_str(), FieldText(sip->szProxy, 128).c_str()));
    PrintField("  authentication",
               Format("user %d, id %d, password %s", sip->nUserID, sip->nAuthID, std::string(stars, '*').c_str()));
    PrintField("  ports", Format("SIP %d, RTP %d, registration every %d s", sip->nLocalSIPPort, sip->nLocalRTPPort,
                                 sip->nRegExpiration));
  }
  return failures == 0 ? 0 : 1;
}
