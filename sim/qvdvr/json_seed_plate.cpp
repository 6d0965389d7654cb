// Seeds of a licence-plate analytics device: a lane at the barrier.
#include "qvdvr/iva_seeds.h"

namespace qvsim {
namespace {

void seed_plate(const Model&, const JsonSeedSink& put) {
  std::string areas = "{\"point\":[" + seed_point(60, 120) + "," + seed_point(300, 120) + "," + seed_point(320, 260) +
                      "," + seed_point(40, 260) + ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"pointNum\":4,\"regionType\":1}";
  for (int i = 1; i < 5; ++i) areas += ",{\"point\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"pointNum\":0,\"regionType\":0}";
  put("LICENSE_PLATE_REGION", -1, "{\"alarmAreaNum\":1,\"detectArea\":[" + areas + "],\"size\":448}");
  put("LICENSE_PLATE_OSDPARAM", -1,
      "{\"size\":24,\"superimposedSize\":16,\"superimposedTime\":5,\"superimposedType\":1,\"superimposedX\":10,"
      "\"superimposedY\":260}");
  put("LICENSE_PLATE_PARAM", -1,
      "{\"IVSPlateIDSpringType\":0,\"fSlantAngle\":12.5,\"nConfigFlag\":1,\"nLocalProvince\":[11,0,0],"
      "\"nMaxPlateWidth\":180,\"nMinPlateWidth\":60,\"size\":36}");
  put("LICENSE_PLATE_ALARM", -1, "{\"nDirection\":1,\"nEnable\":1,\"nScore\":80,\"size\":16}");
  put("PLATEID_DETECT", -1, "{}");
}
QVSIM_IVA_SEED(seed_plate);

}  // namespace
}  // namespace qvsim
