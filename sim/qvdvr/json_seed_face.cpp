// Seeds of a face analytics device. Channel 1 keeps its overlay in the Ex form.
#include "qvdvr/iva_seeds.h"

namespace qvsim {
namespace {

void seed_face(const Model&, const JsonSeedSink& put) {
  put("FACE_AREA_PARAM", -1,
      "{\"faceArea\":[{\"area\":{\"bottom\":260,\"left\":60,\"right\":300,\"top\":30},\"nMaxFace\":200,"
      "\"nMinFace\":48}],\"nNoProcArea\":[{\"bottom\":288,\"left\":0,\"right\":352,\"top\":270},"
      "{\"bottom\":40,\"left\":300,\"right\":352,\"top\":0}],\"nNoProcNum\":2,\"nSize\":164,\"nValidNum\":1}");
  put("FACE_DETECT_PARAM", -1, "{\"nChannel\":0,\"nIntervalTime\":500,\"nModeType\":1,\"nScore\":70,\"nSize\":20}");
  put("FACE_OVERLAY_PARAM", -1,
      "{\"nChannel\":0,\"nOverlayMode\":1,\"nOverlayTime\":3,\"nSize\":32,"
      "\"position\":{\"bottom\":100,\"left\":250,\"right\":350,\"top\":0}}");
  put("FACE_OVERLAY_PARAM", 1,
      "{\"nAlarmRect\":2,\"nChannel\":1,\"nOverlayMode\":2,\"nOverlayTime\":5,\"nSize\":148,"
      "\"position\":[{\"bottom\":100,\"left\":250,\"right\":350,\"top\":0},"
      "{\"bottom\":200,\"left\":250,\"right\":350,\"top\":100}]}");
}
QVSIM_IVA_SEED(seed_face);

}  // namespace
}  // namespace qvsim
