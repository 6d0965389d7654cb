// Seeds of an ATM analytics device: the scene, alarm areas around the keypad, the
// face area above it, abnormal faces, colour sections, audio and analytics type.
#include "qvdvr/iva_seeds.h"

namespace qvsim {
namespace {

void seed_atm(const Model&, const JsonSeedSink& put) {
  put("ATM1_PARAM", -1,
      "{\"atmcamerathreold\":40,\"camerablocked\":1,\"gradientline\":120,\"monitorarea\":1,\"operatorlong\":90,"
      "\"size\":32,\"updatebk\":300,\"waittime\":5}");
  // The keypad (a quadrilateral) and the card slot (a triangle).
  put("ATM1_ALARMAREA", -1,
      "{\"alarmAreaNum\":2,\"detectArea\":[{\"point\":[" + seed_point(120, 180) + "," + seed_point(230, 180) + "," +
          seed_point(240, 260) + "," + seed_point(110, 260) +
          "],\"pointNum\":4,\"regionType\":1},{\"point\":[" + seed_point(250, 90) + "," + seed_point(300, 90) + "," +
          seed_point(275, 130) + "],\"pointNum\":3,\"regionType\":2}],\"logicChn\":0,\"size\":716}");
  put("ATM1_ALARMAREA_FACE", -1,
      "{\"faceArea\":[{\"bottom\":170,\"left\":100,\"maxsize\":160,\"minsize\":40,\"right\":260,\"top\":20}],"
      "\"faceareanum\":1,\"logicChn\":0,\"size\":204}");
  put("ATM1_ARNORMAL_FACE_PARAM", -1,
      "{\"alarm\":1,\"enable\":1,\"face\":1,\"facedetect\":1,\"forebg\":25,\"holdtime\":10,\"score\":60,"
      "\"size\":48,\"stillness\":5,\"stillperfect\":80,\"tagminarea\":400,\"tracktime\":30}");
  const std::string day = "{\"TimeSection\":{\"enable\":1,\"endHour\":18,\"endMinute\":0,\"endSecond\":0,"
                          "\"startHour\":8,\"startMinute\":0,\"startSecond\":0},\"dstColor\":{\"mGain\":32,"
                          "\"mWhitebalance\":50,\"nBrightness\":128,\"nContrast\":128,\"nHue\":128,"
                          "\"nSaturation\":128},\"iEnable\":1}";
  const std::string night = "{\"TimeSection\":{\"enable\":1,\"endHour\":8,\"endMinute\":0,\"endSecond\":0,"
                            "\"startHour\":18,\"startMinute\":0,\"startSecond\":0},\"dstColor\":{\"mGain\":96,"
                            "\"mWhitebalance\":40,\"nBrightness\":160,\"nContrast\":140,\"nHue\":128,"
                            "\"nSaturation\":100},\"iEnable\":1}";
  put("COMMAND_VIDEO_COLOR", -1, "{\"dstVideoColor\":[" + day + "," + night + "]}");
  put("ATM_AUDIOMANUAL", -1, "{\"nAudioNO\":0,\"nInterval\":-1,\"nOperate\":0}");
  put("DEVICE_IVA_TYPE", -1, "{\"AtmSsbMode\":1}");
}
QVSIM_IVA_SEED(seed_atm);

}  // namespace
}  // namespace qvsim
