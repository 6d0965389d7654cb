// Layout of the configuration-file and NVR-search engine blocks on 32-bit Windows
// (the engine header pins their sizes and main offsets; these pin the rest).
#include <cstddef>

#include "engine/qvdvr.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(qvdvr_config_export_block, user) == 4, "export user at 4");
static_assert(offsetof(qvdvr_config_export_block, sub_conn) == 8, "export sub-connection at 8");
static_assert(offsetof(qvdvr_config_export_block, zero) == 628, "export zero word at 628");
static_assert(offsetof(qvdvr_config_export_block, reserved) == 640, "export reserved at 640");
static_assert(offsetof(qvdvr_upload_block, user) == 4, "upload user at 4");
static_assert(offsetof(qvdvr_upload_block, path) == 8, "upload path at 8");
static_assert(offsetof(qvdvr_upload_block, form) == 272, "upload form at 272");
static_assert(offsetof(qvdvr_nvr_search_block, callback) == 8, "NVR callback at 8");
static_assert(offsetof(qvdvr_nvr_search_block, device) == 12, "NVR login at 12");
static_assert(offsetof(qvdvr_nvr_search_block, user) == 16, "NVR user at 16");
#endif
