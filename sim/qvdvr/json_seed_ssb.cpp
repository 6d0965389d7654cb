// Seeds of the SSB scenario: the self-service hall and its room.
#include "qvdvr/iva_seeds.h"

namespace qvsim {
namespace {

void seed_ssb(const Model&, const JsonSeedSink& put) {
  const std::string areas = "{\"areaNum\":2,\"detectArea\":[{\"point\":[" + seed_point(0, 0) + "," +
                            seed_point(80, 0) + "," + seed_point(80, 60) + "," + seed_point(0, 60) +
                            "],\"pointNum\":4,\"regionType\":1},{\"point\":[" + seed_point(300, 200) + "," +
                            seed_point(351, 200) + "," + seed_point(351, 287) +
                            "],\"pointNum\":3,\"regionType\":1}],\"size\":1768}";
  put("SSB1_HALLFUNC", -1,
      "{\"PolygonNoProc\":" + areas +
          ",\"bImgTransform\":1,\"fTransformParam\":[1.5,0,0,0,1.5,0,0,0,1],"
          "\"fTransformParamInv\":[0.5,0,0,0,0.5,0,0,0,1],\"nForegroundTh\":28,\"nHeight\":288,"
          "\"nObjHeight\":70,\"nSize\":1864,\"nWidth\":352}");
  put("SBB1_ABNORMALPARAM", -1,
      "{\"bBottomRule\":1,\"bHeightChangeRule\":1,\"bUnused\":0,\"nCmd\":0,\"nFightThInFrame\":12,"
      "\"nFightThInFramePixel\":300,\"nFrameGrayChangeTh\":18,\"nGatherNum\":5,\"nInForbiddenAreaTime\":10,"
      "\"nIntervalAlarm\":60,\"nIntervalFighting\":30,\"nMaxRectArea\":20000,\"nMinForegroundArea\":150,"
      "\"nMinSizeWidthHeight\":12,\"nSize\":96,\"nStatAtmSideTime\":120,\"nThresholdTime\":120,"
      "\"nTotalFellTime\":5,\"nTotalFightingTime\":4,\"nTotalMultiPeoTime\":30,\"nTotalStayInterval\":10,"
      "\"nTotalStayingTime\":300,\"nTotaolDisLingering\":600,\"nWarningInterval\":60}");
  put("SSB1_CAMEREABNORMAL", -1,
      "{\"bDetectBlock\":1,\"bDetectBlur\":0,\"bDetectBright\":1,\"bDetectColor\":0,\"bDetectNoSignal\":1,"
      "\"bDetectNoise\":0,\"nAlarmDurationTh\":3,\"nBlockSensitivity\":70,\"nBlurSensitivity\":50,"
      "\"nBrightSensitivity\":50,\"nBrightTh\":220,\"nColorSensitivity\":50,\"nNoSignalSensitivity\":90,"
      "\"nNoiseSensitivity\":40,\"nSize\":60}");
  put("SSB1_ROOMPARAM", -1,
      "{\"PolygonNoProc\":" + areas + ",\"nNoProcess\":0,\"nSize\":1788,\"nThArea\":400,\"nThFg\":25,"
                                      "\"nWarningInterval\":60}");
}
QVSIM_IVA_SEED(seed_ssb);

}  // namespace
}  // namespace qvsim
