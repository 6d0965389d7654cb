// Camera video parameters: the IP camera's and the dome camera's image settings,
// the default colours and the SDI inputs' states. No request names a channel.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Hd = QVNET_HDIPC_VIDEO_PARAM;
using Dome = QVNET_DOME_CAMERA_VIDEO_PARAM;
using Color = QVNET_DEFAULT_COLOR;
using SdiItem = QVNET_SDI_INFO_ITEM;
using Sdi = QVNET_SDI_INFO_STATE;

// Every field both ways; the 8 reserved bytes have no key.
constexpr Field kHdRows[] = {
    QVJ_NUM(Hd, nSize),
    QVJ_NUM(Hd, nCmd),
    QVJ_NUM(Hd, nLens),
    QVJ_NUM(Hd, nShutter),
    QVJ_NUM(Hd, nAgc),
    QVJ_NUM(Hd, nSenseup),
    QVJ_NUM(Hd, nBrightness),
    QVJ_NUM(Hd, nAcce),
    QVJ_NUM(Hd, nDefog),
    QVJ_NUM(Hd, nBackLight),
    QVJ_NUM(Hd, nWhiteBal),
    QVJ_NUM(Hd, nDayNight),
    QVJ_NUM(Hd, nTwoDNR),
    QVJ_NUM(Hd, nThreeDNR),
    QVJ_NUM(Hd, nTdLevel),
    QVJ_NUM(Hd, nMirror),
    QVJ_NUM(Hd, nSharpness),
    QVJ_NUM(Hd, nSharpnessLevel),
    QVJ_NUM(Hd, nLlsc),
    QVJ_NUM(Hd, nNorP),
    QVJ_NUM(Hd, nLensMode),
    QVJ_NUM(Hd, nDayNightDelay),
    QVJ_NUM(Hd, nDeflicker),
    QVJ_NUM(Hd, nContrast),
    QVJ_NUM(Hd, nColorMode),
    QVJ_NUM(Hd, nDayToNight),
    QVJ_NUM(Hd, nNightToDay),
    QVJ_NUM(Hd, nRgain),
    QVJ_NUM(Hd, nBgain),
    QVJ_NUM(Hd, nRGgain),
    QVJ_NUM(Hd, nBGgain),
    QVJ_NUM(Hd, nGamma),
    QVJ_NUM(Hd, nExpEnable),
    QVJ_NUM(Hd, nAnalogEnable),
    QVJ_NUM(Hd, nAnalogValue),
    QVJ_NUM(Hd, nDigitalEnable),
    QVJ_NUM(Hd, nDigitalValue),
    QVJ_NUM(Hd, nExposureControl),
};
// The word at offset 0 has no key.
constexpr Field kDomeRows[] = {
    QVJ_NUM(Dome, nWhiteBalance),
    QVJ_NUM(Dome, nWideDynamic),
    QVJ_NUM(Dome, nDayNight),
    QVJ_NUM(Dome, nBacklight),
    QVJ_NUM(Dome, nSharp),
    QVJ_NUM(Dome, nBrightness),
    QVJ_NUM(Dome, n3Dreduction),
    QVJ_NUM(Dome, nShutter),
    QVJ_NUM(Dome, nLens),
    QVJ_NUM(Dome, nFocus),
    QVJ_NUM(Dome, nAutoGain),
    QVJ_NUM(Dome, nSaturation),
    QVJ_NUM(Dome, nHue),
    QVJ_NUM(Dome, nAutoFlip),
    QVJ_NUM(Dome, nMirror),
    QVJ_NUM(Dome, nFPS),
    QVJ_NUM(Dome, nFlicker),
    QVJ_NUM(Dome, nSlowShutter),
    QVJ_NUM(Dome, nAutoExposureMode),
    QVJ_NUM(Dome, nDigitalZoom),
    QVJ_NUM(Dome, nZoom),
    QVJ_NUM(Dome, nFrameNoise),
    QVJ_NUM(Dome, nGainCtrl),
    QVJ_NUM(Dome, nGainAdjust),
    QVJ_NUM(Dome, nMenuFreeze),
    QVJ_NUM(Dome, nImageStabilizer),
    QVJ_NUM(Dome, nThroughFog),
    QVJ_NUM(Dome, nSmartIR),
};
// The low 8 bits of each integer.
constexpr Field kColorRows[] = {
    QVJ_NUM(Color, byBrightness), QVJ_NUM(Color, byContrast), QVJ_NUM(Color, bySaturation),
    QVJ_NUM(Color, byHue),        QVJ_NUM(Color, byGainEn),   QVJ_NUM(Color, byGain),
};
constexpr Field kSdiItemRows[] = {QVJ_NUM(SdiItem, nEnable), QVJ_NUM(SdiItem, nResolution), QVJ_NUM(SdiItem, nMaxRate)};
constexpr Field kSdiRows[] = {
    QVJ_NUM(Sdi, nSize),
    QVJ_NUM(Sdi, nChannelNum),
    QVJ_OBJECT_ARRAY(Sdi, sdiInfo, kSdiItemRows).CountedBy(QVJ_COUNT(Sdi, nChannelNum)),
};

}  // namespace

const RecordCodec kHdipcVideoDesc = {"CHDIPCVideoParamCodec", sizeof(Hd), kHdRows, CountOf(kHdRows), kBothDirs};
const RecordCodec kDomeVideoDesc = {"CDomeCameraVideoParamCodec", sizeof(Dome), kDomeRows, CountOf(kDomeRows),
                                    kBothDirs};
const RecordCodec kDefaultColorDesc = {"CDefaultColorCodec", sizeof(Color), kColorRows, CountOf(kColorRows),
                                       kParseDir};
const RecordCodec kSdiStateDesc = {"CSdiStateCodec", sizeof(Sdi), kSdiRows, CountOf(kSdiRows), kParseDir};

const ConfigEntry kHdipcVideoEntry = {"HDIPC_VIDEO_PARAM", &kHdipcVideoDesc, kDevGetPlain, kDevSetPlain,
                                      "QVNET_HDIPC_GetVideoParam", "QVNET_HDIPC_SetVideoParam", 0};
const ConfigEntry kDomeVideoEntry = {"DOME_CAMERA_VIDEO_PARAM", &kDomeVideoDesc, kDevGetPlain, kDevSetPlain,
                                     "QVNET_GetDomeCameraVideoParam", "QVNET_SetDomeCameraVideoParam", 0};
const ConfigEntry kDefaultColorEntry = {"DEFAULT_COLOR", &kDefaultColorDesc, kDevGetPlain, kDevNoSet,
                                        "QVNET_GetDefaultColor", nullptr, 0};
const ConfigEntry kSdiStateEntry = {"SDI_INFO_STATE", &kSdiStateDesc, kDevGetPlain, kDevNoSet, "QVNET_GetSdiState",
                                    nullptr, 0};

namespace {
const ConfigEntry* const kEntries[] = {&kHdipcVideoEntry, &kDomeVideoEntry, &kDefaultColorEntry, &kSdiStateEntry};
}  // namespace

ConfigTable VideoConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
