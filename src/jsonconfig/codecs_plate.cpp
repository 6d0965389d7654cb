// Licence-plate analytics: detection areas, the plate overlay, the recogniser's
// parameters, the plate alarm, and the detection command.
#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {

using Region = QVNET_IVA_LICENSE_PLATE_REGION;
using Osd = QVNET_IVA_OSD_LICENSE_PLATE_CONFIG;
using Config = QVNET_IVA_LICENSE_PLATE_CONFIG;
using Alarm = QVNET_IVA_LICENSE_PLATE_ALARM;

// All five areas of twenty vertices travel whatever the counts say.
constexpr Field kRegionRows[] = {
    QVJ_NUM(Region, size),
    QVJ_NUM(Region, alarmAreaNum),
    QVJ_OBJECT_ARRAY(Region, detectArea, kIvaFullPolygonRows),
};
constexpr Field kOsdRows[] = {
    QVJ_NUM(Osd, size),          QVJ_NUM(Osd, superimposedType), QVJ_NUM(Osd, superimposedX),
    QVJ_NUM(Osd, superimposedY), QVJ_NUM(Osd, superimposedSize), QVJ_NUM(Osd, superimposedTime),
};
constexpr Field kConfigRows[] = {
    QVJ_NUM(Config, size),           QVJ_NUM(Config, IVSPlateIDSpringType), QVJ_NUM(Config, nMinPlateWidth),
    QVJ_NUM(Config, nMaxPlateWidth), QVJ_NUM(Config, nConfigFlag),          QVJ_NUM_ARRAY(Config, nLocalProvince),
    QVJ_NUM(Config, fSlantAngle),
};
constexpr Field kAlarmRows[] = {
    QVJ_NUM(Alarm, size), QVJ_NUM(Alarm, nEnable), QVJ_NUM(Alarm, nDirection), QVJ_NUM(Alarm, nScore)};

}  // namespace

const RecordCodec kPlateRegionDesc = {"CLicensePlateRegionCodec", sizeof(Region), kRegionRows, CountOf(kRegionRows),
                                      kBothDirs};
const RecordCodec kPlateOsdDesc = {"COsdLicensePlateConfigCodec", sizeof(Osd), kOsdRows, CountOf(kOsdRows),
                                   kBothDirs};
const RecordCodec kPlateConfigDesc = {"CLicensePlateConfigCodec", sizeof(Config), kConfigRows, CountOf(kConfigRows),
                                      kBothDirs};
const RecordCodec kPlateAlarmDesc = {"CLicensePlateAlarmCodec", sizeof(Alarm), kAlarmRows, CountOf(kAlarmRows),
                                     kBothDirs};
// "PLATEID_DETECT" carries the envelope alone.
const RecordCodec kPlateDetectDesc = {"PlateDetectRequest", sizeof(PlateDetectCall), nullptr, 0, kBuildDir};

const ConfigEntry kPlateRegionEntry = {"LICENSE_PLATE_REGION", &kPlateRegionDesc, kIvaGetPlain, kIvaSetPlain,
                                       "QVNET_IVA_GetLicensePlateRegion", "QVNET_IVA_SetLicensePlateRegion", 0};
const ConfigEntry kPlateOsdEntry = {"LICENSE_PLATE_OSDPARAM", &kPlateOsdDesc, kIvaGetPlain, kIvaSetPlain,
                                    "QVNET_IVA_GetOsdLicensePlateConfig", "QVNET_IVA_SetOsdLicensePlateConfig", 0};
const ConfigEntry kPlateConfigEntry = {"LICENSE_PLATE_PARAM", &kPlateConfigDesc, kIvaGetPlain, kIvaSetPlain,
                                       "QVNET_IVA_GetLicensePlateConfig", "QVNET_IVA_SetLicensePlateConfig", 0};
const ConfigEntry kPlateAlarmEntry = {"LICENSE_PLATE_ALARM", &kPlateAlarmDesc, kIvaGetPlain, kIvaSetPlain,
                                      "QVNET_IVA_GetLicensePlateAlarm", "QVNET_IVA_SetLicensePlateAlarm", 0};
const ConfigEntry kPlateDetectEntry = {"PLATEID_DETECT", &kPlateDetectDesc, kIvaNoGet, kIvaSetChannel, nullptr,
                                       "QVNET_IVA_SetLicensePlateDetect", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kPlateRegionEntry, &kPlateOsdEntry, &kPlateConfigEntry, &kPlateAlarmEntry,
                                       &kPlateDetectEntry};
}  // namespace

ConfigTable PlateConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
