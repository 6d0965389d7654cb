// An event the protocol engine can signal (qvdvr_signal): the talk answer and the
// acknowledgement of each audio-upload push. The engine calls the first member with
// the object; that sets the platform event the caller waits on.
#ifndef QV_MEDIA_AUDIO_ENGINE_EVENT_H
#define QV_MEDIA_AUDIO_ENGINE_EVENT_H

#include "core/sync.h"
#include "engine/qvdvr.h"

struct CEngineEvent : qvdvr_signal {
  COSEvent event;
  CEngineEvent() { signal = &Signal; }
  CEngineEvent(const CEngineEvent&) = delete;
  CEngineEvent& operator=(const CEngineEvent&) = delete;

  static void QVDVR_CALL Signal(qvdvr_signal* self) { static_cast<CEngineEvent*>(self)->event.Set(); }
};

#endif  // QV_MEDIA_AUDIO_ENGINE_EVENT_H
