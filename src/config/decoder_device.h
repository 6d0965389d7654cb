// TV-wall decoder control and the text request transport.
#ifndef QV_CONFIG_DECODER_DEVICE_H
#define QV_CONFIG_DECODER_DEVICE_H

#include <cstdint>
#include <map>
#include <memory>

#include "core/login_handles.h"
#include "core/manager_records.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

class CDecoderDevice {
 public:
  explicit CDecoderDevice(CManager* manager) : m_pManager(manager) {}
  virtual ~CDecoderDevice() = default;
  CDecoderDevice(const CDecoderDevice&) = delete;
  CDecoderDevice& operator=(const CDecoderDevice&) = delete;

  // Start of the library: 0. Stop: closes the channels of the asynchronous
  // operations still pending; 0.
  int32_t Init() { return 0; }
  int32_t Uninit();
  // Logout of a device: closes its pending asynchronous operations' channels; 0.
  int32_t CloseDevice(LoginHandle login);

  CManager* Manager() const { return m_pManager; }

  // The text request transport of the owning manager's devices (config/text_request.h
  // says what each form answers).
  int32_t TextQuery(LoginHandle login, uint32_t requestId, const char* body, char* reply, uint32_t replySize,
                    uint32_t* replyLen, int32_t waitMs);
  int32_t TextSetup(LoginHandle login, uint32_t requestId, const void* body, int32_t waitMs);
  // The channel callbacks of the two forms (user = the engine's reply context).
  static int32_t QVDVR_CALL TextQueryCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                              void* user);
  static int32_t QVDVR_CALL TextSetupCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                              void* user);

  // ---- TV-wall decoder control -------------------------------------------------------
  // Synchronous operations return 0 (or the value named) on success and a negative
  // QVNET_ERROR_* code otherwise: _INVALID_ARG, the transport's _OPEN_CHANNEL, _TIMEOUT
  // and _BAD_REPLY, and _BAD_REPLY for a required reply key that is missing (the record
  // then holds what came before it). An empty reply leaves the record zero and succeeds.
  int32_t QueryDecoderInfo(LoginHandle login, QVNET_DECODER_INFO* info, int32_t waitMs);
  int32_t QueryDecoderTVInfo(LoginHandle login, int32_t tv, QVNET_DEC_TV_INFO* info, int32_t waitMs);
  int32_t QueryDecEncoderInfo(LoginHandle login, int32_t decoderChannel, QVNET_DEC_ENCODER_INFO* info,
                              int32_t waitMs);
  int32_t SetDecTVOutEnable(LoginHandle login, const uint8_t* enables, int32_t count, int32_t waitMs);
  // Hand the callbacks to the device (a null callback: QVNET_ERROR_INVALID_ARG).
  int32_t SetOperateCallBack(LoginHandle login, QVNET_OPERATE_CALLBACK callback, QVNET_USER user);
  int32_t SetDecPlaybackPos(LoginHandle login, QVNET_DEC_PLAYBACK_POS_CALLBACK callback, QVNET_USER user);
  // Asynchronous: the operation id (the channel), or 0 with the last error recorded.
  // The device's verdict reaches the operate callback (kinds 1, 2 and 3).
  intptr_t CtrlDecTVScreen(LoginHandle login, int32_t tv, int32_t third, int32_t splitMode, const uint8_t* channels,
                           int32_t channelCount, QVNET_USER callerWord);
  intptr_t SwitchDecTVEncoder(LoginHandle login, int32_t decoderChannel, const QVNET_DEC_ENCODER_INFO* encoder,
                              QVNET_USER callerWord);
  intptr_t DecTVPlayback(LoginHandle login, int32_t second, int32_t mode, const void* record, int32_t recordSize,
                         QVNET_USER callerWord);
  // The new combination id, -1 for an empty reply, or a negative code.
  int32_t AddTourCombin(LoginHandle login, int32_t tv, int32_t splitMode, const uint8_t* channels,
                        int32_t channelCount, int32_t waitMs);
  int32_t DelTourCombin(LoginHandle login, int32_t tv, int32_t combinId, int32_t waitMs);
  int32_t SetTourCombin(LoginHandle login, int32_t tv, int32_t combinId, int32_t splitMode, const uint8_t* channels,
                        int32_t channelCount, int32_t waitMs);
  int32_t QueryTourCombin(LoginHandle login, int32_t tv, int32_t combinId, QVNET_DEC_TOUR_COMBIN* combin,
                          int32_t waitMs);
  // A tour naming more than 64 combinations: QVNET_ERROR_INVALID_ARG.
  int32_t SetDecoderTour(LoginHandle login, int32_t tv, const QVNET_DEC_TOUR* tour, int32_t waitMs);
  int32_t QueryDecoderTour(LoginHandle login, int32_t tv, QVNET_DEC_TOUR* tour, int32_t waitMs);
  int32_t QueryDecChannelFlux(LoginHandle login, int32_t decoderChannel, QVNET_DEC_CHANNEL_STATE* state,
                              int32_t waitMs);
  // Command 0 is sent without waiting and gives 0; 1 to 3 the device's status; any
  // other command QVNET_ERROR_INVALID_ARG without a request.
  int32_t CtrlDecPlayback(LoginHandle login, int32_t decoderChannel, int32_t command, int32_t value, int32_t waitMs);
  // 0, or QVNET_ERROR_CTRL_DECODER_TOUR.
  int32_t CtrlDecoderTour(LoginHandle login, int32_t decoderChannel, int32_t command, int32_t waitMs);

  // The result callback of the asynchronous operations (user = the engine's reply
  // context, whose user word is the manager).
  static int32_t QVDVR_CALL DecoderOperateCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                   intptr_t param, void* user);
  // Asynchronous operations still pending (test support).
  size_t PendingOperations();

 private:
  intptr_t StartOperation(LoginHandle login, uint32_t requestId, uint32_t subMode, const void* body,
                          QVNET_USER callerWord);
  // The final reply of an operation arrived with its verdict (null when it could not be
  // kept): its channel is closed and then the verdict queued for the host, unless a
  // logout or the stop is closing the channel (the verdict is queued at once) or its
  // opener has not listed it yet (the opener then finds it among the early ones,
  // closes it and queues the verdict). False when a verdict to queue now could not be.
  bool FinishOperation(qvdvr_chan* channel, std::unique_ptr<DecoderOperateResult> verdict);
  // Closes the pending operations of one device (or all) and forgets them.
  void ClosePending(bool allDevices, LoginHandle login);

  CManager* m_pManager;
  struct PendingOperation {
    LoginHandle login;
    bool closing;  // a logout or the stop is closing its channel
  };
  std::map<qvdvr_chan*, PendingOperation> m_mapPending;
  // Operations whose final reply came before their opener listed them, with their
  // verdicts.
  std::map<qvdvr_chan*, std::unique_ptr<DecoderOperateResult>> m_mapFinishedEarly;
  COSCriticalSection m_csPending;
};

#endif  // QV_CONFIG_DECODER_DEVICE_H
