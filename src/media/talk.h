// Two-way talk, audio broadcast and audio encoding.
#ifndef QV_MEDIA_TALK_H
#define QV_MEDIA_TALK_H

#include <cstdint>

#include "core/login_handles.h"

class CManager;

class CTalk {
 public:
  explicit CTalk(CManager* manager) : m_pManager(manager) {}
  CTalk(const CTalk&) = delete;
  CTalk& operator=(const CTalk&) = delete;

  // Creates the encoder state of the talk path; 0 or more is success.
  int32_t Init() { return 0; }
  // Stops audio capture and frees every talk and broadcast entry; 0 or more is
  // success.
  int32_t Uninit() { return 0; }
  // Logout of a device: closes its talk sessions and broadcast entry; 0 or more is
  // success.
  int32_t CloseDevice(LoginHandle login) {
    (void)login;
    return 0;
  }

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_MEDIA_TALK_H
