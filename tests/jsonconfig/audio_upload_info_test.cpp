// The audio-upload list through the public API against stand-in analytics devices:
// the device type picks the reader, a "QV_IVA" device keeps only the entries on one
// of this login's alarm inputs, counts beyond the record are bounded, and a reply
// that does not read leaves the record alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "json_channel_fixture.h"
#include "qvdvr/qvdvr_iva_sim.h"

namespace {

using AudioUploadTest = JsonDeviceTest;

constexpr const char* kList =
    "{\"nCount\":4,\"pAudioInfo\":[{\"atmAlarmType\":101,\"channel\":0},{\"atmAlarmType\":51,\"channel\":2},"
    "{\"atmAlarmType\":131,\"channel\":1},{\"atmAlarmType\":7,\"channel\":-1}]}";

struct TypeCase {
  const char* type;
  bool read;
  int32_t count;       // nCount after the read
  int32_t channels[4]; // entries' channels in order
};

TEST_F(AudioUploadTest, TheDeviceTypePicksTheReader) {
  // Two alarm inputs: channel 2 lies on none of them.
  const TypeCase cases[] = {
      {"QV_IVA", true, 3, {0, 1, -1, 0}},
      {"QV_IVA_SSB", true, 4, {0, 2, 1, -1}},
      {"QV_IVA_BZS", true, 4, {0, 2, 1, -1}},
      {"QV_IVA_FACE", true, 4, {0, 2, 1, -1}},
      {"QV_IVA_ATM_SSB", true, 4, {0, 2, 1, -1}},
      {"qv_iva", false, 0, {}},
      {"QV_IVA_X", false, 0, {}},
  };
  uint16_t port = 5081;
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.type);
    const qvsim::DeviceId id = qvsim::add_iva_device(c.type, port, 4, 2);
    const QVNET_HANDLE login = Login("127.0.0.1", port++);
    ASSERT_NE(login, 0);
    qvsim::json_put_config(id, "AUDIO_UPLOAD_INFO", kList);
    QVNET_IVA_AUDIO_UPLOAD_INFO info;
    std::memset(&info, 0x77, sizeof info);
    QvSetLastError(0);
    EXPECT_EQ(QVNET_IVA_GetAudioUploadInfo(login, &info), c.read ? TRUE : FALSE);
    if (c.read) {
      EXPECT_EQ(info.nCount, c.count);
      for (int i = 0; i < c.count; ++i) EXPECT_EQ(info.pAudioInfo[i].channel, c.channels[i]) << i;
      EXPECT_EQ(info.pAudioInfo[0].atmAlarmType, 101);
      EXPECT_EQ(info.pAudioInfo[c.count].channel, 0) << "the rest of the record is zero";
    } else {
      EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_UNSUPPORTED_CONFIG) << "a type outside the list keeps no list";
      EXPECT_EQ(info.nCount, 0x77777777) << "the record is not written";
    }
    Logout(login);
  }
}

// On a device without alarm inputs every entry of channel 0 or above is dropped,
// the entries the array lacks (channel 0) too, however far the count goes.
TEST_F(AudioUploadTest, WithoutAlarmInputsTheCountIsTheKeptEntries) {
  const qvsim::DeviceId id = qvsim::add_iva_device("QV_IVA", 5095, 4, 0);
  const QVNET_HANDLE login = Login("127.0.0.1", 5095);
  ASSERT_NE(login, 0);
  qvsim::json_put_config(id, "AUDIO_UPLOAD_INFO",
                         "{\"nCount\":100,\"pAudioInfo\":[{\"atmAlarmType\":5,\"channel\":-1},"
                         "{\"atmAlarmType\":6,\"channel\":0}]}");
  QVNET_IVA_AUDIO_UPLOAD_INFO info;
  std::memset(&info, 0x77, sizeof info);
  ASSERT_TRUE(QVNET_IVA_GetAudioUploadInfo(login, &info));
  EXPECT_EQ(info.nCount, 1);
  EXPECT_EQ(info.pAudioInfo[0].atmAlarmType, 5);
  EXPECT_EQ(info.pAudioInfo[0].channel, -1);
  EXPECT_EQ(info.pAudioInfo[1].atmAlarmType, 0);
  Logout(login);
}

TEST_F(AudioUploadTest, CountsBeyondTheRecordAndBadReplies) {
  const qvsim::DeviceId id = qvsim::add_iva_device("QV_IVA_SSB", 5091, 4, 4);
  const QVNET_HANDLE login = Login("127.0.0.1", 5091);
  ASSERT_NE(login, 0);
  QVNET_IVA_AUDIO_UPLOAD_INFO info;

  // A count far beyond the array and the record: stored as the device gave it, the
  // entries bounded by the record.
  std::string many = "{\"nCount\":2000000000,\"pAudioInfo\":[";
  for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + "{\"atmAlarmType\":" + std::to_string(i) + ",\"channel\":1}";
  many += "]}";
  qvsim::json_put_config(id, "AUDIO_UPLOAD_INFO", many);
  ASSERT_TRUE(QVNET_IVA_GetAudioUploadInfo(login, &info));
  EXPECT_EQ(info.nCount, 2000000000);
  EXPECT_EQ(info.pAudioInfo[QVNET_IVA_AUDIO_UPLOAD_MAX - 1].atmAlarmType, QVNET_IVA_AUDIO_UPLOAD_MAX - 1);

  for (const char* bad : {"{\"nCount\":\"2\",\"pAudioInfo\":[]}",
                          "{\"nCount\":1,\"pAudioInfo\":[{\"atmAlarmType\":\"x\",\"channel\":0}]}",
                          "{\"nCount\":1,\"pAudioInfo\":{\"a\":1}}", "[1,2]"}) {
    SCOPED_TRACE(bad);
    qvsim::json_put_config(id, "AUDIO_UPLOAD_INFO", bad);
    std::memset(&info, 0x55, sizeof info);
    EXPECT_FALSE(QVNET_IVA_GetAudioUploadInfo(login, &info));
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);
    EXPECT_EQ(info.nCount, 0x55555555);
  }
  // A reply of exactly the buffer's 16384 bytes, delivered whole, reads; one that
  // a piece of did not fit is refused.
  std::string whole = "{\"nCount\":1,\"pAudioInfo\":[{\"atmAlarmType\":9,\"channel\":1}]}";
  whole.resize(16384, ' ');
  const auto answer = [id](const qvsim::JsonReply& reply) {
    qvsim::json_set_responder(id, [reply](const std::string&, qvsim::JsonReply* out) {
      *out = reply;
      return true;
    });
  };
  qvsim::JsonReply one;
  one.text = whole;
  answer(one);
  std::memset(&info, 0x55, sizeof info);
  ASSERT_TRUE(QVNET_IVA_GetAudioUploadInfo(login, &info)) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(info.nCount, 1);
  EXPECT_EQ(info.pAudioInfo[0].atmAlarmType, 9);
  qvsim::JsonReply cut;
  cut.text = whole + " ";
  cut.chunk_size = 8193;  // the first piece reads as JSON, the second does not fit
  answer(cut);
  std::memset(&info, 0x55, sizeof info);
  EXPECT_FALSE(QVNET_IVA_GetAudioUploadInfo(login, &info));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_BAD_REPLY);
  EXPECT_EQ(info.nCount, 0x55555555);
  qvsim::json_set_responder(id, nullptr);

  EXPECT_FALSE(QVNET_IVA_GetAudioUploadInfo(login, nullptr));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  Logout(login);
}

}  // namespace
