// PTZ, serial port and front-end operation: the head's control way, its presets,
// tours, guard and infrared settings, the simulated controls, the serial port kind
// and one front-end operation. Every integer is written signed.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Ctrl = QVNET_PTZ_CONTROL;
using Com = QVNET_COM_TYPE;
using Front = QVNET_FRONT_END_OPERATE;
using SimItem = QVNET_PTZ_SIMULATION_ITEM;
using Sim = QVNET_PTZ_SIMULATION_CFG;
using Ptz = QVNET_PTZ_CONFIG;

constexpr Field kCtrlRows[] = {QVJ_NUM(Ctrl, nSize).EitherSign(), QVJ_NUM(Ctrl, nControlWay)};
constexpr Field kComRows[] = {QVJ_NUM(Com, nSize), QVJ_NUM(Com, nCommType)};
constexpr Field kFrontRows[] = {
    QVJ_NUM(Front, nOperateType), QVJ_NUM(Front, nOperateParam1), QVJ_NUM(Front, nOperateParam2),
    QVJ_NUM(Front, nOperateParam3),
};
constexpr Field kSimItemRows[] = {QVJ_NUM(SimItem, bSimulationCtrl), QVJ_NUM(SimItem, nSimulationSpeed)};
constexpr Field kSimRows[] = {
    QVJ_NUM(Sim, nSize),
    QVJ_NUM(Sim, nValidNum),
    QVJ_OBJECT_ARRAY(Sim, simulationCtrl, kSimItemRows).CountedBy(QVJ_COUNT(Sim, nValidNum)),
};

// Tour k holds min(nCurTourPresetNum[k], 32) presets.
constexpr Field kTourRow = QVJ_INNER_NUM_ARRAY(Ptz, nTourPreset).CountedBy(QVJ_COUNT(Ptz, nCurTourPresetNum), 4);
constexpr Field kPtzRows[] = {
    QVJ_NUM(Ptz, nSize),
    QVJ_NUM(Ptz, nCurPresetNum),
    QVJ_NUM_ARRAY(Ptz, nPreset).CountedBy(QVJ_COUNT(Ptz, nCurPresetNum)),
    QVJ_NUM_ARRAY(Ptz, nCurTourPresetNum),
    QVJ_ARRAY_OF_ARRAYS(Ptz, nTourPreset, kTourRow),
    QVJ_NUM_ARRAY(Ptz, nTourTime),
    QVJ_NUM(Ptz, nGuardIndex),
    QVJ_NUM(Ptz, nGuardType),
    QVJ_NUM(Ptz, nGuardTypeIndex),
    QVJ_NUM(Ptz, nGuardTime),
    QVJ_NUM(Ptz, nInfraredMode),
    QVJ_NUM(Ptz, nInfraredSensitivit),
    QVJ_NUM(Ptz, nInfraredFunc),
    QVJ_NUM(Ptz, nLinescan),
    QVJ_NUM(Ptz, nInfraredEnable),
    QVJ_OBJECT(Ptz, beginTime, kDayTimeRows),
    QVJ_OBJECT(Ptz, endTime, kDayTimeRows),
};

}  // namespace

const RecordCodec kPtzControlDesc = {"CPtzControlCodec", sizeof(Ctrl), kCtrlRows, CountOf(kCtrlRows), kBothDirs};
const RecordCodec kComTypeDesc = {"CComTypeCodec", sizeof(Com), kComRows, CountOf(kComRows), kBothDirs};
const RecordCodec kFrontEndDesc = {"CFrontEndOperateCodec", sizeof(Front), kFrontRows, CountOf(kFrontRows),
                                   kBuildDir};
const RecordCodec kPtzSimulationDesc = {"CPtzSimulationCtrlCfgCodec", sizeof(Sim), kSimRows, CountOf(kSimRows),
                                        kBothDirs};
const RecordCodec kPtzConfigDesc = {"CPtzConfigCodec", sizeof(Ptz), kPtzRows, CountOf(kPtzRows), kBothDirs};

const ConfigEntry kPtzControlEntry = {"PTZ_CONTROL", &kPtzControlDesc, kDevGetPlain, kDevSetPlain,
                                      "QVNET_GetPtzControl", "QVNET_SetPtzControl", 0};
const ConfigEntry kPtzConfigEntry = {"PTZ_CONFIG", &kPtzConfigDesc, kDevGetPlain, kDevSetPlain, "QVNET_GetPtzConfig",
                                     "QVNET_SetPtzConfig", 0};
const ConfigEntry kPtzSimulationEntry = {"PTZ_SIMULATION", &kPtzSimulationDesc, kDevGetPlain, kDevSetPlain,
                                         "QVNET_GetPtzSimulationCtrlCfg", "QVNET_SetPtzSimulationCtrlCfg", 0};
const ConfigEntry kComTypeEntry = {"COM_TYPE", &kComTypeDesc, kDevGetPlain, kDevSetPlain, "QVNET_GetComType",
                                   "QVNET_SetComType", 0};
const ConfigEntry kFrontEndEntry = {"FRONT_END_OPERATE", &kFrontEndDesc, kDevNoGet, kDevSetPlain, nullptr,
                                    "QVNET_FrontEndOperate", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kPtzControlEntry, &kPtzConfigEntry, &kPtzSimulationEntry, &kComTypeEntry,
                                       &kFrontEndEntry};
}  // namespace

ConfigTable PtzConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
