// TV-wall decoder control and the text request transport.
#ifndef QV_CONFIG_DECODER_DEVICE_H
#define QV_CONFIG_DECODER_DEVICE_H

#include <cstdint>

class CManager;

class CDecoderDevice {
 public:
  explicit CDecoderDevice(CManager* manager) : m_pManager(manager) {}
  CDecoderDevice(const CDecoderDevice&) = delete;
  CDecoderDevice& operator=(const CDecoderDevice&) = delete;

  // Start and stop of the library: nothing is held per run; both return 0.
  int32_t Init() { return 0; }
  int32_t Uninit() { return 0; }

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_CONFIG_DECODER_DEVICE_H
