// Exports of the reverse link and the registration servers.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

QVJSON_SET_EXPORT(QVNET_SetRevLink, QVNET_REVLINK_CONFIG, kRevLinkEntry)
QVJSON_GET_EXPORT(QVNET_GetRvLinkConfig, QVNET_RVLINK_CONFIG, kRvLinkConfigEntry)
QVJSON_SET_EXPORT(QVNET_SetRvLinkConfig, QVNET_RVLINK_CONFIG, kRvLinkConfigEntry)

}  // extern "C"
