// Network configuration over broadcast: a found device, addressed by its MAC and type
// text, gets a four-text request, or has its network block read or written, with no
// login. Each request collects the device's reply for a fixed 1000 ms.
#include <chrono>
#include <cstring>
#include <thread>

#include "control/dev_config_ex.h"
#include "control/device_search_codec.h"
#include "control/overnet_context.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

constexpr uint32_t kOverNetWaitMs = 1000;
constexpr uint8_t kRequestReply = 0xB0;
constexpr uint8_t kSetReply = 0xC1;
constexpr size_t kKeyMax = 255;
constexpr size_t kExtensionTextMax = 999;
constexpr size_t kExtensionCompared = 33;  // MAC (17) and type (16)
constexpr uint32_t kFullExtension = 65;

// A text field of the host's request, read within its width.
std::string Field(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

}  // namespace

COverNetContext::COverNetContext(QVNET_OVERNET_REQUEST* r) : request(r) {
  std::memset(block, 0, sizeof block);
  done.Create(1, 0);
}

int32_t COverNetCollect(qvdvr_engine* engine, intptr_t handle, COverNetContext& context) {
  if (handle <= 0) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  context.done.Wait(kOverNetWaitMs);  // no callback signals it
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  engine->stop_search(handle);
  return 0;
}

int32_t CDevConfigEx::RequestOverNet(QVNET_OVERNET_REQUEST* request, uint32_t waitMs) {
  (void)waitMs;
  qvdvr_engine* engine = m_pManager->GetEngine();
  if (request == nullptr || engine == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  COverNetContext context(request);
  request->nStatus = -1;
  const std::string mac = Field(request->szMac, sizeof request->szMac);
  const std::string type = Field(request->szDevType, sizeof request->szDevType);
  const std::string t1 = Field(request->szText1, sizeof request->szText1);
  const std::string t2 = Field(request->szText2, sizeof request->szText2);
  const intptr_t handle = engine->send_net_request(mac.c_str(), type.c_str(), t1.c_str(), t2.c_str(),
                                                   &CDevConfigEx::RequestOverNetCallBack, &context);
  const int32_t r = COverNetCollect(engine, handle, context);
  if (r < 0) return r;
  return request->nStatus == 0 ? 0 : -1;
}

int32_t CDevConfigEx::SetDvrConfigOverNet(QVNET_OVERNET_REQUEST* request, const uint8_t* block, uint32_t waitMs) {
  (void)waitMs;
  qvdvr_engine* engine = m_pManager->GetEngine();
  if (request == nullptr || engine == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (block == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  COverNetContext context(request);
  request->nStatus = -1;
  const std::string mac = Field(request->szMac, sizeof request->szMac);
  const std::string type = Field(request->szDevType, sizeof request->szDevType);
  const intptr_t handle =
      engine->set_config_over_net(mac.c_str(), type.c_str(), &CDevConfigEx::SetConfigOverNetCallBack, block,
                                  static_cast<int32_t>(qvsearch::kDeviceBlockSize), &context);
  const int32_t r = COverNetCollect(engine, handle, context);
  if (r < 0) return r;
  return request->nStatus == 0 ? 0 : QvErrorCode(QVNET_ERROR_TIMEOUT);
}

int32_t CDevConfigEx::GetDvrConfigOverNet(QVNET_OVERNET_REQUEST* request, uint8_t* block, uint32_t waitMs) {
  (void)waitMs;
  qvdvr_engine* engine = m_pManager->GetEngine();
  if (request == nullptr || engine == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (block == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  // The work record: a copy of the request and the block area.
  QVNET_OVERNET_REQUEST work = *request;
  work.nStatus = -1;
  COverNetContext context(&work);
  const intptr_t handle = engine->get_config_over_net(&CDevConfigEx::GetConfigOverNetCallBack, &context);
  const int32_t r = COverNetCollect(engine, handle, context);
  if (r < 0) return r;
  if (work.nStatus != 1) return -1;
  std::memcpy(block, context.block, qvsearch::kDeviceBlockSize);
  return 0;
}

int32_t QVDVR_CALL CDevConfigEx::RequestOverNetCallBack(intptr_t handle, const void* packet, int32_t length,
                                                        const uint16_t* senderPort, void* user) {
  (void)handle;
  (void)senderPort;
  auto* c = static_cast<COverNetContext*>(user);
  const auto* p = static_cast<const uint8_t*>(packet);
  // Status and result stand at bytes 8 and 9.
  if (c == nullptr || p == nullptr || length < 10 || p[0] != kRequestReply) return -1;
  c->request->nResult = p[9];
  if (p[8] == 0) {
    c->request->nStatus = 0;
    return 0;
  }
  c->request->nStatus = p[8];
  return -1;
}

int32_t QVDVR_CALL CDevConfigEx::SetConfigOverNetCallBack(intptr_t handle, const void* packet, int32_t length,
                                                          const uint16_t* senderPort, void* user) {
  (void)handle;
  (void)senderPort;
  auto* c = static_cast<COverNetContext*>(user);
  const auto* p = static_cast<const uint8_t*>(packet);
  if (c == nullptr || p == nullptr || length < 10 || p[0] != kSetReply) return -1;
  c->request->nStatus = p[8];
  return 0;
}

int32_t QVDVR_CALL CDevConfigEx::GetConfigOverNetCallBack(intptr_t handle, const void* packet, int32_t length,
                                                          const uint16_t* senderPort, void* user) {
  (void)handle;
  (void)senderPort;
  auto* c = static_cast<COverNetContext*>(user);
  const auto* p = static_cast<const uint8_t*>(packet);
  qvsearch::SearchReplyShape shape;
  if (c == nullptr || length < 0 || !qvsearch::ReadSearchReplyShape(p, static_cast<size_t>(length), &shape) ||
      p[0] != qvsearch::kSearchReplyType)
    return -1;
  // The block and the extension must both lie inside the packet.
  const uint64_t extensionAt = qvsearch::kSearchReplyHeader + static_cast<uint64_t>(shape.body);
  if (static_cast<uint64_t>(length) < qvsearch::kSearchReplyHeader + qvsearch::kDeviceBlockSize ||
      extensionAt > static_cast<uint64_t>(length))
    return -1;
  std::string key = Field(c->request->szMac, sizeof c->request->szMac) +
                    Field(c->request->szDevType, sizeof c->request->szDevType);
  if (key.size() > kKeyMax) key.resize(kKeyMax);
  if (shape.extension != key.size() && shape.extension != kFullExtension) return -1;
  const size_t available = static_cast<size_t>(static_cast<uint64_t>(length) - extensionAt);
  std::string text(reinterpret_cast<const char*>(p) + extensionAt, std::min(available, kExtensionTextMax));
  text.resize(strnlen(text.c_str(), text.size()));
  if (text.size() > kExtensionCompared) text.resize(kExtensionCompared);
  if (text != key) return -1;
  std::memcpy(c->block, p + qvsearch::kSearchReplyHeader, qvsearch::kDeviceBlockSize);
  c->request->nStatus = 1;
  return 0;
}
