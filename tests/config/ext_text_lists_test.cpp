// Commands 48 (sniffer groups), 54 (intelligent channel settings), 64 and 69 (decoder
// sources and tours) and 67, 68 (ATM overlay) through the exports against the
// stand-in: round trips, exact texts, and replies the records cannot take.
#include <chrono>
#include <thread>

#include "config/decoder_device.h"
#include "config/text_request.h"
#include "control/dev_config_ex_text.h"
#include "ext_text_support.h"
#include "platform/debug_output.h"
#include "qvdvr/qvdvr_decoder_sim.h"
#include "support/eventually.h"

namespace cfgtest {
namespace {

using ExtTextLists = ExtTextTest;

const char kGroup[] = "Karvo.Device.Network.Sniffer.Cfg.Group";

bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

std::string Envelope(const std::string& name, const std::string& lines) {
  return "<Envelope>\r\nParameterName:" + name + "\r\n" + lines + "</Envelope>\r\n";
}
std::string GroupLines(const std::string& skip = "") {
  std::string t;
  for (const char* l : {"GroupID:1", "SrcIP:1.2.3.4", "SrcPort:10", "DestIP:5.6.7.8", "DestPort:20", "ProtocolEnable:3",
                        "ProtocolName:UDP", "DateScopeEnable:1", "DisplayPositon:2", "ChannelMask:15", "SnifferMode:4"})
    if (skip.empty() || std::string(l).compare(0, skip.size(), skip) != 0) t += std::string(l) + "\r\n";
  return t;
}

// ---- command 48 -------------------------------------------------------------------------

TEST_F(ExtTextLists, SnifferGroupRoundTripAndGroupNumbers) {
  auto cfg = Zero<QVNET_DEV_SNIFFER_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_SNIFFER_CFG, &cfg, 0), 0);
  EXPECT_EQ(retLen_, 2400u);
  EXPECT_STREQ(cfg.szSrcIP, "192.168.1.101");  // group 1
  EXPECT_STREQ(cfg.stFrame[0].stContent[0].szKeyTitle, "Card number");
  ASSERT_EQ(Get(QVNET_DEV_CMD_SNIFFER_CFG, &cfg, -1), 0);
  EXPECT_STREQ(cfg.szSrcIP, "192.168.1.100");  // group 0
  const std::vector<std::string> queries = Bodies(kTextSnifferGet);
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_TRUE(StartsWith(queries[0],
                         "Method:GetParameterValues\r\n<Envelope>\r\nParameterName:Karvo.Device.Network.Sniffer."
                         "Cfg.Group\r\nGroupID:1\r\n</Envelope>\r\n"))
      << queries[0];
  EXPECT_NE(queries[0].find("<Envelope>\r\nParameterName:Karvo.Device.Network.Sniffer.Cfg.Group.Frame.Content\r\n"
                            "GroupID:1\r\nFrameID:6\r\nContentID:8\r\n</Envelope>\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(queries[1].find("GroupID:0\r\n"), std::string::npos);

  std::strcpy(cfg.szDestIP, "10.1.1.1");
  cfg.nProtocolEnable = 5;  // sent as 1
  cfg.stFrame[5].nLength = 99;
  std::memset(cfg.stFrame[5].szKey, 'k', 16);  // no NUL: 15 characters go out
  std::strcpy(cfg.stFrame[5].stContent[7].szKeyTitle, "Amount");
  cfg.stFrame[5].stContent[7].nOffset2 = 3;
  const QVNET_DEV_SNIFFER_CFG before = cfg;
  ASSERT_EQ(Set(QVNET_DEV_CMD_SNIFFER_CFG, cfg, 2), 0);
  EXPECT_EQ(std::memcmp(&before, &cfg, sizeof cfg), 0) << "the caller's record was written";
  const std::string sent = Bodies(kTextSnifferSet).at(0);
  EXPECT_NE(sent.find("GroupID:3\r\nSrcIP:192.168.1.100\r\nSrcPort:9000\r\nDestIP:10.1.1.1\r\nDestPort:9001\r\n"
                      "ProtocolEnable:1\r\nProtocolName:TCP\r\n"),
            std::string::npos)
      << sent;
  EXPECT_NE(sent.find("Key:" + std::string(15, 'k') + "\r\n</Envelope>\r\n"), std::string::npos);
  EXPECT_EQ(sent.substr(sent.size() - 15), "</Envelope>\r\n\r\n");
  auto back = Zero<QVNET_DEV_SNIFFER_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_SNIFFER_CFG, &back, 2), 0);
  EXPECT_STREQ(back.szDestIP, "10.1.1.1");
  EXPECT_EQ(back.nProtocolEnable, 1);
  EXPECT_EQ(back.stFrame[5].nLength, 99);
  EXPECT_EQ(std::string(back.stFrame[5].szKey), std::string(15, 'k'));
  EXPECT_STREQ(back.stFrame[5].stContent[7].szKeyTitle, "Amount");
  EXPECT_EQ(back.stFrame[5].stContent[7].nOffset2, 3);
}

TEST_F(ExtTextLists, SnifferRepliesTheRecordCannotTake) {
  auto cfg = Zero<QVNET_DEV_SNIFFER_CFG>();
  // Only the group envelope: group fields, zero frames.
  Reply(kTextSnifferGet, Envelope(kGroup, GroupLines()));
  ASSERT_EQ(Get(QVNET_DEV_CMD_SNIFFER_CFG, &cfg, 0), 0);
  EXPECT_STREQ(cfg.szSrcIP, "1.2.3.4");
  EXPECT_EQ(cfg.nProtocolEnable, 1);
  EXPECT_EQ(cfg.nSnifferMode, 4);
  EXPECT_EQ(cfg.stFrame[0].nOffset, 0);
  // A group envelope without "SnifferMode:": all zero and a bad reply, still copied.
  Reply(kTextSnifferGet, Envelope(kGroup, GroupLines("SnifferMode")));
  EXPECT_EQ(Get(QVNET_DEV_CMD_SNIFFER_CFG, &cfg, 0), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(retLen_, 2400u);
  EXPECT_EQ(cfg.szSrcIP[0], 0);
  // Frames and contents outside the record are skipped, a content envelope without
  // its id is skipped, the rest still counts.
  const std::string frame = std::string(kGroup) + ".Frame";
  const std::string content = frame + ".Content";
  Reply(kTextSnifferGet,
        Envelope(kGroup, GroupLines()) +
            Envelope(frame, "GroupID:1\r\nFrameID:7\r\nOffset:1\r\nLength:1\r\nKey:x\r\n") +
            Envelope(frame, "GroupID:1\r\nFrameID:0\r\nOffset:1\r\nLength:1\r\nKey:x\r\n") +
            Envelope(content,
                     "GroupID:1\r\nFrameID:1\r\nContentID:9\r\nOffset:1\r\nOffset2:1\r\nLength:1\r\n"
                     "Length2:1\r\nKeyTitle:t\r\n") +
            Envelope(content,
                     "GroupID:1\r\nFrameID:1\r\nOffset:1\r\nOffset2:1\r\nLength:1\r\nLength2:1\r\nKeyTitle:t\r\n") +
            Envelope(frame, "GroupID:9\r\nFrameID:2\r\nOffset:5\r\nLength:6\r\nKey:" + std::string(20, 'q') + "\r\n") +
            Envelope("Other", "GroupID:1\r\n"));
  ASSERT_EQ(Get(QVNET_DEV_CMD_SNIFFER_CFG, &cfg, 0), 0);
  EXPECT_EQ(cfg.stFrame[1].nOffset, 5);  // the group id is not compared
  EXPECT_EQ(std::string(cfg.stFrame[1].szKey), std::string(15, 'q'));
  EXPECT_EQ(cfg.stFrame[0].nOffset, 0);
  EXPECT_EQ(cfg.stFrame[0].stContent[0].nLength, 0);
  // A failed query: its own error, a zero record copied.
  Reply(kTextSnifferGet, "", -1);
  EXPECT_EQ(Get(QVNET_DEV_CMD_SNIFFER_CFG, &cfg, 0), E(QVNET_ERROR_GETCFG_SNIFFER));
  EXPECT_EQ(retLen_, 2400u);
  EXPECT_EQ(cfg.nSrcPort, 0);
  Reply(kTextSnifferSet, "", -1);
  EXPECT_EQ(Set(QVNET_DEV_CMD_SNIFFER_CFG, cfg, 0), E(QVNET_ERROR_SETCFG_SNIFFER));
}

// ---- command 54 -------------------------------------------------------------------------

TEST_F(ExtTextLists, IntelligentSettingsRoundTrip) {
  auto cfg = Zero<QVNET_DEV_INTELLIGENT_GENERAL_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, &cfg), 0);
  EXPECT_EQ(cfg.nPresetNum, 2);
  EXPECT_STREQ(cfg.stChannel[15].szName, "Chn16");
  EXPECT_EQ(cfg.stChannel[3].stPreset[0].byEnable, 1);
  EXPECT_EQ(cfg.stChannel[3].stPreset[1].byNumber, 2);
  std::memset(cfg.stChannel[0].szName, 'n', 16);  // no NUL: 15 characters go out
  cfg.stChannel[1].nValue = 42;
  cfg.stChannel[1].stPreset[1].byEnable = 1;
  cfg.stChannel[1].stPreset[1].byNumber = 200;
  const auto before = cfg;
  ASSERT_EQ(Set(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, cfg), 0);
  EXPECT_EQ(std::memcmp(&before, &cfg, sizeof cfg), 0) << "the caller's record was written";
  const std::string sent = Bodies(kTextCmd54Set).at(0);
  EXPECT_TRUE(StartsWith(sent,
                         "Method:SetParameterNames\r\nParameterName:Karvo.Device.Oem.Pelto.Intelligent.General\r\n"
                         "ChnIntellInfo:1&&"))
      << sent;
  EXPECT_NE(sent.find("ChnIntellInfo:2&&Chn2&&42\r\nChnPresetInfo:1&&1\r\nChnPresetInfo:1&&200\r\n"),
            std::string::npos);
  EXPECT_EQ(sent.find("ChnPresetNum"), std::string::npos);
  auto back = Zero<QVNET_DEV_INTELLIGENT_GENERAL_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, &back), 0);
  EXPECT_EQ(std::string(back.stChannel[0].szName), std::string(15, 'n'));
  EXPECT_EQ(back.stChannel[1].nValue, 42);
  EXPECT_EQ(back.stChannel[1].stPreset[1].byNumber, 200);
}

TEST_F(ExtTextLists, IntelligentRepliesTheRecordCannotTake) {
  auto line = [](int c, const std::string& name) {
    return "ChnIntellInfo:" + std::to_string(c) + "&&" + name + "&&5\r\nChnPresetInfo:1&&7\r\n";
  };
  struct Row {
    std::string reply;
    uint32_t error;  // 0: success
    int32_t filled;  // channels whose name was read
  };
  const Row rows[] = {
      // Channel 17 on a 16-channel device ends the read with success after two.
      {"ChnPresetNum:1\r\n" + line(1, "a") + line(2, "b") + line(17, "c"), 0, 2},
      {"ChnPresetNum:1\r\n" + line(1, std::string(16, 'x')), 0xFFFFFFFFu, 0},
      {"ChnPresetNum:1\r\n" + line(1, "a") + line(2, "b"), 0xFFFFFFFFu, 2},  // fewer channels than the device's
      {"ChnPresetNum:1\r\n" + line(0, "a"), 0xFFFFFFFFu, 0},                 // channel index below 0
      {line(1, "a"), 0xFFFFFFFFu, 0},                                        // no presets-per-channel count
      {"ChnPresetNum:1\r\nChnIntellInfo:1&&a&&5\r\n", 0xFFFFFFFFu, 1},       // a preset missing
      // A channel that is no number from 1 up is refused, however it would wrap.
      {"ChnPresetNum:1\r\n" + line(1, "a") + "ChnIntellInfo:-2147483648&&b&&5\r\n", 0xFFFFFFFFu, 1},
      {"ChnPresetNum:1\r\n" + line(1, "a") + "ChnIntellInfo:99999999999&&b&&5\r\n", 0xFFFFFFFFu, 1},
      {"ChnPresetNum:1\r\n" + line(1, "a") + "ChnIntellInfo:x&&b&&5\r\n", 0xFFFFFFFFu, 1},
  };
  for (const Row& row : rows) {
    Reply(kTextCmd54Get, row.reply);
    auto cfg = Zero<QVNET_DEV_INTELLIGENT_GENERAL_CFG>();
    EXPECT_EQ(static_cast<uint32_t>(Get(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, &cfg)), row.error) << row.reply;
    if (row.error == 0) {
      EXPECT_STREQ(cfg.stChannel[1].szName, "b");
      EXPECT_EQ(cfg.stChannel[1].stPreset[0].byNumber, 7);
      EXPECT_EQ(cfg.stChannel[2].szName[0], 0);
    }
  }
  // More presets than the record holds: 144 are read.
  std::string reply = "ChnPresetNum:500\r\nChnIntellInfo:1&&a&&5\r\n";
  for (int k = 0; k < 144; ++k) reply += "ChnPresetInfo:1&&" + std::to_string(k) + "\r\n";
  reply += "ChnIntellInfo:17&&z&&0\r\n";
  Reply(kTextCmd54Get, reply);
  auto cfg = Zero<QVNET_DEV_INTELLIGENT_GENERAL_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, &cfg), 0);
  EXPECT_EQ(cfg.stChannel[0].stPreset[143].byNumber, 143);
  EXPECT_EQ(cfg.nPresetNum, 144);  // the count of presets the record holds
  Reply(kTextCmd54Get, "ChnPresetNum:-3\r\nChnIntellInfo:17&&z&&0\r\n");
  ASSERT_EQ(Get(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, &cfg), 0);
  EXPECT_EQ(cfg.nPresetNum, 0);
  Reply(kTextCmd54Get, "", -1);
  EXPECT_EQ(Get(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, &cfg), E(QVNET_ERROR_GETCFG_INTELLIGENT_GENERAL));
  Reply(kTextCmd54Set, "", -1);
  EXPECT_EQ(Set(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, cfg), E(QVNET_ERROR_SETCFG_INTELLIGENT_GENERAL));
}

TEST_F(ExtTextLists, IntelligentSetReadsBackNamesWithAmpersandsAndFewerPresets) {
  auto cfg = Zero<QVNET_DEV_INTELLIGENT_GENERAL_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, &cfg), 0);
  ASSERT_EQ(cfg.nPresetNum, 2);
  std::strcpy(cfg.stChannel[2].szName, "R&D");
  std::strcpy(cfg.stChannel[3].szName, "");
  cfg.stChannel[3].nValue = 9;
  cfg.nPresetNum = 1;
  ASSERT_EQ(Set(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, cfg), 0);
  auto back = Zero<QVNET_DEV_INTELLIGENT_GENERAL_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, &back), 0);
  EXPECT_EQ(back.nPresetNum, 1);
  EXPECT_STREQ(back.stChannel[2].szName, "R&D");
  EXPECT_STREQ(back.stChannel[3].szName, "");
  EXPECT_EQ(back.stChannel[3].nValue, 9);
  EXPECT_EQ(back.stChannel[3].stPreset[1].byNumber, 0);  // one preset per channel now
}

TEST_F(ExtTextLists, IntelligentSetCoversSixteenChannelsWithEveryPreset) {
  qvsim::DeviceConfig dc = qvsim::device_config(device_);
  dc.port = 7311;
  dc.channels = 32;
  qvsim::DeviceId id = 0;
  const LoginHandle wide = AddDevice(dc, &id);
  ASSERT_NE(wide, 0);
  auto cfg = Zero<QVNET_DEV_INTELLIGENT_GENERAL_CFG>();
  cfg.nPresetNum = 144;
  ASSERT_EQ(Set(QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG, cfg, -1, wide), 0);
  const std::string sent = Bodies(kTextCmd54Set, id).at(0);
  size_t channels = 0, presets = 0;
  for (size_t at = 0; (at = sent.find("ChnIntellInfo:", at)) != std::string::npos; ++at) ++channels;
  for (size_t at = 0; (at = sent.find("ChnPresetInfo:", at)) != std::string::npos; ++at) ++presets;
  EXPECT_EQ(channels, 16u);
  EXPECT_EQ(presets, 16u * 144u);  // longer than 2048 bytes, sent whole
}

// ---- commands 67 and 68 -------------------------------------------------------------------

TEST_F(ExtTextLists, AtmOverlayChoicesAndSetting) {
  auto general = Zero<QVNET_DEV_ATM_OVERLAP_GENERAL>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_GENERAL, &general), 0);
  EXPECT_EQ(general.dwDataSource, 3u);
  EXPECT_STREQ(general.szProtocol[2], "Wincor");
  std::string reply = "DataSource:Net\r\nDataSource:Net\r\nProtocol:" + std::string(33, 'p') +
                      "\r\nProtocol:" + std::string(32, 'q') + "\r\n";
  for (int i = 0; i < 45; ++i) reply += "Protocol:P" + std::to_string(i) + "\r\n";
  Reply(kTextCmd67Get, reply);
  ASSERT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_GENERAL, &general), 0);
  EXPECT_EQ(general.dwDataSource, 2u);
  EXPECT_EQ(std::string(general.szProtocol[0]), std::string(32, 'q'));  // the longer one took no slot
  EXPECT_STREQ(general.szProtocol[38], "P37");                          // 39 slots
  EXPECT_EQ(Set(QVNET_DEV_CMD_ATM_OVERLAP_GENERAL, general), -1);

  auto cfg = Zero<QVNET_DEV_ATM_OVERLAP_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_CFG, &cfg), 0);
  EXPECT_EQ(cfg.nDataSource, 1);
  EXPECT_EQ(cfg.dwChannelMask, 3u);
  cfg.nDataSource = 2;
  cfg.dwChannelMask = 0x5;
  cfg.byMode = 3;
  cfg.byLocation = 4;
  std::memset(cfg.szProtocol, 'r', sizeof cfg.szProtocol);  // no NUL: read within its 36 bytes
  ASSERT_EQ(Set(QVNET_DEV_CMD_ATM_OVERLAP_CFG, cfg), 0);
  EXPECT_EQ(Bodies(kTextCmd68Set).at(0),
            "Method:SetParameterValues\r\nParameterName:Karvo.Device.ATM.Overlap.Config\r\nDataSource:Com\r\n"
            "Protocol:" +
                std::string(35, 'r') +
                "\r\nChannel:0\r\nChannel:2\r\nMode:Preview\r\nMode:Encode\r\n"
                "Location:RightBottom\r\n");
  auto back = Zero<QVNET_DEV_ATM_OVERLAP_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_CFG, &back), 0);
  EXPECT_EQ(back.nDataSource, 2);
  EXPECT_EQ(back.dwChannelMask, 5u);
  EXPECT_EQ(back.byMode, 3);
  EXPECT_EQ(back.byLocation, 4);
  EXPECT_EQ(std::string(back.szProtocol), std::string(32, 'r'));  // 32 characters read back

  Reply(kTextCmd68Get, "DataSource:Net\r\nProtocol:x\r\nMode:Preview\r\nMode:Encode\r\nLocation:Middle\r\n");
  ASSERT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_CFG, &back), 0);
  EXPECT_EQ(back.byMode, 3);
  EXPECT_EQ(back.byLocation, 0);
  Reply(kTextCmd68Get, "DataSource:Usb\r\nProtocol:x\r\nLocation:LeftTop\r\n");
  EXPECT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_CFG, &back), -1);
  Reply(kTextCmd68Get, "DataSource:Com\r\nProtocol:x\r\nChannel:1\r\n");  // no location
  EXPECT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_CFG, &back), -1);
  Reply(kTextCmd68Get, "DataSource:Com\r\nLocation:LeftTop\r\n");  // no protocol
  EXPECT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_CFG, &back), -1);
  Reply(kTextCmd68Get, "", -1);
  EXPECT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_CFG, &back), E(QVNET_ERROR_GETCFG_ATM_OVERLAP));
  Reply(kTextCmd67Get, "", -1);
  EXPECT_EQ(Get(QVNET_DEV_CMD_ATM_OVERLAP_GENERAL, &general), E(QVNET_ERROR_GETCFG_ATM_OVERLAP_GENERAL));
  cfg.byLocation = 5;
  EXPECT_EQ(Set(QVNET_DEV_CMD_ATM_OVERLAP_CFG, cfg), E(QVNET_ERROR_INVALID_ARG));
  cfg.byLocation = 1;
  cfg.nDataSource = 0;
  EXPECT_EQ(Set(QVNET_DEV_CMD_ATM_OVERLAP_CFG, cfg), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Bodies(kTextCmd68Set).size(), 1u);
  cfg.nDataSource = 1;
  Reply(kTextCmd68Set, "", -1);
  EXPECT_EQ(Set(QVNET_DEV_CMD_ATM_OVERLAP_CFG, cfg), E(QVNET_ERROR_SETCFG_ATM_OVERLAP));
}

// ---- commands 64 and 69 on a TV-wall decoder ---------------------------------------------

class ExtDecoderTest : public ExtTextTest {
 protected:
  void SetUp() override {
    ExtTextTest::SetUp();
    qvsim::DeviceConfig cfg;
    cfg.address = "127.0.0.1";
    cfg.port = 6150;
    decoderId_ = qvsim::add_decoder(cfg);
    decoder_ = Login(decoderId_);
    ASSERT_NE(decoder_, 0);
  }
  void SetDecoderAbilities(const std::string& lines) {
    qvsim::DecoderState s = qvsim::decoder_state(decoderId_);
    s.abilities = lines;
    qvsim::set_decoder_state(decoderId_, s);
  }
  qvsim::DeviceId decoderId_ = 0;
  LoginHandle decoder_ = 0;
};

TEST_F(ExtDecoderTest, DecoderSourcesAndAbilities) {
  auto cfg = Zero<QVNET_DEV_DECODER_ENCODER_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODER_ENCODER_CFG, &cfg, -1, decoder_), 0);
  EXPECT_EQ(cfg.nChannelNum, 16);
  EXPECT_NE(cfg.stEncoder[15].szIP[0], 0);
  EXPECT_EQ(cfg.stEncoder[16].szIP[0], 0);
  EXPECT_EQ(cfg.byHDAbility, 1);
  EXPECT_EQ(cfg.byTVAdjust, 1);
  EXPECT_EQ(cfg.byTourMaxChn, 4);
  EXPECT_EQ(cfg.byRemotePTZControl, 1);
  struct Row {
    std::string abilities;
    uint8_t tvAdjust, tourMax, ptz;
  };
  const Row rows[] = {{"", 1, 0, 0},
                      {"TVAdjust:False\r\nTourMaxChn:9\r\n", 0, 0, 0},
                      {"DecodeTour:True\r\nTourMaxChn:9\r\nRemotePTZControl:Yes\r\n", 1, 9, 0}};
  for (const Row& row : rows) {
    SetDecoderAbilities(row.abilities);
    ASSERT_EQ(Get(QVNET_DEV_CMD_DECODER_ENCODER_CFG, &cfg, -1, decoder_), 0);
    EXPECT_EQ(cfg.byTVAdjust, row.tvAdjust) << row.abilities;
    EXPECT_EQ(cfg.byTourMaxChn, row.tourMax) << row.abilities;
    EXPECT_EQ(cfg.byRemotePTZControl, row.ptz) << row.abilities;
  }
  // The switch of every decoder channel of the record reaches the decoder.
  std::strcpy(cfg.stEncoder[1].szIP, "10.9.9.9");
  std::strcpy(cfg.stEncoder[1].szIPLong, "10.9.9.9");
  cfg.nChannelNum = 2;
  ASSERT_EQ(Set(QVNET_DEV_CMD_DECODER_ENCODER_CFG, cfg, -1, decoder_), 0);
  qvtest::Eventually([&] { return qvsim::decoder_state(decoderId_).channels.at(1).ip == "10.9.9.9"; });
  EXPECT_EQ(qvsim::decoder_state(decoderId_).channels.at(1).ip, "10.9.9.9");
  cfg.nChannelNum = 0;
  EXPECT_EQ(Set(QVNET_DEV_CMD_DECODER_ENCODER_CFG, cfg, -1, decoder_), -1);
  // Let the switches' final records arrive before the fixture checks the channels.
  qvtest::Eventually([] { return GetManager().m_pDecoderDevice->PendingOperations() == 0; });
}

TEST_F(ExtDecoderTest, AnySwitchThatDoesNotStartFailsTheWrite) {
  auto cfg = Zero<QVNET_DEV_DECODER_ENCODER_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODER_ENCODER_CFG, &cfg, -1, decoder_), 0);
  cfg.nChannelNum = 2;
  qvsim::Fault refuseFirst;
  refuseFirst.refuse_open = true;
  refuseFirst.times = 1;
  qvsim::set_fault(decoderId_, chan_text, refuseFirst);
  // The first channel's switch is refused, the last one's starts: the write fails.
  EXPECT_EQ(Set(QVNET_DEV_CMD_DECODER_ENCODER_CFG, cfg, -1, decoder_), E(QVNET_ERROR_SETCFG_DECODER_ENCODER));
  qvtest::Eventually([] { return GetManager().m_pDecoderDevice->PendingOperations() == 0; });
}

TEST_F(ExtDecoderTest, DecoderCountsBeyondTheRecordAreCut) {
  qvsim::DecoderState s = qvsim::decoder_state(decoderId_);
  s.channels.resize(40);
  qvsim::set_decoder_state(decoderId_, s);
  auto cfg = Zero<QVNET_DEV_DECODER_ENCODER_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODER_ENCODER_CFG, &cfg, -1, decoder_), 0);
  EXPECT_EQ(cfg.nChannelNum, 32);
  EXPECT_EQ(Bodies(kTextDecEncoderInfo, decoderId_).size(), 32u);
  // A device that answers no decoder information: that request's error, an empty record.
  EXPECT_EQ(Get(QVNET_DEV_CMD_DECODER_ENCODER_CFG, &cfg), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(retLen_, 0u);
  // A decoder information reply without "ChannelNum:" is a bad reply.
  Reply(kTextDecChannels, "HDAbility:1\r\nTVAdjust:True\r\n");
  EXPECT_EQ(Get(QVNET_DEV_CMD_DECODER_ENCODER_CFG, &cfg), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(retLen_, 0u);
}

TEST_F(ExtDecoderTest, TourRoundTripAndItsText) {
  auto tour = Zero<QVNET_DEV_DECODE_TOUR_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODE_TOUR_CFG, &tour, 0, decoder_), 0);
  EXPECT_EQ(tour.dwCount, 1u);
  EXPECT_EQ(Bodies(kTextCmd69Get, decoderId_).at(0),
            "Method:GetParameterValues\r\nParameterName:Karvo.Device.Decode.TourCfg\r\nDisChn:1\r\n\r\n");
  tour.dwCount = 10;  // the decoder takes 4
  for (int i = 0; i < 10; ++i) {
    std::snprintf(tour.stItem[i].szIP, 128, "10.0.0.%d", i + 1);
    tour.stItem[i].nPort = 5000 + i;
    tour.stItem[i].nDstChn = i;
    tour.stItem[i].nPicType = i % 2;
    std::strcpy(tour.stItem[i].szUserName, "viewer");
    std::memset(tour.stItem[i].szPassword, 'w', 32);  // no NUL: 31 characters go out
    tour.stItem[i].nInterval = 15;
  }
  const auto before = tour;
  ASSERT_EQ(Set(QVNET_DEV_CMD_DECODE_TOUR_CFG, tour, 2, decoder_), 0);
  EXPECT_EQ(std::memcmp(&before, &tour, sizeof tour), 0) << "the caller's record was written";
  const std::string sent = Bodies(kTextCmd69Set, decoderId_).at(0);
  EXPECT_TRUE(StartsWith(sent,
                         "Method:SetParameterValues\r\nParameterName:Karvo.Device.Decode.TourCfg\r\nDisChn:3\r\n"
                         "IP:10.0.0.1\r\nPort:5000\r\n"))
      << sent;
  EXPECT_NE(
      sent.find("DstPicType:second\r\nUserName:viewer\r\nPassWord:" + std::string(31, 'w') + "\r\nInterval:15\r\n\r\n"),
      std::string::npos);
  auto back = Zero<QVNET_DEV_DECODE_TOUR_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODE_TOUR_CFG, &back, 2, decoder_), 0);
  EXPECT_EQ(back.dwCount, 4u);
  EXPECT_STREQ(back.stItem[3].szIP, "10.0.0.4");
  EXPECT_EQ(back.stItem[3].nPicType, 1);
  EXPECT_EQ(back.stItem[3].nPort, 5003);
  EXPECT_EQ(std::string(back.stItem[0].szPassword), std::string(31, 'w'));
}

TEST_F(ExtDecoderTest, TourPasswordsNeverReachTheDebugOutput) {
  QvDebugCapture capture;
  auto tour = Zero<QVNET_DEV_DECODE_TOUR_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODE_TOUR_CFG, &tour, 0, decoder_), 0);
  ASSERT_STREQ(tour.stItem[0].szPassword, "admin");
  std::strcpy(tour.stItem[0].szPassword, "t0ur-secret");
  ASSERT_EQ(Set(QVNET_DEV_CMD_DECODE_TOUR_CFG, tour, 0, decoder_), 0);
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODE_TOUR_CFG, &tour, 0, decoder_), 0);
  EXPECT_STREQ(tour.stItem[0].szPassword, "t0ur-secret");
  for (const std::string& line : capture.Lines()) EXPECT_EQ(line.find("t0ur-secret"), std::string::npos) << line;
}

TEST_F(ExtDecoderTest, TourRepliesAndRefusedSets) {
  auto tour = Zero<QVNET_DEV_DECODE_TOUR_CFG>();
  qvsim::set_text_reply(decoderId_, kTextCmd69Get,
                        qvsim::TextReply{0,
                                         "IP:1.1.1.1\r\nIP:" + std::string(20, '2') +
                                             "\r\nIP:3.3.3.3\r\nDstPicType:other\r\nDstPicType:second\r\n"
                                             "Interval:5\r\nInterval:6\r\n",
                                         0});
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODE_TOUR_CFG, &tour, 0, decoder_), 0);
  EXPECT_EQ(tour.dwCount, 2u);
  EXPECT_STREQ(tour.stItem[0].szIP, "1.1.1.1");
  EXPECT_EQ(tour.stItem[1].szIP[0], 0);  // too long: left empty
  EXPECT_STREQ(tour.stItem[2].szIP, "3.3.3.3");
  EXPECT_EQ(tour.stItem[1].nPicType, 1);
  // More than 64 entries: 64 are kept.
  std::string many;
  for (int i = 0; i < 70; ++i) many += "IP:9.9.9." + std::to_string(i) + "\r\nInterval:1\r\n";
  qvsim::set_text_reply(decoderId_, kTextCmd69Get, qvsim::TextReply{0, many, 0});
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODE_TOUR_CFG, &tour, 0, decoder_), 0);
  EXPECT_EQ(tour.dwCount, 64u);
  EXPECT_STREQ(tour.stItem[63].szIP, "9.9.9.63");
  qvsim::set_text_reply(decoderId_, kTextCmd69Get, qvsim::TextReply{-1, "", 0});
  EXPECT_EQ(Get(QVNET_DEV_CMD_DECODE_TOUR_CFG, &tour, 0, decoder_), E(QVNET_ERROR_GETCFG_DECODE_TOUR));

  // A stream other than main or second is refused before sending.
  tour.dwCount = 1;
  tour.stItem[0].nPicType = 2;
  EXPECT_EQ(Set(QVNET_DEV_CMD_DECODE_TOUR_CFG, tour, 0, decoder_), E(QVNET_ERROR_INVALID_ARG));
  // A tour too long for the device's text buffer is refused before sending.
  SetDecoderAbilities("DecodeTour:True\r\nTourMaxChn:64\r\n");
  tour.dwCount = 64;
  for (auto& item : tour.stItem) {
    item.nPicType = 0;
    std::memset(item.szIP, 'i', 127);
    item.szIP[127] = 0;
  }
  EXPECT_EQ(Set(QVNET_DEV_CMD_DECODE_TOUR_CFG, tour, 0, decoder_), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_TRUE(Bodies(kTextCmd69Set, decoderId_).empty());
  // A refused setup.
  tour.dwCount = 1;
  qvsim::set_text_reply(decoderId_, kTextCmd69Set, qvsim::TextReply{-1, "", 0});
  EXPECT_EQ(Set(QVNET_DEV_CMD_DECODE_TOUR_CFG, tour, 0, decoder_), E(QVNET_ERROR_SETCFG_DECODE_TOUR));
}

TEST_F(ExtTextLists, TourSetWithoutTheDecoderInformationSendsNothing) {
  // The recorder answers no decoder-information request: the device's tour is kept.
  auto tour = Zero<QVNET_DEV_DECODE_TOUR_CFG>();
  tour.dwCount = 1;
  EXPECT_EQ(Set(QVNET_DEV_CMD_DECODE_TOUR_CFG, tour, 0), E(QVNET_ERROR_SETCFG_DECODE_TOUR));
  EXPECT_TRUE(Bodies(kTextCmd69Set).empty());
  auto back = Zero<QVNET_DEV_DECODE_TOUR_CFG>();
  ASSERT_EQ(Get(QVNET_DEV_CMD_DECODE_TOUR_CFG, &back, 0), 0);
  EXPECT_EQ(back.dwCount, 1u);
}

}  // namespace
}  // namespace cfgtest
