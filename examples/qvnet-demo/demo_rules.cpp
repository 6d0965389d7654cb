// Step: analytics rules over JSON-RPC. Prints channel 0's rules (name, type, points,
// schedule), adds a cross-line rule, writes the table back and reads it again.
#include <cstring>
#include <memory>
#include <string>

#include "demo.h"

namespace {

const char* const kRuleTypes[] = {"cross line", "cross fence", "cross region"};

std::string TypeName(int32_t type) {
  if (type >= 30 && type <= 32) return Format("%s (%d)", kRuleTypes[type - 30], type);
  if (type == 50) return "face detection (50)";
  return Format("type %d", type);
}

std::string Points(const QVNET_IVA_POINT* p, int32_t n) {
  std::string out;
  for (int32_t i = 0; i < n && i < QVNET_IVA_RULE_POINT_NUM; ++i) {
    out += Format("%s(%d,%d)", i ? " " : "", p[i].x, p[i].y);
  }
  return out.empty() ? "none" : out;
}

std::string RulePoints(const QVNET_IVA_RULE_INFO& r) {
  switch (r.nRuleType) {
    case 30: return Points(r.uConfig.stCrossLine.stDetectLine, r.uConfig.stCrossLine.nDetectLineNum);
    case 31: return Points(r.uConfig.stCrossFence.stUpstairsLine, r.uConfig.stCrossFence.nUpstairsLineNum);
    case 32: return Points(r.uConfig.stCrossRegion.stDetectRegion, r.uConfig.stCrossRegion.nDetectRegionNum);
    case 50: return Points(r.uConfig.stFaceDetect.stDetectRegion, r.uConfig.stFaceDetect.nDetectRegionNum);
    default: return "none";
  }
}

// The days whose first section is on, with that section's hours ("days 1-5 08:00-18:00").
std::string Schedule(const QVNET_IVA_RULE_INFO& r) {
  std::string days;
  std::string hours;
  for (int d = 0; d < QVNET_IVA_WEEK_DAYS; ++d) {
    const QVNET_IVA_TIME_SECTION& s = r.stTimeSection[d][0];
    if (s.nMask == 0) continue;
    days += Format("%s%d", days.empty() ? "" : ",", d);
    hours = Format("%02d:%02d-%02d:%02d", s.nBeginHour, s.nBeginMinute, s.nEndHour, s.nEndMinute);
  }
  return days.empty() ? "never" : "days " + days + " " + hours;
}

void PrintRules(const QVNET_IVA_CHANNEL_RULE_CFG& block) {
  const int32_t n = block.stRule[0].nRuleNum;
  PrintField("Rules of channel 0", Format("%d", n));
  for (int32_t i = 0; i < n && i < QVNET_IVA_RULE_NUM; ++i) {
    const QVNET_IVA_RULE_INFO& r = block.stRule[i];
    char name[QVNET_IVA_RULE_NAME_LEN + 1] = {};
    std::memcpy(name, r.szName, QVNET_IVA_RULE_NAME_LEN);
    PrintLine(Format("    \"%s\": %s, points %s, %s", name, TypeName(r.nRuleType).c_str(), RulePoints(r).c_str(),
                     Schedule(r).c_str()));
  }
}

}  // namespace

int RunRulesDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading("Analytics rules over JSON-RPC (QVNET_GetRuleCfg, QVNET_SetRuleCfg)");
  std::unique_ptr<QVNET_IVA_CHANNEL_RULE_CFG[]> table(new QVNET_IVA_CHANNEL_RULE_CFG[QVNET_IVA_RULE_CHANNEL_NUM]());
  if (!QVNET_GetRuleCfg(login, 0, table.get(), 3000)) {
    PrintField("Reading the rules failed", LastErrorText());
    return QVNET_GetLastError() == QVNET_ERROR_IVA_RPC_UNSUPPORTED ? 0 : 1;  // not an analytics device
  }
  PrintRules(table[0]);

  QVNET_IVA_RULE_INFO& head = table[0].stRule[0];
  if (head.nRuleNum >= QVNET_IVA_RULE_NUM) return 0;
  QVNET_IVA_RULE_INFO& added = table[0].stRule[head.nRuleNum];
  std::memset(&added, 0, sizeof added);
  std::strncpy(added.szName, "Demo gate", sizeof added.szName);
  added.bEnable = 1;
  added.nRuleType = 30;  // CrossLineDetection
  added.nObjectTypeNum = 1;
  added.nObjectType[0] = 1;  // Human
  added.uConfig.stCrossLine.nDirection = 2;  // Both
  added.uConfig.stCrossLine.nDetectLineNum = 2;
  added.uConfig.stCrossLine.stDetectLine[0] = {50, 200};
  added.uConfig.stCrossLine.stDetectLine[1] = {650, 200};
  for (int d = 1; d <= 5; ++d) added.stTimeSection[d][0] = {0, 1, 8, 0, 0, 18, 0, 0};
  added.bRecordEnable = 1;
  added.dwRecordChannels = 1;
  head.nRuleNum += 1;
  if (!QVNET_SetRuleCfg(login, 0, table.get(), 3000)) {
    PrintField("Writing the rules failed", LastErrorText());
    return 1;
  }
  PrintField("Added", "\"Demo gate\", a cross line (50,200)-(650,200) in both directions");
  std::unique_ptr<QVNET_IVA_CHANNEL_RULE_CFG[]> back(new QVNET_IVA_CHANNEL_RULE_CFG[QVNET_IVA_RULE_CHANNEL_NUM]());
  if (!QVNET_GetRuleCfg(login, 0, back.get(), 3000)) {
    PrintField("Reading back failed", LastErrorText());
    return 1;
  }
  PrintLine("  read back:");
  PrintRules(back[0]);
  return std::memcmp(&back[0].stRule[head.nRuleNum - 1], &added, sizeof added) == 0 ? 0 : 1;
}
