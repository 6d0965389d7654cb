// The JSON-RPC analytics device of the stand-in (see qvdvr_rules_sim.h). Its state is
// one JSON document in the model's free room, so that a reset drops it with the
// model.
#include <algorithm>
#include <string>

#include "qvdvr/qvdvr_config_records_sim.h"
#include "qvdvr/qvdvr_rules_sim.h"
#include "qvdvr/qvdvr_sim_json.h"
#include "qvdvr/rules_device.h"
#include "qvdvr/sim_core.h"
#include "qvdvr/sim_json.h"

namespace qvsim {

namespace {

// Key of the state document in the model's extra map. LoadState takes its presence as the sign
// that a model has been seeded as a rules device.
constexpr char kStateKey[] = "rules.device";
constexpr uint32_t kSysInfoKind = 10;  // the block store's system-information queries
constexpr uint32_t kSysInfoAbilityList = 26;
// The config names a request may read or write. Seed creates one array for each under the same
// spelling, so a name added here also needs a per-channel entry there. An entry holds at most 19
// characters plus the terminator.
constexpr char kNames[][20] = {"VideoAnalyseRule", "VideoAnalyseModule", "VideoAnalyseGlobal"};

// Seven days of six sections each. Only the first section of days 1 to 5 starts with 1 and spans
// 08:00 to 18:00; the other sections are all-zero fillers that keep the table at its full 7 by 6
// shape.
js::Value Week() {
  js::Value days = js::Value::array();
  for (int d = 0; d < 7; ++d) {
    js::Value day = js::Value::array();
    for (int s = 0; s < 6; ++s) {
      day.push_back(s == 0 && d >= 1 && d <= 5 ? "1 08:00:00-18:00:00" : "0 00:00:00-00:00:00");
    }
    days.push_back(day);
  }
  return days;
}

// Default event handler of a seeded rule. Recording and snapshots both point back at the rule's
// own channel, so channel 3 gets [3] in both lists.
js::Value Handler(int32_t channel) {
  js::Value h = js::Value::object();
  h["TimeSection"] = Week();
  h["RecordEnable"] = true;
  h["RecordChannels"] = js::Value::array({channel});
  h["RecordLatch"] = 10;
  h["SnapshotEnable"] = true;
  h["SnapshotChannels"] = js::Value::array({channel});
  h["SnapshotPeriod"] = 1;
  h["SnapshotTimes"] = 3;
  h["AlarmOutEnable"] = false;
  h["LogEnable"] = true;
  h["Dejitter"] = 5;
  return h;
}

js::Value SizeFilter() {
  return js::Value{{"MeasureMode", "Pixel"},
                   {"Type", "ByWidthHeight"},
                   {"MinSize", {8.0, 16.0}},
                   {"MaxSize", {400.0, 560.0}},
                   {"CalibrateBoxs", js::Value::array({js::Value{{"CenterPoint", {352, 288}}, {"Ratio", 1.0}}})}};
}

// A rectangle given by its four corners, without repeating the first point at the end. Rules,
// modules and the global calibration area share it as their default.
js::Value Region() { return js::Value::array({{100, 80}, {600, 80}, {600, 500}, {100, 500}}); }

// Builds the rule list of one channel, which holds a single rule. The kind rotates with the
// channel number, so a device with at least four channels shows every kind: channel 5 gives 5 % 4
// = 1, the fence, and channel 7 falls to the face rule.
js::Value RulesOf(int32_t channel) {
  js::Value rule = js::Value::object();
  rule["Enable"] = true;
  rule["SceneId"] = 0;
  rule["PtzPresetId"] = 0;
  rule["EventHandler"] = Handler(channel);
  switch (channel % 4) {
    case 0:
      rule["Name"] = "Door line";
      rule["Type"] = "CrossLineDetection";
      rule["ObjectTypes"] = {"Human"};
      rule["Config"] = {{"DetectLine", {{120, 400}, {520, 400}}},
                        {"Direction", "LeftToRight"},
                        {"TriggerPosition", {"BottomCenter"}},
                        {"SizeFilter", SizeFilter()}};
      break;
    case 1:
      rule["Name"] = "Fence";
      rule["Type"] = "CrossFenceDetection";
      rule["ObjectTypes"] = {"Human", "Vehicle"};
      rule["Config"] = {{"UpstairsLine", {{40, 300}, {660, 300}}},
                        {"DownstairsLine", {{40, 340}, {660, 340}}},
                        {"Direction", "Both"},
                        {"TriggerPosition", {"Center"}}};
      break;
    case 2:
      rule["Name"] = "Yard";
      rule["Type"] = "CrossRegionDetection";
      rule["ObjectTypes"] = {"Human"};
      rule["Config"] = {{"DetectRegion", Region()}, {"Action", {"Appear", "Inside"}}, {"Direction", "Enter"},
                        {"MinTargets", 1},         {"MaxTargets", 10},             {"MinDuration", 2},
                        {"ReportInterval", 30}};
      break;
    default:
      rule["Name"] = "Counter faces";
      rule["Type"] = "FaceDetection";
      rule["ObjectTypes"] = {"HumanFace"};
      rule["Config"] = {{"DetectRegion", Region()}, {"HumanFaceTypes", {"Normal", "HideEye"}}};
      break;
  }
  return js::Value::array({rule});
}

// Builds the whole document: four arrays, each indexed by channel and equally long. Answer relies
// on this, because it checks a channel against the length of caps alone before indexing the
// others. Zero channels leave all four empty.
js::Value Seed(int32_t channels) {
  js::Value state = js::Value::object();
  for (const char* name : kNames) state[name] = js::Value::array();
  // Not part of kNames, so setConfig cannot replace it and the channel count stays as seeded.
  state["caps"] = js::Value::array();
  for (int32_t c = 0; c < channels; ++c) {
    state["VideoAnalyseRule"].push_back(RulesOf(c));
    state["VideoAnalyseModule"].push_back(js::Value::array({js::Value{{"Enable", true},
                                                                      {"Sensitivity", 5},
                                                                      {"ObjectTypes", {"Human", "Vehicle"}},
                                                                      {"DetectRegion", Region()}}}));
    state["VideoAnalyseGlobal"].push_back(js::Value{{"SceneType", "Normal"},
                                                    {"CameraHeight", 300},
                                                    {"CameraAngle", 30},
                                                    {"MeasureMode", "Pixel"},
                                                    {"CalibrateArea", Region()},
                                                    {"CalibrateBoxs", {{{"CenterPoint", {352, 288}}, {"Ratio", 1.5}}}}});
    state["caps"].push_back(js::Value{
        {"Supported", true},
        {"RuleTypes", {"CrossLineDetection", "CrossFenceDetection", "CrossRegionDetection", "FaceDetection"}},
        {"ObjectTypes", {"Human", "Vehicle", "HumanFace"}},
        {"MaxRules", 10},
        {"MaxModules", 1},
        {"MaxLinePoints", 20},
        {"MaxRegionPoints", 20}});
  }
  return state;
}

// False both when the model holds no document and when the stored text does not parse.
bool LoadState(const Model& m, js::Value* state) {
  auto it = m.extra.find(kStateKey);
  if (it == m.extra.end()) return false;
  return js::parse(std::string(it->second.begin(), it->second.end()), state);
}

void StoreState(Model& m, const js::Value& state) {
  const std::string text = js::write(state);
  m.extra[kStateKey] = Bytes(text.begin(), text.end());
}

// This check must come before state[name] is used with a name from a request, since indexing by an
// unknown name could otherwise add a member to the document.
bool KnownName(const std::string& name) {
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; });
}

// The answer to one request; false with no answer left to give (never: a rules
// device answers everything it receives).
JsonReply Answer(js::Value& state, const js::Value& request, bool* changed) {
  JsonReply reply;
  js::Value out = js::Value::object();
  const js::Value* id = js::get(request, "id");
  out["id"] = id != nullptr ? *id : js::Value();
  // Refusal is the default; a branch below has to set true explicitly. An unknown method, an
  // unknown name or a channel out of range therefore still gets a well-formed answer.
  out["result"] = false;
  std::string method;
  js::get_string(request, "method", &method);
  const js::Value* params = js::get(request, "params");
  // Stands in for missing or non-object params, so the lookups below need no null check.
  const js::Value none = js::Value::object();
  if (params == nullptr || !params->is_object()) params = &none;
  int64_t channel = -1;
  const bool has_channel = js::get_int(*params, "channel", &channel);
  std::string name;
  js::get_string(*params, "name", &name);
  const int64_t channels = static_cast<int64_t>(state["caps"].size());
  // A missing channel is valid: getConfig then returns the whole table, and setConfig chooses its
  // target from the table's shape.
  const bool channel_ok = !has_channel || (channel >= 0 && channel < channels);

  if (method == "configManager.getConfig" && KnownName(name) && channel_ok) {
    out["result"] = true;
    out["params"]["table"] = has_channel ? state[name][static_cast<size_t>(channel)] : state[name];
  } else if (method == "configManager.setConfig" && KnownName(name) && channel_ok) {
    const js::Value* table = js::get(*params, "table");
    // The global config is one object per channel, while rules and modules are lists per channel.
    // For the lists, null is accepted too.
    const bool object_form = name == "VideoAnalyseGlobal";
    auto fits = [&](const js::Value& t) { return object_form ? t.is_object() : (t.is_array() || t.is_null()); };
    if (table != nullptr) {
      // The first element tells a table for several channels from one channel's list. For
      // VideoAnalyseRule, [[a],[b]] sets channels 0 and 1, whereas [a] with an object a is the
      // list of channel 0. An empty array counts as a single list and clears it.
      const bool per_channel = !has_channel && table->is_array() && !table->empty() &&
                               (object_form ? (*table)[0].is_object() : (*table)[0].is_array());
      if (per_channel) {
        bool all = table->size() <= static_cast<size_t>(channels);
        // Every entry is checked before the first is written, so a bad one leaves the table
        // untouched. A table shorter than the channel count leaves the remaining channels as they
        // were.
        for (const js::Value& t : *table) all = all && fits(t);
        if (all) {
          for (size_t c = 0; c < table->size(); ++c) state[name][c] = (*table)[c];
          out["result"] = true;
        }
      } else if (fits(*table)) {
        state[name][static_cast<size_t>(has_channel ? channel : 0)] =
            table->is_null() ? js::Value::array() : *table;
        out["result"] = true;
      }
      *changed = out["result"].get<bool>();
    }
  } else if (method == "devVideoAnalyse.setModuleState") {
    const js::Value* states = js::get(*params, "states");
    if (states != nullptr && states->is_array()) {
      bool ok = true;
      // Entries are applied to the caller's copy as the loop goes. If a later one is bad, changed
      // stays false and rules_answer drops the copy, so earlier switches in the same request do
      // not take effect either.
      for (const js::Value& s : *states) {
        int64_t c = -1, module = -1;
        const js::Value* enable = js::get(s, "Enable");
        if (!js::get_int(s, "Channel", &c) || !js::get_int(s, "Module", &module) || enable == nullptr ||
            !enable->is_boolean() || c < 0 || c >= channels) {
          ok = false;
          break;
        }
        js::Value& modules = state["VideoAnalyseModule"][static_cast<size_t>(c)];
        // The array test matters because setConfig can store null as a channel's entry in a
        // multi-channel table.
        if (!modules.is_array() || module < 0 || static_cast<size_t>(module) >= modules.size()) {
          ok = false;
          break;
        }
        modules[static_cast<size_t>(module)]["Enable"] = *enable;
      }
      out["result"] = ok;
      *changed = ok;
    }
  } else if (method == "devVideoAnalyse.getCaps") {
    out["result"] = true;
    out["params"]["caps"] = state["caps"];
  }
  reply.text = js::write(out);
  return reply;
}

}  // namespace

// False means the model has no usable rules state and reply is untouched. True means reply is
// filled, even for a refused request. The state is parsed afresh on each call and written back
// only after a change.
bool rules_answer(Model& m, const std::string& request, JsonReply* reply) {
  js::Value state;
  if (!LoadState(m, &state)) return false;
  js::Value parsed;
  // Valid JSON that is not an object, such as an array of requests, is turned away here as well,
  // with a status and no result document.
  if (!js::parse(request, &parsed) || !parsed.is_object()) {
    *reply = JsonReply();
    reply->status = 5;
    return true;
  }
  bool changed = false;
  *reply = Answer(state, parsed, &changed);
  if (changed) StoreState(m, state);
  return true;
}

// Replaces any earlier rules state with fresh defaults. The channel count is clamped to 0 to 32,
// so 40 seeds 32 channels and -3 seeds none.
void seed_rules_model(Model& m, int32_t channels) {
  StoreState(m, Seed(std::max(0, std::min(channels, 32))));
  // The item joins the abilities the device announces already.
  std::string list;
  auto it = m.store.find({kSysInfoKind, kSysInfoAbilityList, 0});
  if (it != m.store.end()) {
    const Bytes& old = it->second.data;
    // The stored list ends in a zero byte; the text is taken up to the first one, or whole if
    // there is none.
    list.assign(old.begin(), std::find(old.begin(), old.end(), static_cast<uint8_t>(0)));
  } else {
    list = sim_ability_list(m.cfg.ntp_form);  // what every device announces
  }
  // Seeding the same model twice must not list the item twice. Items are joined with &&, which is
  // left out when the list is empty.
  if (list.find("MotionDetect_F6") == std::string::npos) {
    list += std::string(list.empty() ? "" : "&&") + "Karvo_Config:1:MotionDetect_F6";
  }
  Bytes text(list.begin(), list.end());
  // Restores the terminator that the copy above stripped.
  text.push_back(0);
  m.store[{kSysInfoKind, kSysInfoAbilityList, 0}] = {text, 0};
}

void seed_rules_device(DeviceId id, int32_t channels) {
  with_device(id, [&](Model& m) { seed_rules_model(m, channels); });
}

// Returns 0 when add_device fails, and then seeds nothing. The serial carries the port, so port
// 9000 gives QVSIM-RULES-9000.
DeviceId add_rules_device(uint16_t port, int32_t channels) {
  DeviceConfig c;
  c.port = port;
  c.serial = "QVSIM-RULES-" + std::to_string(port);
  c.channels = channels;
  const DeviceId id = add_device(c);
  if (id != 0) seed_rules_device(id, channels);
  return id;
}

// Takes sim_mutex() itself, so a caller must not already hold it. Unlike getConfig, this also
// reads caps. An unknown device, a device without rules state, an unknown name and a channel out
// of range all give an empty string.
std::string rules_config(DeviceId id, const std::string& name, int32_t channel) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  Model* m = find_model(id);
  js::Value state;
  if (m == nullptr || !LoadState(*m, &state)) return "";
  const js::Value* items = js::get(state, name == "caps" ? "caps" : name);
  if (items == nullptr || !items->is_array() || channel < 0 || static_cast<size_t>(channel) >= items->size()) {
    return "";
  }
  return js::write((*items)[static_cast<size_t>(channel)]);
}

}  // namespace qvsim
