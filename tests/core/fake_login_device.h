// A device object of the engine's shape whose reference counting a test controls
// and observes, for handle checks without a protocol engine.
#ifndef QV_TESTS_CORE_FAKE_LOGIN_DEVICE_H
#define QV_TESTS_CORE_FAKE_LOGIN_DEVICE_H

#include <atomic>
#include <cstdint>

#include "core/login_handles.h"
#include "engine/qvdvr.h"

namespace qvtest {

struct FakeLoginDevice {
  qvdvr_dev dev;                    // first: the engine hands out its address
  std::atomic<int32_t> refs{1};     // the list's reference
  std::atomic<int32_t> addRefCalls{0};
  std::atomic<int32_t> releaseCalls{0};
  std::atomic<bool> refuseAddRef{false};  // add_ref answers 0

  FakeLoginDevice() { dev.fn = &Table(); }
  LoginHandle Handle() const { return DeviceToLogin(&dev); }

  static FakeLoginDevice* Of(qvdvr_dev* device) { return reinterpret_cast<FakeLoginDevice*>(device); }

  static int32_t QVDVR_CALL AddRef(qvdvr_dev* device) {
    FakeLoginDevice* self = Of(device);
    self->addRefCalls.fetch_add(1);
    if (self->refuseAddRef.load()) return 0;
    return self->refs.fetch_add(1) + 1;
  }
  static int32_t QVDVR_CALL Release(qvdvr_dev* device) {
    FakeLoginDevice* self = Of(device);
    self->releaseCalls.fetch_add(1);
    return self->refs.fetch_sub(1) - 1;
  }
  static const qvdvr_device& Table() {
    static const qvdvr_device table = [] {
      qvdvr_device t{};
      t.add_ref = &FakeLoginDevice::AddRef;
      t.release = &FakeLoginDevice::Release;
      return t;
    }();
    return table;
  }
};

}  // namespace qvtest

#endif  // QV_TESTS_CORE_FAKE_LOGIN_DEVICE_H
