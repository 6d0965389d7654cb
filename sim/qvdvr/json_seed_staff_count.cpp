// Seeds of staff counting: a line across the door, counting those who come in.
#include "qvdvr/iva_seeds.h"

namespace qvsim {
namespace {

void seed_staff_count(const Model&, const JsonSeedSink& put) {
  put("STAFF_COUNT_CONFIG", -1,
      "{\"bEndPtLabel\":0,\"bStartPtLabel\":1,\"nHalfObjW\":20,\"nHeight\":288,\"nMutiObjWidth\":90,"
      "\"nMutiObjWidthEdge\":10,\"nObjWidth\":40,\"nPassFrames\":6,\"nThreshBackDiff\":25,\"nThreshFrameDiff\":15,"
      "\"nWidth\":352,\"ptDirection\":{\"x\":176,\"y\":250},\"ptEnd\":{\"x\":300,\"y\":200},"
      "\"ptStart\":{\"x\":52,\"y\":200},\"size\":72}");
}
QVSIM_IVA_SEED(seed_staff_count);

}  // namespace
}  // namespace qvsim
