// The analytics families' own rules, through the public API against the stand-in:
// seconds of the day, association channels of the call's login, repeated ATM points,
// the BZS fixed area and rule polygons, counts and texts at their bounds, and two
// analytics devices of different channel counts used from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "json_channel_fixture.h"
#include "qvdvr/qvdvr_iva_sim.h"

namespace {

using IvaEdgeTest = JsonDeviceTest;

std::string LastSent(qvsim::DeviceId device) {
  std::string last;
  for (const qvsim::JsonRecord& r : qvsim::json_records(device))
    if (r.channel_type == chan_json && r.mode == 0) last = r.text;
  return last;
}
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(IvaEdgeTest, WorksheetSecondsOfTheDay) {
  struct Case {
    const char* star;
    int32_t h, m, s;
  } cases[] = {{"86399", 23, 59, 59}, {"86400", 24, 0, 0}, {"-1", 0, 0, -1}, {"28800", 8, 0, 0}, {"-3661", -1, -1, -1}};
  for (const Case& c : cases) {
    AnswerWithText(std::string("{\"sec\":[[{\"en\":1,\"end\":64800,\"star\":") + c.star + "}]]}");
    QVNET_IVA_WORKSHEET sheet;
    std::memset(&sheet, 0x11, sizeof sheet);
    ASSERT_TRUE(QVNET_IVA_GetWorkSheet(login_, 101, &sheet, 0)) << c.star;
    EXPECT_EQ(sheet.sec[0][0].iBeginHour, c.h) << c.star;
    EXPECT_EQ(sheet.sec[0][0].iBeginMin, c.m) << c.star;
    EXPECT_EQ(sheet.sec[0][0].iBeginSec, c.s) << c.star;
    EXPECT_EQ(sheet.sec[0][0].iEndHour, 18);
    EXPECT_EQ(sheet.sec[0][1].en, 0);  // missing sections read as zeros
    EXPECT_EQ(sheet.sec[6][5].iEndSec, 0);
  }
  qvsim::json_set_responder(device_, nullptr);
  QVNET_IVA_WORKSHEET sheet{};
  sheet.sec[0][0] = {1, 25, 61, 61, 0, 0, -1};
  ASSERT_TRUE(QVNET_IVA_SetWorkSheet(login_, -1, &sheet, -1));
  const std::string sent = LastSent(device_);
  EXPECT_TRUE(Has(sent, "{\"en\":1,\"end\":-1,\"star\":" + std::to_string(25 * 3600 + 61 * 60 + 61) + "}")) << sent;
  EXPECT_TRUE(Has(sent, "\"alarmType\":-1,\"sec\":")) << sent;
}

TEST_F(IvaEdgeTest, AssociationChannelsFollowTheCallsLogin) {
  // The default device has 16 channels: four "asschn" entries travel, the rest of the
  // reply is not read.
  AnswerWithText("{\"asschn\":[256,-1,7,1,9,9],\"size\":36}");
  QVNET_IVA_ALARM_ASSC assc;
  std::memset(&assc, 0x33, sizeof assc);
  ASSERT_TRUE(QVNET_IVA_GetAlarmAssc(login_, 101, &assc, 0));
  EXPECT_EQ(assc.asschn[0], 0);
  EXPECT_EQ(assc.asschn[1], 255);
  EXPECT_EQ(assc.asschn[2], 7);
  EXPECT_EQ(assc.asschn[3], 1);
  EXPECT_EQ(assc.bFtp, 0);
  qvsim::json_set_responder(device_, nullptr);

  // A two-channel analytics device: two entries each way, the other bytes untouched.
  const qvsim::DeviceId two = qvsim::add_iva_device("QV_IVA", 5061, 2, 2);
  const QVNET_HANDLE login2 = Login("127.0.0.1", 5061);
  ASSERT_NE(login2, 0);
  qvsim::json_put_config(two, "BZS_ALARMASSC", "{\"asschn\":[1,1,1,1],\"size\":36}");
  std::memset(&assc, 0x33, sizeof assc);
  ASSERT_TRUE(QVNET_IVA_GetAlarmAssc(login2, 102, &assc, 0));
  EXPECT_EQ(assc.asschn[0], 1);
  EXPECT_EQ(assc.asschn[1], 1);
  EXPECT_EQ(assc.asschn[2], 0x33);
  EXPECT_EQ(assc.asschn[3], 0x33);
  assc.asschn[0] = 200;
  ASSERT_TRUE(QVNET_IVA_SetAlarmAssc(login2, 102, &assc, -1));
  EXPECT_TRUE(Has(LastSent(two), "\"asschn\":[200,1]")) << LastSent(two);
  QVNET_IVA_GPI_ASSC gpi{};
  ASSERT_TRUE(QVNET_IVA_GetGpiAssc(login2, &gpi, 0));
  EXPECT_EQ(gpi.enable, 1);
  EXPECT_EQ(gpi.assc.dwAlarmOut, 2);
  ASSERT_TRUE(QVNET_IVA_SetGpiAssc(login2, &gpi, -1));
  const std::string sent = LastSent(two);
  EXPECT_TRUE(Has(sent, "\"assc\":{\"asschn\":[1,0],")) << sent;
  EXPECT_FALSE(Has(sent, "bFtp")) << sent;
  Logout(login2);
}

TEST_F(IvaEdgeTest, AtmRepeatedPointsAreDroppedInTheHostsRecord) {
  struct Case {
    std::vector<uint32_t> in, out;
  } cases[] = {
      {{1, 1, 2}, {1, 2}}, {{1, 1, 1, 2}, {1, 2}}, {{1, 2, 1}, {1, 2, 1}}, {{1, 2, 2, 2}, {1, 2}},
      {{5}, {5}},          {{}, {}},               {{0, 3, 0}, {0, 3, 0}},
  };
  for (const Case& c : cases) {
    QVNET_IVA_ATM_ALARM_AREA area{};
    area.alarmAreaNum = 1;
    area.detectArea[0].pointNum = static_cast<int16_t>(c.in.size());
    for (size_t k = 0; k < c.in.size(); ++k) area.detectArea[0].point[k] = c.in[k];
    qvsim::json_set_status(device_, "ATM1_ALARMAREA", 6, 0, 1);  // refused: the host still sees the change
    EXPECT_FALSE(QVNET_IVA_SetATMAlarmAreaParm(login_, &area, -1));
    ASSERT_EQ(area.detectArea[0].pointNum, static_cast<int16_t>(c.out.size()));
    for (size_t k = 0; k < c.out.size(); ++k) EXPECT_EQ(area.detectArea[0].point[k], c.out[k]) << k;
  }
  QVNET_IVA_ATM_ALARM_AREA area{};
  area.alarmAreaNum = 1;
  area.detectArea[0].pointNum = 3;
  area.detectArea[0].point[0] = 0xFFFFFFFFu;
  area.detectArea[0].point[1] = 7;
  area.detectArea[0].point[2] = 7;
  ASSERT_TRUE(QVNET_IVA_SetATMAlarmAreaParm(login_, &area, -1));
  EXPECT_TRUE(Has(LastSent(device_), "\"detectArea\":[{\"point\":[4294967295,7],\"pointNum\":2,")) << LastSent(device_);
  AnswerWithText("{\"alarmAreaNum\":1,\"detectArea\":[{\"point\":[-1,4294967295,3],\"pointNum\":65537}]}");
  ASSERT_TRUE(QVNET_IVA_GetATMAlarmAreaParm(login_, &area, 0));
  EXPECT_EQ(area.detectArea[0].pointNum, 1);
  EXPECT_EQ(area.detectArea[0].point[0], 0xFFFFFFFFu);
  EXPECT_EQ(area.detectArea[0].point[1], 7u);  // beyond the count: untouched
}

TEST_F(IvaEdgeTest, AtmFaceAreaCountKeysAndColourBytes) {
  AnswerWithText("{\"faceAreaNum\":2,\"faceArea\":[{\"left\":1},{\"left\":2}]}");
  QVNET_IVA_ATM_FACE_AREA face;
  std::memset(&face, 0x44, sizeof face);
  ASSERT_TRUE(QVNET_IVA_GetATMAreaFaceParm(login_, &face, 0));
  EXPECT_EQ(face.faceAreaNum, 0);
  EXPECT_EQ(face.faceArea[0].left, 0x44444444);
  qvsim::json_set_responder(device_, nullptr);
  face.faceAreaNum = 0;
  ASSERT_TRUE(QVNET_IVA_SetATMAreaFaceParm(login_, &face, -1));
  EXPECT_TRUE(Has(LastSent(device_), "\"faceAreaNum\":0")) << LastSent(device_);

  AnswerWithText("{\"dstVideoColor\":[{\"dstColor\":{\"nBrightness\":300}}]}");
  QVNET_IVA_ATM_FACE_COLOR color;
  std::memset(&color, 0x55, sizeof color);
  ASSERT_TRUE(QVNET_IVA_GetATMFaceColorParm(login_, &color, 0));
  EXPECT_EQ(color.dstVideoColor[0].nBrightness, 44);
  EXPECT_EQ(color.dstVideoColor[0].reserved1, 0x55);  // bytes the record keeps for itself
  EXPECT_EQ(color.dstVideoColor[1].reserved3[19], 0x55);
  EXPECT_EQ(color.dstVideoColor[1].nHue, 0);
  qvsim::json_set_responder(device_, nullptr);
  color.dstVideoColor[0].nBrightness = 200;
  ASSERT_TRUE(QVNET_IVA_SetATMFaceColorParm(login_, &color, -1));
  EXPECT_TRUE(Has(LastSent(device_), "\"nBrightness\":200")) << LastSent(device_);
}

TEST_F(IvaEdgeTest, AtmAudioAndModeRequests) {
  ASSERT_TRUE(QVNET_IVA_StartAudioPlay(login_, 3, 10, 12345));
  EXPECT_EQ(LastSent(device_),
            "{\"Request\":{\"Name\":\"ATM_AUDIOMANUAL\",\"OperateType\":\"SetConfig\"},\"nAudioNO\":3,\"nInterval\":10,"
            "\"nOperate\":1}\n");
  ASSERT_TRUE(QVNET_IVA_StopAudioPlay(login_, 3, 99));
  EXPECT_EQ(LastSent(device_),
            "{\"Request\":{\"Name\":\"ATM_AUDIOMANUAL\",\"OperateType\":\"SetConfig\"},\"nAudioNO\":3,\"nInterval\":-1,"
            "\"nOperate\":0}\n");
  AnswerWithText("{}");
  int32_t mode = 9;
  ASSERT_TRUE(QVNET_IVA_GetAtmSsbMode(login_, &mode));
  EXPECT_EQ(mode, 0);
}

TEST_F(IvaEdgeTest, BzsFixedFirstAreaAndRulePolygons) {
  QVNET_IVA_BZS_BASIC_SET basic{};
  basic.pPolygonNoProc.detectArea[0].pointNum = 6;
  for (int k = 0; k < 6; ++k) basic.pPolygonNoProc.detectArea[0].point[k] = 100u + k;
  basic.pPolygonNoProc.detectArea[1].pointNum = -2;
  for (float& f : basic.fTransformParam) f = 0.5f;
  ASSERT_TRUE(QVNET_IVA_SetBZSBasicSet(login_, &basic));
  const std::string sent = LastSent(device_);
  EXPECT_TRUE(Has(sent, "\"detectArea\":[{\"point\":[0,23003136,23003423,287,104,105],\"pointNum\":4,"
                        "\"regionType\":30},{\"pointNum\":-2,\"regionType\":0},"))
      << sent;
  EXPECT_TRUE(Has(sent, "\"fTransformParam\":[0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5]")) << sent;

  // A reply with three areas fills all ten; a single number gives all nine reals.
  AnswerWithText("{\"fTransformParam\":2.5,\"pPolygonNoProc\":{\"areaNum\":3,\"detectArea\":[{\"pointNum\":25,"
                 "\"point\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25]},{},{}]}}");
  std::memset(&basic, 0x66, sizeof basic);
  ASSERT_TRUE(QVNET_IVA_GetBZSBasicSet(login_, &basic));
  EXPECT_EQ(basic.pPolygonNoProc.detectArea[0].pointNum, 25);
  EXPECT_EQ(basic.pPolygonNoProc.detectArea[0].point[19], 20u);
  EXPECT_EQ(basic.pPolygonNoProc.detectArea[9].pointNum, 0);
  EXPECT_EQ(basic.pPolygonNoProc.detectArea[9].regionType, 0);
  EXPECT_EQ(basic.pPolygonNoProc.detectArea[9].point[0], 0x66666666u);
  for (float f : basic.fTransformParam) EXPECT_EQ(f, 2.5f);
  for (float f : basic.fTransformParamInv) EXPECT_EQ(f, 0.0f);

  AnswerWithText("{\"areaDetect\":[{\"pynPos\":{\"point\":[1,2,3,4],\"pointNum\":4}}],\"nValidNum\":1}");
  QVNET_IVA_BZS_AREA_RULE rule;
  std::memset(&rule, 0x77, sizeof rule);
  ASSERT_TRUE(QVNET_IVA_GetBZSAreaAlarmRule(login_, &rule));
  EXPECT_EQ(rule.areaDetect[0].pynPos.point[3], 4u);
  EXPECT_EQ(rule.areaDetect[0].pynPos.point[9], 0u);
  EXPECT_EQ(rule.areaDetect[0].pynPos.point[10], 0x77777777u);
  EXPECT_EQ(rule.areaDetect[1].nSize, 0x77777777);
  qvsim::json_set_responder(device_, nullptr);
  std::memset(&rule, 0, sizeof rule);
  rule.nValidNum = 25;
  rule.areaDetect[0].pynPos.pointNum = 3;
  ASSERT_TRUE(QVNET_IVA_SetBZSAreaAlarmRuleV2(login_, &rule, 3));
  const std::string rules = LastSent(device_);
  EXPECT_TRUE(Has(rules, "\"Channel\":3")) << rules;
  EXPECT_TRUE(Has(rules, "\"point\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"pointNum\":3")) << rules;
  EXPECT_TRUE(Has(rules, "\"nValidNum\":25")) << rules;
  size_t n = 0;
  for (size_t at = rules.find("\"pynPos\""); at != std::string::npos; at = rules.find("\"pynPos\"", at + 1)) ++n;
  EXPECT_EQ(n, 18u);
  rule.nValidNum = 0;
  ASSERT_TRUE(QVNET_IVA_SetBZSAreaAlarmRule(login_, &rule));
  EXPECT_EQ(LastSent(device_), "{\"Request\":{\"Name\":\"BZS_RULECFGREGION\",\"OperateType\":\"SetConfig\"},"
                               "\"nSize\":0,\"nValidNum\":0}\n");
}

TEST_F(IvaEdgeTest, CameraAbnormalSizeKeysAndMemoBound) {
  AnswerWithText("{\"size\":60,\"bDetectBlur\":1}");
  QVNET_IVA_CAMERA_ABNORMAL cam;
  std::memset(&cam, 0x12, sizeof cam);
  ASSERT_TRUE(QVNET_IVA_GetSSBCameraAbnormal(login_, &cam, 0));
  EXPECT_EQ(cam.nSize, 0);
  EXPECT_EQ(cam.bDetectBlur, 1);
  qvsim::json_set_responder(device_, nullptr);
  cam.nSize = 60;
  ASSERT_TRUE(QVNET_IVA_SetBZSCameraAbnormal(login_, &cam));
  EXPECT_TRUE(Has(LastSent(device_), "\"size\":60"));
  EXPECT_FALSE(Has(LastSent(device_), "nSize"));

  AnswerWithText("{\"nValidNum\":1,\"oneLine\":[{\"chMemo\":\"" + std::string(100, 'm') + "\"}]}");
  QVNET_IVA_BZS_ONELINE_RULE line;
  std::memset(&line, 0x21, sizeof line);
  ASSERT_TRUE(QVNET_IVA_GetBZSOneLineAlarmRule(login_, &line));
  EXPECT_EQ(std::string(line.oneLine[0].chMemo), std::string(63, 'm'));
}

TEST_F(IvaEdgeTest, DeviceSettingsRules) {
  QVNET_IVA_ALARM_ENABLE enable{};
  ASSERT_TRUE(QVNET_IVA_GetAlarmEnable(login_, &enable, -5));
  EXPECT_TRUE(Has(LastSent(device_), "\"Channel\":0,")) << LastSent(device_);

  QVNET_IVA_DEV_CHANNEL_MODE modes{};
  modes.ChannelsNum = 16;  // the default device's channels
  EXPECT_TRUE(QVNET_IVA_SetDevChannelMode(login_, &modes));
  for (int32_t bad : {17, -1, 40}) {
    modes.ChannelsNum = bad;
    qvsim::json_clear(device_);
    EXPECT_FALSE(QVNET_IVA_SetDevChannelMode(login_, &modes)) << bad;
    EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
    EXPECT_TRUE(LastSent(device_).empty());
  }
  modes.ChannelsNum = 0;
  ASSERT_TRUE(QVNET_IVA_SetDevChannelMode(login_, &modes));
  EXPECT_EQ(LastSent(device_),
            "{\"ChannelsNum\":0,\"Request\":{\"Name\":\"VIDEOBLENDMODE\",\"OperateType\":\"SetConfig\"}}\n");

  QVNET_IVA_ALARM_RECORD rec{-1, 300};
  ASSERT_TRUE(QVNET_IVA_SetAlarmRecord(login_, rec));
  EXPECT_TRUE(Has(LastSent(device_), "\"aftertime\":300,\"pretime\":-1")) << LastSent(device_);
  AnswerWithText("{\"pretime\":65541,\"aftertime\":-2}");
  ASSERT_TRUE(QVNET_IVA_GetAlarmRecord(login_, &rec));
  EXPECT_EQ(rec.pretime, 5);
  EXPECT_EQ(rec.aftertime, -2);

  AnswerWithText("{\"size\":999,\"videoPinMode\":3}");
  QVNET_IVA_VIDEO_MODE video{};
  video.size = 56;
  ASSERT_TRUE(QVNET_IVA_GetVideoMode(login_, &video));
  EXPECT_EQ(video.size, 56);
  EXPECT_EQ(video.videoPinMode, 3);
  qvsim::json_set_responder(device_, nullptr);

  ASSERT_TRUE(QVNET_IVA_SimulateAlarm(login_, 101, 2));
  EXPECT_EQ(LastSent(device_), "{\"Request\":{\"Name\":\"SIMULATEALARM\",\"OperateType\":\"SetConfig\"},"
                               "\"alarmType\":101,\"channel\":2}\n");
  int32_t mode = 0;
  ASSERT_TRUE(QVNET_IVA_SetLogMode(login_, 2));
  ASSERT_TRUE(QVNET_IVA_GetLogMode(login_, &mode));
  EXPECT_EQ(mode, 2);
}

TEST_F(IvaEdgeTest, PlateRegionsDetectAndSlantAngle) {
  QVNET_IVA_LICENSE_PLATE_REGION region{};
  region.alarmAreaNum = 1;
  region.detectArea[0].point[0] = 0xFFFFFFFFu;
  region.detectArea[2].pointNum = -3;
  ASSERT_TRUE(QVNET_IVA_SetLicensePlateRegion(login_, &region));
  const std::string sent = LastSent(device_);
  size_t areas = 0;
  for (size_t at = sent.find("\"regionType\""); at != std::string::npos; at = sent.find("\"regionType\"", at + 1)) ++areas;
  EXPECT_EQ(areas, 5u);
  EXPECT_TRUE(Has(sent, "[4294967295,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]")) << sent;
  EXPECT_TRUE(Has(sent, "\"pointNum\":-3")) << sent;

  QVNET_IVA_LICENSE_PLATE_CONFIG config{};
  ASSERT_TRUE(QVNET_IVA_GetLicensePlateConfig(login_, &config));
  EXPECT_EQ(config.fSlantAngle, 12.5f);
  ASSERT_TRUE(QVNET_IVA_SetLicensePlateConfig(login_, &config));
  EXPECT_TRUE(Has(LastSent(device_), "\"fSlantAngle\":12.5")) << LastSent(device_);

  ASSERT_TRUE(QVNET_IVA_SetLicensePlateDetect(login_, -1));
  EXPECT_EQ(LastSent(device_), "{\"Request\":{\"Name\":\"PLATEID_DETECT\",\"OperateType\":\"SetConfig\"}}\n");
  ASSERT_TRUE(QVNET_IVA_SetLicensePlateDetect(login_, 0));
  EXPECT_EQ(LastSent(device_),
            "{\"Request\":{\"Channel\":0,\"Name\":\"PLATEID_DETECT\",\"OperateType\":\"SetConfig\"}}\n");
}

TEST_F(IvaEdgeTest, StaffCountAndFaceForms) {
  AnswerWithText("{\"ptStart\":{\"x\":5}}");
  QVNET_IVA_STAFF_COUNT_CONFIG staff;
  std::memset(&staff, 0x31, sizeof staff);
  ASSERT_TRUE(QVNET_IVA_GetStaffCountConfig(login_, &staff));
  EXPECT_EQ(staff.ptStart.x, 5);
  EXPECT_EQ(staff.ptStart.y, 0);
  EXPECT_EQ(staff.nHalfObjW, 0);
  qvsim::json_set_responder(device_, nullptr);
  std::memset(&staff, 0, sizeof staff);
  ASSERT_TRUE(QVNET_IVA_SetStaffCountConfigEx(login_, &staff, -1));
  EXPECT_EQ(LastSent(device_),
            "{\"Request\":{\"Name\":\"STAFF_COUNT_CONFIG\",\"OperateType\":\"SetConfig\"},\"bEndPtLabel\":0,"
            "\"bStartPtLabel\":0,\"nHalfObjW\":0,\"nHeight\":0,\"nMutiObjWidth\":0,\"nMutiObjWidthEdge\":0,"
            "\"nObjWidth\":0,\"nPassFrames\":0,\"nThreshBackDiff\":0,\"nThreshFrameDiff\":0,\"nWidth\":0,"
            "\"ptDirection\":{\"x\":0,\"y\":0},\"ptEnd\":{\"x\":0,\"y\":0},\"ptStart\":{\"x\":0,\"y\":0},\"size\":0}\n");

  QVNET_IVA_FACE_AREA area{};
  ASSERT_TRUE(QVNET_IVA_SetFaceArea(login_, &area, -1));
  EXPECT_EQ(LastSent(device_), "{\"Request\":{\"Name\":\"FACE_AREA_PARAM\",\"OperateType\":\"SetConfig\"},"
                               "\"nNoProcNum\":0,\"nSize\":0,\"nValidNum\":0}\n");
  AnswerWithText("{\"nAlarmRect\":0,\"position\":[{\"left\":9}]}");
  QVNET_IVA_FACE_OVERLAY_EX ex;
  std::memset(&ex, 0x41, sizeof ex);
  ASSERT_TRUE(QVNET_IVA_GetFaceOverlayEx(login_, &ex, 1));
  EXPECT_EQ(ex.position[0].left, 0x41414141);
}

TEST_F(IvaEdgeTest, SsbAreasFollowTheirCounts) {
  AnswerWithText("{\"PolygonNoProc\":{\"areaNum\":2,\"detectArea\":[{\"point\":[1,2],\"pointNum\":2},"
                 "{\"point\":[-1],\"pointNum\":1},{\"point\":[9],\"pointNum\":1}]},\"nThFg\":5}");
  QVNET_IVA_SSB_ROOM_FUNC room;
  std::memset(&room, 0x13, sizeof room);
  ASSERT_TRUE(QVNET_IVA_GetSSBRoomFunc(login_, &room, 0));
  EXPECT_EQ(room.PolygonNoProc.detectArea[1].point[0], 0xFFFFFFFFu);
  EXPECT_EQ(room.PolygonNoProc.detectArea[2].pointNum, 0x1313);  // beyond areaNum: untouched
  EXPECT_EQ(room.PolygonNoProc.detectArea[0].point[2], 0x13131313u);
  EXPECT_EQ(room.nThFg, 5);
  AnswerWithText("{\"PolygonNoProc\":{\"areaNum\":0},\"nThArea\":7}");
  ASSERT_TRUE(QVNET_IVA_GetSSBRoomFunc(login_, &room, 0));
  EXPECT_EQ(room.nThArea, 7);
  qvsim::json_set_responder(device_, nullptr);
  QVNET_IVA_SSB_HALL_FUNC hall{};
  hall.PolygonNoProc.areaNum = 2;
  hall.PolygonNoProc.detectArea[0].regionType = 5;
  ASSERT_TRUE(QVNET_IVA_SetSSBHallFunc(login_, &hall, -1));
  const std::string sent = LastSent(device_);
  EXPECT_TRUE(Has(sent, "\"detectArea\":[{\"pointNum\":0,\"regionType\":5},{\"pointNum\":0,\"regionType\":0}]"))
      << sent;
  EXPECT_FALSE(Has(sent, "\"Channel\"")) << sent;
}

// Two analytics devices of 4 and 8 channels used from several threads: each call
// counts by its own login's channels.
TEST_F(IvaEdgeTest, TwoDevicesOfDifferentChannelCountsFromSeveralThreads) {
  const qvsim::DeviceId four = qvsim::add_iva_device("QV_IVA_BZS", 5071, 4, 4);
  const qvsim::DeviceId eight = qvsim::add_iva_device("QV_IVA_SSB", 5072, 8, 8);
  ASSERT_NE(four, 0);
  ASSERT_NE(eight, 0);
  const QVNET_HANDLE l4 = Login("127.0.0.1", 5071);
  const QVNET_HANDLE l8 = Login("127.0.0.1", 5072);
  ASSERT_NE(l4, 0);
  ASSERT_NE(l8, 0);
  qvsim::json_put_config(four, "BZS_ALARMASSC", "{\"asschn\":[1,1,1,1,1,1,1,1]}");
  qvsim::json_put_config(eight, "BZS_ALARMASSC", "{\"asschn\":[1,1,1,1,1,1,1,1]}");
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const QVNET_HANDLE login = (t % 2) ? l8 : l4;
      for (int i = 0; i < 20; ++i) {
        QVNET_IVA_DEV_CHANNEL_MODE modes{};
        modes.ChannelsNum = 6;  // within the 8-channel device, beyond the 4-channel one
        const bool sent = QVNET_IVA_SetDevChannelMode(login, &modes) != FALSE;
        if (sent != (login == l8)) ++failures;
        QVNET_IVA_ALARM_ASSC assc{};
        if (!QVNET_IVA_GetAlarmAssc(login, 102, &assc, 0)) ++failures;
        if (assc.asschn[3] != 1) ++failures;
        QVNET_IVA_BZS_AREA_RULE rule{};
        if (!QVNET_IVA_GetBZSAreaAlarmRuleV2(login, &rule, t)) ++failures;
        if (rule.nValidNum != 2) ++failures;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  Logout(l4);
  Logout(l8);
}

}  // namespace
