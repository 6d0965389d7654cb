// The stand-in's P2P scripts: login replies and reasons, mapped addresses, and state
// answers over time. Its own lock; taken with or without sim_mutex() held, never
// the other way round.
#include "qvdvr/p2p_sim.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "common/text_lines.h"

namespace qvsim {

namespace {

struct P2PState {
  std::mutex mu;
  std::map<std::string, P2PLoginScript> logins;
  std::map<std::string, std::vector<int32_t>> answers;
  std::map<std::string, size_t> answer_pos;
  std::map<std::pair<std::string, bool>, int32_t> login_calls;
  std::map<std::string, int32_t> queries;
};

P2PState& st() {
  static auto* s = new P2PState();
  return *s;
}

// QVSIM_P2P_STATES: "id:1,0,1;id2:0" gives each id its answers over time, one per
// query (1 reachable, 0 not). Applied at the first query after each reset.
bool g_env_applied = false;
void apply_environment(P2PState& s) {
  if (g_env_applied) return;
  g_env_applied = true;
  const char* text = std::getenv("QVSIM_P2P_STATES");
  if (text == nullptr) return;
  for (const auto& entry : qvtext::parse_lines(text, ";")) {
    if (entry.first.empty()) continue;
    std::vector<int32_t> answers;
    for (char c : entry.second) {
      if (c == '1') answers.push_back(1);
      if (c == '0') answers.push_back(-1);
    }
    if (!answers.empty() && s.answers.find(entry.first) == s.answers.end()) s.answers[entry.first] = answers;
  }
}

}  // namespace

void set_p2p_login(const std::string& device_id, const P2PLoginScript& script) {
  std::lock_guard<std::mutex> lk(st().mu);
  st().logins[device_id] = script;
}

void script_p2p_dev_state(const std::string& device_id, const std::vector<int32_t>& answers) {
  std::lock_guard<std::mutex> lk(st().mu);
  st().answers[device_id] = answers;
  st().answer_pos[device_id] = 0;
}

int32_t p2p_logins(const std::string& device_id, bool with_reply) {
  std::lock_guard<std::mutex> lk(st().mu);
  auto it = st().login_calls.find({device_id, with_reply});
  return it == st().login_calls.end() ? 0 : it->second;
}

int32_t p2p_state_queries(const std::string& device_id) {
  std::lock_guard<std::mutex> lk(st().mu);
  auto it = st().queries.find(device_id);
  return it == st().queries.end() ? 0 : it->second;
}

bool p2p_login_script(const std::string& id, bool with_reply, P2PLoginScript* out) {
  std::lock_guard<std::mutex> lk(st().mu);
  ++st().login_calls[{id, with_reply}];
  auto it = st().logins.find(id);
  if (it == st().logins.end()) return false;
  *out = it->second;
  return true;
}

int32_t p2p_upnp_reason(const std::string& address, uint16_t port) {
  std::lock_guard<std::mutex> lk(st().mu);
  for (auto& kv : st().logins) {
    const P2PLoginScript& s = kv.second;
    if (s.upnp_reason != 0 && !s.upnp_address.empty() && s.upnp_address == address &&
        s.upnp_port == static_cast<int32_t>(port))
      return s.upnp_reason;
  }
  return 0;
}

bool p2p_state_answer(const std::string& id, int32_t* out) {
  std::lock_guard<std::mutex> lk(st().mu);
  apply_environment(st());
  ++st().queries[id];
  auto it = st().answers.find(id);
  if (it == st().answers.end() || it->second.empty()) return false;
  size_t& pos = st().answer_pos[id];
  *out = it->second[std::min(pos, it->second.size() - 1)];
  if (pos + 1 < it->second.size()) ++pos;
  return true;
}

void p2p_reset() {
  std::lock_guard<std::mutex> lk(st().mu);
  st().logins.clear();
  st().answers.clear();
  st().answer_pos.clear();
  st().login_calls.clear();
  st().queries.clear();
  g_env_applied = false;
}

}  // namespace qvsim
