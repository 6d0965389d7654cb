#include "qvdvr/json_device_effects.h"

#include <algorithm>
#include <chrono>

namespace qvsim {

namespace {

using Clock = std::chrono::steady_clock;

js::Value* stored(JsonStore* store, const std::string& name) {
  auto it = store->find({name, -1});
  return it == store->end() ? nullptr : &it->second;
}

int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

std::string text_of(const js::Value& v, const std::string& key) {
  std::string s;
  js::get_string(v, key, &s);
  return s;
}

// A running job of the device, started by a Set: its start time is kept in the
// store under a member the host never reads.
constexpr char kStartedKey[] = "qvsimStartedMs";

}  // namespace

int32_t json_set_check(const JsonStore& store, const std::string& name, const js::Value& request) {
  if (name != "NVR_MODIFY_SEARCHINFO") return 0;
  auto it = store.find({name, -1});
  const js::Value* basic = js::get(request, "basicParam");
  if (it == store.end() || basic == nullptr) return 0;
  const js::Value* own = js::get(it->second, "basicParam");
  if (own == nullptr) return 0;
  // The camera takes new settings only with its own credentials.
  const bool ok = text_of(*basic, "UserName") == text_of(*own, "UserName") &&
                  text_of(*basic, "Password") == text_of(*own, "Password");
  return ok ? 0 : 6;
}

void json_set_effects(JsonStore* store, const std::string& name, const js::Value& request,
                      std::vector<std::string>* notices) {
  if (name == "REVERSE_LINK") {
    // Each address the device links back to is reported to the open listeners.
    int64_t n = 0;
    js::get_int(request, "validcount", &n);
    const js::Value* info = js::get(request, "info");
    for (int64_t i = 0; info != nullptr && info->is_array() && i < n && i < static_cast<int64_t>(info->size()); ++i) {
      const js::Value& e = (*info)[static_cast<size_t>(i)];
      int64_t port = 0;
      js::get_int(e, "port", &port);
      js::Value notice = js::Value::object();
      notice["Notify"] = js::Value::object();
      notice["Notify"]["Name"] = "REVERSE_INFO";
      notice["ip"] = text_of(e, "ip");
      notice["port"] = port;
      notice["ret"] = 1;
      notices->push_back(js::write(notice));
    }
  } else if (name == "HDMI_FORCE_PLAY") {
    // The file plays from now on.
    if (js::Value* progress = stored(store, "HDMI_PLAY_PROGRESS")) {
      (*progress)["filename"] = text_of(request, "filename");
      (*progress)["progress"] = 0.0;
      (*progress)[kStartedKey] = now_ms();
    }
  } else if (name == "REGISTER_DEV") {
    // The entry joins the registration list.
    if (js::Value* list = stored(store, "OPRATE_REGISTER_DEV_LIST")) {
      js::Value entry = js::Value::object();
      entry["ip"] = text_of(request, "ip");
      entry["domainName"] = text_of(request, "domainName");
      int64_t port = 0;
      js::get_int(request, "port", &port);
      entry["port"] = port;
      if (!(*list)["hostIP"].is_array()) (*list)["hostIP"] = js::Value::array();
      if ((*list)["hostIP"].size() < 16) (*list)["hostIP"].push_back(entry);
      (*list)["validNum"] = (*list)["hostIP"].size();
    }
  } else if (name == "DDNS_REGISTER") {
    // The kind registered reports its state on.
    const js::Value* server = js::get(request, "struDdnsServer");
    js::Value* state = stored(store, "DDNS_STATE");
    if (server != nullptr && state != nullptr && (*state)["ddnsType"].is_array()) {
      const std::string kind = text_of(*server, "szServerType");
      js::Value& types = (*state)["ddnsType"];
      for (size_t i = 0; i < types.size(); ++i) {
        if (types[i].is_string() && types[i].get<std::string>() == kind && (*state)["nState"].is_array() &&
            i < (*state)["nState"].size()) {
          (*state)["nState"][i] = 1;
        }
      }
    }
  } else if (name == "CLOUD_STORAGE_BIND") {
    // An uploaded binding reads back as bound.
    if (js::Value* bind = stored(store, name)) (*bind)["nBind"] = 1;
  } else if (name == "RECORD_BACKUP") {
    // The job starts; its operation's result rises to 100.
    if (js::Value* op = stored(store, "BACKUP_OPERATE")) {
      (*op)["nResult"] = 0;
      (*op)[kStartedKey] = now_ms();
    }
  }
}

void json_get_effects(JsonStore* store, const std::string& name) {
  // Playback advances by a tenth of the file a second; a backup by 10 % a second.
  if (name == "HDMI_PLAY_PROGRESS" || name == "BACKUP_OPERATE") {
    js::Value* v = stored(store, name);
    int64_t started = 0;
    if (v == nullptr || !js::get_int(*v, kStartedKey, &started)) return;
    const int64_t elapsed = std::max<int64_t>(0, now_ms() - started);
    if (name == "HDMI_PLAY_PROGRESS") {
      (*v)["progress"] = std::min(1.0, static_cast<double>(elapsed) / 10000.0);
    } else {
      (*v)["nResult"] = std::min<int64_t>(100, elapsed / 100);
    }
  }
}

}  // namespace qvsim
