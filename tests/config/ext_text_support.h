// Support of the text-parameter command tests: Get and Set through the two exports,
// the thread's last error as the result, and the text requests the device received.
#ifndef TESTS_CONFIG_EXT_TEXT_SUPPORT_H
#define TESTS_CONFIG_EXT_TEXT_SUPPORT_H

#include <string>
#include <vector>

#include "config_fixture.h"
#include "core/last_error.h"
#include "qvdvr/qvdvr_ext_config_sim.h"

namespace cfgtest {

class ExtTextTest : public ConfigTest {
 protected:
  // 0 on success, else the last error the export recorded.
  template <class T>
  int32_t Get(uint32_t command, T* record, int32_t channel = -1, LoginHandle login = 0) {
    QvSetLastError(0);
    std::memset(record, 0xEE, sizeof *record);
    retLen_ = 12345;
    const QVNET_BOOL ok =
        QVNET_GetDevConfig(login != 0 ? login : login_, command, channel, record, sizeof *record, &retLen_, kWait);
    return ok ? 0 : static_cast<int32_t>(QVNET_GetLastError());
  }
  template <class T>
  int32_t Set(uint32_t command, const T& record, int32_t channel = -1, LoginHandle login = 0) {
    QvSetLastError(0);
    const QVNET_BOOL ok =
        QVNET_SetDevConfig(login != 0 ? login : login_, command, channel, &record, sizeof record, kWait);
    return ok ? 0 : static_cast<int32_t>(QVNET_GetLastError());
  }
  // A Get (get true) or Set of a command with a buffer of any record's size: 0 on
  // success, else the last error.
  int32_t Raw(bool get, uint32_t command, int32_t channel, void* buffer, uint32_t size) {
    QvSetLastError(0);
    uint32_t length = 0;
    const QVNET_BOOL ok = get ? QVNET_GetDevConfig(login_, command, channel, buffer, size, &length, kWait)
                              : QVNET_SetDevConfig(login_, command, channel, buffer, size, kWait);
    return ok ? 0 : static_cast<int32_t>(QVNET_GetLastError());
  }
  // The bodies of the text requests of an id the device received, in order.
  std::vector<std::string> Bodies(uint32_t requestId, qvsim::DeviceId id = 0) {
    std::vector<std::string> out;
    for (const qvsim::TextRecord& t : qvsim::texts(id != 0 ? id : device_))
      if (t.request_id == requestId) out.push_back(t.body);
    return out;
  }
  void Reply(uint32_t requestId, const std::string& text, int32_t status = 0) {
    qvsim::TextReply r;
    r.status = status;
    r.text = text;
    qvsim::set_text_reply(device_, requestId, r);
  }
  template <class T>
  static T Zero() {
    T t;
    std::memset(&t, 0, sizeof t);
    return t;
  }
  uint32_t retLen_ = 0;
};

}  // namespace cfgtest

#endif  // TESTS_CONFIG_EXT_TEXT_SUPPORT_H
