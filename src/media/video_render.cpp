/*
 * Drives one port of the player library for a live, file or talk stream and passes what the player
 * reports on to the host. Open takes a port, sets the stream and the callbacks up and starts
 * playing; the controls then act on that port until Close gives it back. The player's static
 * callbacks find the render through their user word, compare the port and go on to DeliverData,
 * which calls the host under the render's lock. That lock guards the play record and the draw
 * callback's settings, while the port and opened state are atomics that player threads can read
 * without it. Pooled ports come from one process-wide table with a lock of its own.
 */
#include "media/video_render.h"

#include <cstring>

#include "config/dev_config.h"
#include "media/real_play_info.h"

namespace {

// The table of pooled ports: 0 free, 1 taken. It exists for the life of the process;
// the first render constructed clears it.
struct PortTable {
  // Guards both the slots and the cleared flag; taken for one table operation at a time and never
  // during a player call.
  COSCriticalSection cs;
  uint8_t slots[QVPLAY_PORT_COUNT] = {};
  bool cleared = false;
};

PortTable& Ports() {
  static PortTable* table = new PortTable();  // player threads may outlive exit handlers
  return *table;
}

struct ResolutionEntry {
  uint32_t width, height;
  uint8_t index;
};

// The index is what the host receives, so entries may share one: 1920x1080 and 1920x1088 both give
// 18. A size has to match exactly in width and height.
constexpr ResolutionEntry kResolutions[] = {
    {352, 288, 0},    {352, 576, 1},    {704, 288, 2},     {704, 576, 3},     {640, 480, 4},
    {176, 144, 5},    {320, 240, 6},    {480, 480, 7},     {160, 128, 8},     {800, 592, 9},
    {1024, 768, 10},  {1280, 800, 11},  {1280, 1024, 12},  {1600, 1024, 13},  {1600, 1200, 14},
    {1920, 1200, 15}, {240, 192, 16},   {1280, 720, 17},   {1920, 1080, 18},  {1920, 1088, 18},
};

// The position in this array is the index reported to the host, so inserting or reordering rates
// changes what hosts read.
constexpr uint32_t kSampleRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000};

bool IsPooledPort(int32_t port) { return port >= 0 && port < QVPLAY_PORT_COUNT; }

// The player keeps half of each colour value; the host sees 0 to 255.
int32_t ColourToPlayer(uint8_t v) { return (static_cast<int32_t>(v) + 1) / 2; }
// Undoes the halving as closely as it can: host 255 is stored as 128 and read back as 255, while
// 254 is stored as 127 and read back as 253. Zero is handled apart because 2 * 0 - 1 would be
// negative, and player values above 128 are held at 255.
uint8_t ColourFromPlayer(int32_t v) {
  if (v <= 0) return 0;
  const int32_t host = 2 * v - 1;
  return static_cast<uint8_t>(host > 255 ? 255 : host);
}

}  // namespace

// An unlisted size gives 0, which is also the index of 352x288, so the caller cannot tell the two
// apart by the result.
uint8_t VideoResolutionIndex(uint32_t width, uint32_t height) {
  for (const ResolutionEntry& e : kResolutions)
    if (e.width == width && e.height == height) return e.index;
  return 0;
}

// For example 44100 gives 5. An unlisted rate gives 0, the same as 8000; that includes the rate 0
// held before the player has described any audio.
uint8_t AudioSampleRateIndex(uint32_t rate) {
  for (uint8_t i = 0; i < sizeof kSampleRates / sizeof kSampleRates[0]; ++i)
    if (kSampleRates[i] == rate) return i;
  return 0;
}

void BuildVideoFrameParam(const qvplay_frame_info& info, QVNET_VIDEO_FRAME_PARAM* param) {
  std::memset(param, 0, sizeof *param);
  param->byEncodeType = static_cast<unsigned char>(info.encode_type & 0xFF);
  switch (info.frame_type) {
    case 2: param->byFrameType = 1; break;
    case 3: param->byFrameType = 3; break;
    default: param->byFrameType = 0; break;
  }
  // Judged by height alone: 576 and 288 lines give 0, any other height gives 1. A 704x576 picture
  // thus gets standard 0 and resolution index 3.
  param->byVideoStandard = (info.height == 576 || info.height == 288) ? 0 : 1;
  param->byResolution = VideoResolutionIndex(info.width, info.height);
  if (info.encode_type != 2) {
    const unsigned char tag[4] = {0x44, 0x49, 0x56, 0x58};  // "DIVX"
    // Copied as bytes so that the tag reads the same in memory whatever the byte order of the
    // machine.
    std::memcpy(&param->dwCodecTag, tag, sizeof tag);
  }
  param->dwReserved = 0;
  for (int i = 0; i < 6; ++i) param->dwFrameInfo[i] = info.extra[i];
}

// The channel count is fixed at 1. 16-bit sound at 16000 Hz becomes width 16 and rate index 2.
void BuildAudioFrameParam(uint32_t sampleWidth, uint32_t sampleRate, QVNET_AUDIO_FRAME_PARAM* param) {
  std::memset(param, 0, sizeof *param);
  param->byChannels = 1;
  param->bySampleRateIndex = AudioSampleRateIndex(sampleRate);
  param->bySampleWidth = static_cast<unsigned char>(sampleWidth & 0xFF);
}

// The process-wide device code the login took from the device's system information.
static uint32_t PlayerDeviceCode() { return CDevConfig::GetPlayerDeviceCode(); }

// ---------------------------------------------------------------------------
// Port table

int32_t CKRVideoRender::AllocPort() {
  PortTable& t = Ports();
  COSAutoLock lock(t.cs);
  // The lowest free port wins, so a port just given back may go to the next render at once; the
  // callbacks' port check relies on this being expected. When every slot is taken the result is -1
  // and Open fails.
  for (int32_t i = 0; i < QVPLAY_PORT_COUNT; ++i) {
    if (t.slots[i] == 0) {
      t.slots[i] = 1;
      return i;
    }
  }
  return -1;
}

void CKRVideoRender::FreePort(int32_t port) {
  // Numbers outside the table, -1 among them, are ignored, so Close and ReleaseFailedPort can hand
  // in whatever port they hold.
  if (!IsPooledPort(port)) return;
  PortTable& t = Ports();
  COSAutoLock lock(t.cs);
  t.slots[port] = 0;
}

// Counts pooled ports only: a render opened in one of the talk port modes marks no slot.
int32_t CKRVideoRender::TakenPortCount() {
  PortTable& t = Ports();
  COSAutoLock lock(t.cs);
  int32_t n = 0;
  for (uint8_t s : t.slots) n += s != 0;
  return n;
}

// ---------------------------------------------------------------------------
// Life cycle

CKRVideoRender::CKRVideoRender(void* window)
    : m_hWnd(window),
      m_nPort(-1),
      m_bOpened(0),
      m_bStep(0),
      m_bSound(0),
      m_dwAudioWidth(0),
      m_dwAudioRate(0),
      m_pfDraw(nullptr),
      m_lDrawLogin(0),
      m_lDrawPlay(0),
      m_dwDrawUser(0),
      m_pRealPlayInfo(nullptr) {
  PortTable& t = Ports();
  COSAutoLock lock(t.cs);
  // Only the first construction may clear the slots; a later one would free ports that other
  // renders are using.
  if (!t.cleared) {
    std::memset(t.slots, 0, sizeof t.slots);
    t.cleared = true;
  }
}

// Does not stop the player or give the port back; an opened render has to go through Close first,
// since the player holds its address as the callbacks' user word.
CKRVideoRender::~CKRVideoRender() = default;

// Resetting the port to -1 also makes the callbacks ignore anything still reported for the failed
// port.
void CKRVideoRender::ReleaseFailedPort(int32_t port) {
  FreePort(port);
  m_nPort.store(-1, std::memory_order_release);
}

int32_t CKRVideoRender::Open(int32_t streamMode, int32_t portMode) {
  if (IsOpened()) return -1;
  int32_t port;
  switch (portMode) {
    case kRenderPortPooled: port = AllocPort(); break;
    case kRenderPortTalkB: port = QVPLAY_PORT_TALK_B; break;
    case kRenderPortTalkA: port = QVPLAY_PORT_TALK_A; break;
    default: return -1;
  }
  if (port < 0) return -1;
  // Published before the first player call: a callback may arrive while Open is still running and
  // would be dropped if the port did not match yet.
  m_nPort.store(port, std::memory_order_release);

  // If either call fails there is no open stream, so only the port is undone. Later failures also
  // close the stream, and once playing has started they stop it first.
  if (!player_set_stream_mode(port, streamMode != 0 ? QVPLAY_STREAM_FILE : QVPLAY_STREAM_LIVE) ||
      !player_open_stream(port, nullptr, 0, kRenderStreamBufferSize)) {
    ReleaseFailedPort(port);
    return -1;
  }
  bool ok = player_set_decode_callback(port, &CKRVideoRender::DecodeCallBack, this) &&
            player_set_audio_callback(port, &CKRVideoRender::AudioCallBack, this);
  if (ok) {
    player_set_draw_callback(port, &CKRVideoRender::DrawCallBack, this);  // a window may draw nothing
    ok = player_play(port, m_hWnd) != 0;
  }
  // Talk ports sound from the start and fail to open without it; a pooled port stays silent until
  // OpenSound.
  if (ok && portMode != kRenderPortPooled) ok = player_open_sound(port) != 0;
  if (!ok) {
    player_close_stream(port);
    ReleaseFailedPort(port);
    return -1;
  }
  if (!player_set_frame_info_callback(port, &CKRVideoRender::FrameInfoCallBack, this)) {
    player_stop(port);
    player_close_stream(port);
    ReleaseFailedPort(port);
    return -1;
  }
  m_bSound = 0;
  m_bStep = 0;
  // Set last, so that the controls refuse to work on a port that is only partly set up.
  m_bOpened.store(1, std::memory_order_release);
  return 0;
}

int32_t CKRVideoRender::Close() {
  if (!IsOpened()) return -1;
  // Has to come first: it waits for the render's lock, so a host data callback in progress on
  // another player thread ends before the record is detached, and later ones find no record.
  SetRealPlayInfo(nullptr);
  const int32_t port = GetPort();
  const bool stopped = player_stop(port) != 0;
  // When the stream is closed the player runs none of this port's callbacks any more.
  const bool closed = player_close_stream(port) != 0;
  // Given back only after the stream is closed, or another render could open the same port while
  // this one still uses it. The port is released even when stopping or closing failed; the result
  // alone tells of that.
  FreePort(port);
  m_nPort.store(-1, std::memory_order_release);
  m_bOpened.store(0, std::memory_order_release);
  return stopped && closed ? 0 : -1;
}

int32_t CKRVideoRender::InputData(const void* buffer, uint32_t length) {
  // Checks the port and not the opened flag, so data is taken as soon as Open has chosen a port.
  const int32_t port = GetPort();
  if (port == -1) return 0;
  return player_input_data(port, buffer, length);
}

// ---------------------------------------------------------------------------
// Controls

int32_t CKRVideoRender::OpenSound() {
  if (!IsOpened() || m_bSound) return 0;
  const int32_t ok = player_open_sound(GetPort());
  if (ok) m_bSound = 1;
  return ok;
}

int32_t CKRVideoRender::CloseSound() {
  if (!IsOpened() || !m_bSound) return 0;
  const int32_t ok = player_close_sound(GetPort());
  if (ok) m_bSound = 0;
  return ok;
}

int32_t CKRVideoRender::SetVolume(int32_t volume) {
  if (!IsOpened() || volume < 0 || volume > 100) return 0;
  // Scales 0 to 100 onto 0 to 65535, rounding down: 50 gives 32767. The largest product, 6553500,
  // fits in 32 bits.
  return player_set_volume(GetPort(), static_cast<uint32_t>(volume) * 65535u / 100u);
}

int32_t CKRVideoRender::Play() {
  if (!IsOpened()) return 0;
  // Read again for each start, so a code that a login stored since the last one takes effect.
  player_set_device_code(PlayerDeviceCode());
  return player_play(GetPort(), m_hWnd);
}

int32_t CKRVideoRender::Step(int32_t resume) {
  if (!IsOpened()) return 0;
  if (resume == 0) {
    const int32_t ok = player_step(GetPort());
    if (ok) m_bStep = 1;
    return ok;
  }
  // Resuming is only possible after a successful step. The mark is cleared only when playing
  // starts, so a failed resume can be tried again.
  if (!m_bStep) return 0;
  player_set_device_code(PlayerDeviceCode());
  const int32_t ok = player_play(GetPort(), m_hWnd);
  if (ok) m_bStep = 0;
  return ok;
}

int32_t CKRVideoRender::Pause(uint32_t pause) { return IsOpened() ? player_pause(GetPort(), pause) : 0; }
int32_t CKRVideoRender::Fast() { return IsOpened() ? player_fast(GetPort()) : 0; }
int32_t CKRVideoRender::Slow() { return IsOpened() ? player_slow(GetPort()) : 0; }

int64_t CKRVideoRender::GetCurrentFrame() {
  if (!IsOpened()) return -1;
  return player_get_current_frame(GetPort());
}

int32_t CKRVideoRender::SetCurrentFrame(uint32_t frame) {
  return IsOpened() ? player_set_current_frame(GetPort(), frame) : 0;
}

int32_t CKRVideoRender::CapturePicture(const char* path) {
  if (!IsOpened() || path == nullptr) return 0;
  return player_capture_picture(GetPort(), path);
}

int32_t CKRVideoRender::AdjustFluency(int32_t level) {
  const int32_t port = GetPort();
  if (level < 0 || level > 6 || port == -1) return 0;
  return player_set_fluency(port, level);
}

int32_t CKRVideoRender::ResetBuffer() {
  if (!IsOpened()) return -1;
  int32_t result = 0;
  // A refused kind does not stop the others; the result counts the failures downwards, so two
  // refusals give -2.
  for (uint32_t kind = 1; kind <= 4; ++kind)
    if (!player_reset_buffer(GetPort(), kind)) --result;
  return result;
}

int32_t CKRVideoRender::IsBufferEmpty() {
  // A closed render answers 0, meaning not empty, so a loop waiting for 1 would not end on it.
  if (!IsOpened()) return 0;
  const int32_t port = GetPort();
  return player_get_source_buffer_remain(port) == 0 && player_get_buffer_value(port, 3) == 0 ? 1 : 0;
}

uint32_t CKRVideoRender::GetBufferedSize() {
  return IsOpened() ? player_get_source_buffer_remain(GetPort()) : 0;
}

int32_t CKRVideoRender::GetOsdTime(uint32_t* year, uint32_t* month, uint32_t* day, uint32_t* hour,
                                   uint32_t* minute, uint32_t* second) {
  if (!year || !month || !day || !hour || !minute || !second || !IsOpened()) return 0;
  uint32_t t[6] = {};
  int32_t returned = 0;
  // All six values must arrive, 24 bytes in all. Otherwise the result is 0 and the caller's
  // variables are left as they were.
  if (!player_query_info(GetPort(), QVPLAY_INFO_OSD_TIME, t, static_cast<int32_t>(sizeof t), &returned) ||
      returned != static_cast<int32_t>(sizeof t))
    return 0;
  *year = t[0];
  *month = t[1];
  *day = t[2];
  *hour = t[3];
  *minute = t[4];
  *second = t[5];
  return 1;
}

int32_t CKRVideoRender::SetVideoEffect(uint8_t brightness, uint8_t contrast, uint8_t hue, uint8_t saturation) {
  if (!IsOpened()) return 0;
  // The player takes saturation before hue, the reverse of this method's parameters;
  // GetVideoEffect reads them back in the same player order.
  return player_set_color(GetPort(), 0, ColourToPlayer(brightness), ColourToPlayer(contrast),
                          ColourToPlayer(saturation), ColourToPlayer(hue));
}

int32_t CKRVideoRender::GetVideoEffect(uint8_t* brightness, uint8_t* contrast, uint8_t* hue, uint8_t* saturation) {
  if (!IsOpened() || !brightness || !contrast || !hue || !saturation) return 0;
  int32_t b = 0, c = 0, s = 0, h = 0;
  if (!player_get_color(GetPort(), 0, &b, &c, &s, &h)) return 0;
  *brightness = ColourFromPlayer(b);
  *contrast = ColourFromPlayer(c);
  *hue = ColourFromPlayer(h);
  *saturation = ColourFromPlayer(s);
  return 1;
}

int32_t CKRVideoRender::SetDrawCallBack(QVNET_DRAW_CALLBACK callback, QVNET_HANDLE login, QVNET_HANDLE playHandle,
                                        QVNET_USER user) {
  COSAutoLock lock(m_cs);
  m_pfDraw = callback;
  m_lDrawLogin = login;
  m_lDrawPlay = playHandle;
  m_dwDrawUser = user;
  return 1;
}

int32_t CKRVideoRender::SetRealPlayInfo(CRealPlayInfo* info) {
  COSAutoLock lock(m_cs);
  m_pRealPlayInfo = info;
  return 1;
}

int32_t CKRVideoRender::SetWindow(void* window) {
  // The player is given the window when playing starts, so it can only be changed while the render
  // is closed.
  if (IsOpened()) return -1;
  m_hWnd = window;
  m_bSound = 0;
  return 0;
}

int32_t CKRVideoRender::StartAudioCapture(player_capture_cb callback, int32_t bits, int32_t sampleRate,
                                          int32_t blockSize, void* user) {
  // No port is passed: capture does not depend on this render being opened, and StopAudioCapture
  // likewise names no port.
  return player_start_audio_capture(callback, bits, sampleRate, blockSize, 0, user);
}

int32_t CKRVideoRender::StopAudioCapture() { return player_stop_audio_capture(); }

// ---------------------------------------------------------------------------
// Player callbacks (player threads). Each is ignored unless it names this render's
// port: a port that was closed and given to another render may still be reported.

void QVPLAY_CALL CKRVideoRender::DecodeCallBack(int32_t port, const char* buffer, int32_t size, int32_t, int32_t,
                                                int32_t, int32_t, void* user) {
  CKRVideoRender* self = static_cast<CKRVideoRender*>(user);
  if (self == nullptr || port != self->GetPort()) return;
  self->OnPicture(buffer, size);
}

void QVPLAY_CALL CKRVideoRender::AudioCallBack(int32_t port, const char* buffer, int32_t size, int32_t, int32_t,
                                               void* user) {
  CKRVideoRender* self = static_cast<CKRVideoRender*>(user);
  if (self == nullptr || port != self->GetPort()) return;
  self->OnAudio(buffer, size);
}

void QVPLAY_CALL CKRVideoRender::FrameInfoCallBack(int32_t port, const char* frame, int32_t length,
                                                   const qvplay_frame_info* info, int32_t, void* user) {
  CKRVideoRender* self = static_cast<CKRVideoRender*>(user);
  if (self == nullptr || info == nullptr || port != self->GetPort()) return;
  self->OnFrameInfo(frame, length, *info);
}

void QVPLAY_CALL CKRVideoRender::DrawCallBack(int32_t port, void* deviceContext, void* user) {
  CKRVideoRender* self = static_cast<CKRVideoRender*>(user);
  if (self == nullptr || port != self->GetPort()) return;
  QVNET_DRAW_CALLBACK draw;
  QVNET_HANDLE login, play;
  QVNET_USER drawUser;
  {
    // The four values are copied together so that a callback never gets another registration's
    // handles. The call is made after the lock is released, so a draw already under way may still
    // reach the old callback just after SetDrawCallBack has replaced it.
    COSAutoLock lock(self->m_cs);
    draw = self->m_pfDraw;
    login = self->m_lDrawLogin;
    play = self->m_lDrawPlay;
    drawUser = self->m_dwDrawUser;
  }
  if (draw != nullptr) draw(login, play, deviceContext, drawUser);
}

// The host callbacks run under the render's lock, so that a stream being closed
// (which detaches its record first) never meets a callback using a freed record.
template <typename MakeParam>
void CKRVideoRender::DeliverData(uint32_t type, uint32_t mask, const char* buffer, int32_t size, MakeParam param) {
  if (buffer == nullptr || size < 0) return;
  COSAutoLock lock(m_cs);
  CRealPlayInfo* info = m_pRealPlayInfo;
  if (info == nullptr) return;
  const QVNET_HANDLE handle = info->GetHandle();
  // Without a handle the host could not tell which play the data belongs to, so the data is
  // dropped.
  if (handle == 0) return;
  // One copy serves both calls below, even if the first callback changes the registration.
  const CRealDataSinks sinks = info->GetSinks();
  const unsigned char* data = reinterpret_cast<const unsigned char*>(buffer);
  const uint32_t length = static_cast<uint32_t>(size);
  // The plain callback gets every data type; the extended one only the types in its mask. The
  // parameter block is built only when the extended callback is called, and for audio and frames
  // it lies on the caller's stack, so the host may use it only during the call.
  if (sinks.pfRealData != nullptr) sinks.pfRealData(handle, type, data, length, sinks.dwUser);
  if (sinks.pfRealDataEx != nullptr && (sinks.dwMask & mask) != 0)
    sinks.pfRealDataEx(handle, type, data, length, param(), sinks.dwUser);
}

void CKRVideoRender::OnPicture(const char* buffer, int32_t size) {
  DeliverData(QVNET_DATA_TYPE_PICTURE, QVNET_DATA_MASK_PICTURE, buffer, size,
              []() -> const void* { return nullptr; });
}

void CKRVideoRender::OnAudio(const char* buffer, int32_t size) {
  QVNET_AUDIO_FRAME_PARAM param;
  DeliverData(QVNET_DATA_TYPE_AUDIO, QVNET_DATA_MASK_AUDIO, buffer, size, [this, &param]() -> const void* {
    // Describes the sound by the latest audio frame information, which OnFrameInfo stored; the
    // decoded data itself arrives without it.
    BuildAudioFrameParam(GetAudioSampleWidth(), GetAudioSampleRate(), &param);
    return &param;
  });
}

void CKRVideoRender::OnFrameInfo(const char* frame, int32_t length, const qvplay_frame_info& info) {
  // Audio frames only update the stored width and rate and are not delivered here; their sound
  // reaches the host through OnAudio. Only kind 1 goes on as frame data, and other kinds are
  // dropped.
  if (info.kind == 2) {
    m_dwAudioWidth.store(info.sample_bits, std::memory_order_relaxed);
    m_dwAudioRate.store(info.sample_rate, std::memory_order_relaxed);
    return;
  }
  if (info.kind != 1) return;
  QVNET_VIDEO_FRAME_PARAM param;
  DeliverData(QVNET_DATA_TYPE_FRAME, QVNET_DATA_MASK_FRAME, frame, length, [&info, &param]() -> const void* {
    BuildVideoFrameParam(info, &param);
    return &param;
  });
}
