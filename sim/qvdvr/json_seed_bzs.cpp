// Seeds of the BZS scenario: a bank hall with a counter area, a line at the door and
// a wall between hall and back office.
#include "qvdvr/iva_seeds.h"

namespace qvsim {
namespace {

std::string polygon(const std::string& points, int32_t n, int32_t type) {
  return "{\"point\":[" + points + "],\"pointNum\":" + std::to_string(n) + ",\"regionType\":" + std::to_string(type) +
         "}";
}

void seed_bzs(const Model&, const JsonSeedSink& put) {
  std::string areas = polygon("0," + seed_point(351, 0) + "," + seed_point(351, 287) + "," + seed_point(0, 287), 4, 30);
  for (int i = 1; i < 10; ++i) areas += ",{\"pointNum\":0,\"regionType\":0}";
  put("BZS_INITPARAM", -1,
      "{\"bImgTransform\":0,\"fTransformParam\":[1,0,0,0,1,0,0,0,1],\"fTransformParamInv\":[1,0,0,0,1,0,0,0,1],"
      "\"nForegroundTh\":30,\"nHeight\":288,\"nObjHeight\":60,\"nSize\":984,\"nWidth\":352,"
      "\"pPolygonNoProc\":{\"areaNum\":1,\"detectArea\":[" + areas + "],\"size\":888}}");
  put("BZS_ABNORMALPARAM", -1,
      "{\"nCmd\":0,\"nMaxRectArea\":20000,\"nMinForegroundArea\":150,\"nMinSizeWidthHeight\":12,\"nSize\":56,"
      "\"nStayingFrameTh\":250,\"nTHresholdFastMove\":40,\"nThresholdBlockCntLingering\":6,"
      "\"nThresholdMultiPeoFGPercent\":35,\"nThresholdMultiPeoFrmCnt\":50,\"nThresholdMultiPeoPersonCnt\":4,"
      "\"nThresholdTime\":120,\"nWarningIntervalFrmsFastMove\":100,\"nWarningIntervalFrmsMultiPeo\":200}");
  put("BZS_CAMERAABNORMAL", -1,
      "{\"bDetectBlock\":1,\"bDetectBlur\":1,\"bDetectBright\":1,\"bDetectColor\":0,\"bDetectNoSignal\":1,"
      "\"bDetectNoise\":0,\"nAlarmDurationTh\":5,\"nBlockSensitivity\":60,\"nBlurSensitivity\":50,"
      "\"nBrightSensitivity\":50,\"nBrightTh\":200,\"nColorSensitivity\":50,\"nNoSignalSensitivity\":80,"
      "\"nNoiseSensitivity\":40,\"nSize\":60}");
  put("BACKGROUND_UPDATE", -1, "{\"nBackgroundUpdate\":0,\"nSize\":8}");
  const std::string counter = "{\"bEnable\":1,\"chMemo\":\"counter\",\"nFramesConfirmAppear\":10,"
                              "\"nFramesConfirmDisappear\":10,\"nFramesConfirmEnter\":5,\"nFramesConfirmLeave\":5,"
                              "\"nFramesConfirmLinger\":250,\"nFramesConfirmObjMove\":20,\"nFramesConfirmTouch\":3,"
                              "\"nRegionMask\":3,\"nSerial\":1,\"nSize\":196,\"pynPos\":" +
                              polygon(seed_point(40, 150) + "," + seed_point(200, 150) + "," + seed_point(200, 220) +
                                          "," + seed_point(40, 220),
                                      4, 1) +
                              "}";
  const std::string safe = "{\"bEnable\":1,\"chMemo\":\"safe\",\"nFramesConfirmAppear\":0,"
                           "\"nFramesConfirmDisappear\":0,\"nFramesConfirmEnter\":2,\"nFramesConfirmLeave\":2,"
                           "\"nFramesConfirmLinger\":100,\"nFramesConfirmObjMove\":10,\"nFramesConfirmTouch\":1,"
                           "\"nRegionMask\":1,\"nSerial\":2,\"nSize\":196,\"pynPos\":" +
                           polygon(seed_point(260, 30) + "," + seed_point(340, 30) + "," + seed_point(300, 120), 3, 2) +
                           "}";
  put("BZS_RULECFGREGION", -1, "{\"areaDetect\":[" + counter + "," + safe + "],\"nSize\":3536,\"nValidNum\":2}");
  put("BZS_RULECFGLINE", -1,
      "{\"nSize\":2168,\"nValidNum\":1,\"oneLine\":[{\"bEnable\":1,\"chMemo\":\"door\","
      "\"nFramesConfirmCrossOneWay\":3,\"nFramesConfirmCrossTwoWay\":0,\"nFramesConfirmTouchOneWay\":0,"
      "\"nFramesConfirmTouchTwoWay\":0,\"nLineMask\":1,\"nSerial\":1,\"nSize\":120,"
      "\"ptDriection\":{\"x\":176,\"y\":200},\"ptEnd\":{\"x\":250,\"y\":270},\"ptStart\":{\"x\":100,\"y\":270}}]}");
  put("BZS_RULECFGCLIMBWALL", -1,
      "{\"nSize\":2312,\"nValidNum\":1,\"twoLine\":[{\"bEnable\":1,\"chMemo\":\"back office wall\","
      "\"nFramesConfirmClimb\":8,\"nSerial\":1,\"nSize\":128,\"ptDecideDirection\":{\"x\":180,\"y\":20},"
      "\"ptDecideEnd\":{\"x\":351,\"y\":40},\"ptDecideStart\":{\"x\":0,\"y\":40},"
      "\"ptPredictDirection\":{\"x\":180,\"y\":60},\"ptPredictEnd\":{\"x\":351,\"y\":80},"
      "\"ptPredictStart\":{\"x\":0,\"y\":80}}]}");
}
QVSIM_IVA_SEED(seed_bzs);

}  // namespace
}  // namespace qvsim
