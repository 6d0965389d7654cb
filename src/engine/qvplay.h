/*
 * qvplaysdk: the player library's interface.
 *
 * The player decodes stream data fed to a port and renders it into a host window;
 * it also drives local playback (pause, speed, step), keeps per-port sound and
 * picture settings, takes snapshots into files and captures audio from the local
 * microphone. On Windows the library imports these functions by ordinal (the number
 * beside each name); on this platform it links them by name.
 *
 * Every function uses the standard calling convention of the platform's API and
 * returns nonzero for success unless it says otherwise.
 */
#ifndef QVPLAY_H
#define QVPLAY_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define QVPLAY_CALL __stdcall
#else
#define QVPLAY_CALL
#endif

#if defined(_WIN32)
#if defined(QVPLAY_BUILDING_PLAYER)
#define QVPLAY_API __declspec(dllexport)
#else
#define QVPLAY_API __declspec(dllimport)
#endif
#else
#define QVPLAY_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Ordinals of the player's exports. */
enum qvplay_ordinal {
  QVPLAY_ORD_PLAY = 5,
  QVPLAY_ORD_STOP = 6,
  QVPLAY_ORD_PAUSE = 7,
  QVPLAY_ORD_FAST = 8,
  QVPLAY_ORD_SLOW = 9,
  QVPLAY_ORD_STEP = 10,
  QVPLAY_ORD_SET_VOLUME = 14,
  QVPLAY_ORD_OPEN_STREAM = 17,
  QVPLAY_ORD_INPUT_DATA = 18,
  QVPLAY_ORD_CLOSE_STREAM = 19,
  QVPLAY_ORD_SET_DECODE_CALLBACK = 27,
  QVPLAY_ORD_GET_CURRENT_FRAME = 30,
  QVPLAY_ORD_SET_STREAM_MODE = 34,
  QVPLAY_ORD_OPEN_SOUND = 42,
  QVPLAY_ORD_CLOSE_SOUND = 43,
  QVPLAY_ORD_GET_SOURCE_BUFFER_REMAIN = 49,
  QVPLAY_ORD_SET_DRAW_CALLBACK = 79,
  QVPLAY_ORD_RESET_BUFFER = 82,
  QVPLAY_ORD_GET_BUFFER_VALUE = 83,
  QVPLAY_ORD_SET_AUDIO_CALLBACK = 86,
  QVPLAY_ORD_SET_COLOR = 88,
  QVPLAY_ORD_GET_COLOR = 89,
  QVPLAY_ORD_CAPTURE_PICTURE = 94,
  QVPLAY_ORD_SET_FLUENCY = 98,
  QVPLAY_ORD_SET_CURRENT_FRAME = 99,
  QVPLAY_ORD_SET_FRAME_INFO_CALLBACK = 100,
  QVPLAY_ORD_QUERY_INFO = 101,
  QVPLAY_ORD_START_AUDIO_CAPTURE = 102,
  QVPLAY_ORD_STOP_AUDIO_CAPTURE = 103,
  QVPLAY_ORD_SET_DEVICE_CODE = 111
};

/* Ports: 0 to 63 pooled, 99 and 100 reserved for talk. */
#define QVPLAY_PORT_COUNT 64
#define QVPLAY_PORT_TALK_A 99
#define QVPLAY_PORT_TALK_B 100

/* Stream modes of player_set_stream_mode. */
#define QVPLAY_STREAM_LIVE 0
#define QVPLAY_STREAM_FILE 1

/* Frame information record handed to the frame-information callback. */
typedef struct qvplay_frame_info {
  uint32_t kind;        /* 0: 1 video, 2 audio */
  uint32_t frame_type;  /* 1 */
  uint32_t encode_type; /* 2 */
  uint32_t word3;
  uint32_t width;       /* 4 */
  uint32_t height;      /* 5 */
  uint32_t word6;
  uint32_t extra[6];    /* 7..12: handed on to the host */
  uint32_t word13;
  uint32_t sample_bits; /* 14 (audio) */
  uint32_t sample_rate; /* 15 (audio) */
} qvplay_frame_info;

/* Kinds of player_query_info. */
#define QVPLAY_INFO_OSD_TIME 1 /* six u32: year, month, day, hour, minute, second */

/* Callbacks (run on the player's threads; the last argument is the caller's user). */
typedef void(QVPLAY_CALL* player_decode_cb)(int32_t port, const char* buffer, int32_t size,
                                            int32_t width, int32_t height, int32_t stamp,
                                            int32_t type, void* user);
typedef void(QVPLAY_CALL* player_audio_cb)(int32_t port, const char* buffer, int32_t size,
                                           int32_t stamp, int32_t type, void* user);
typedef void(QVPLAY_CALL* player_frame_info_cb)(int32_t port, const char* frame, int32_t length,
                                                const qvplay_frame_info* info, int32_t reserved,
                                                void* user);
typedef void(QVPLAY_CALL* player_draw_cb)(int32_t port, void* device_context, void* user);
/* Captured PCM block of the length asked at start. */
typedef void(QVPLAY_CALL* player_capture_cb)(const char* pcm, int32_t length, void* user);

/* 34 */ QVPLAY_API int32_t QVPLAY_CALL player_set_stream_mode(int32_t port, int32_t mode);
/* 17 */ QVPLAY_API int32_t QVPLAY_CALL player_open_stream(int32_t port, const void* head,
                                                          uint32_t head_size, uint32_t buffer_size);
/* 19 */ QVPLAY_API int32_t QVPLAY_CALL player_close_stream(int32_t port);
/* 27 */ QVPLAY_API int32_t QVPLAY_CALL player_set_decode_callback(int32_t port, player_decode_cb cb,
                                                                  void* user);
/* 86 */ QVPLAY_API int32_t QVPLAY_CALL player_set_audio_callback(int32_t port, player_audio_cb cb,
                                                                 void* user);
/* 79 */ QVPLAY_API int32_t QVPLAY_CALL player_set_draw_callback(int32_t port, player_draw_cb cb,
                                                                void* user);
/* 100 */ QVPLAY_API int32_t QVPLAY_CALL player_set_frame_info_callback(int32_t port,
                                                                      player_frame_info_cb cb,
                                                                      void* user);
/* 5 */ QVPLAY_API int32_t QVPLAY_CALL player_play(int32_t port, void* window);
/* 6 */ QVPLAY_API int32_t QVPLAY_CALL player_stop(int32_t port);
/* 42 */ QVPLAY_API int32_t QVPLAY_CALL player_open_sound(int32_t port);
/* 43 */ QVPLAY_API int32_t QVPLAY_CALL player_close_sound(int32_t port);
/* 18: nonzero = accepted, 0 = refused (input buffer full, or no stream) */
QVPLAY_API int32_t QVPLAY_CALL player_input_data(int32_t port, const void* buffer, uint32_t length);
/* 14: volume 0 to 65535 */
QVPLAY_API int32_t QVPLAY_CALL player_set_volume(int32_t port, uint32_t volume);
/* 7 */ QVPLAY_API int32_t QVPLAY_CALL player_pause(int32_t port, uint32_t pause);
/* 8 */ QVPLAY_API int32_t QVPLAY_CALL player_fast(int32_t port);
/* 9 */ QVPLAY_API int32_t QVPLAY_CALL player_slow(int32_t port);
/* 10 */ QVPLAY_API int32_t QVPLAY_CALL player_step(int32_t port);
/* 30: the frame number on screen */
QVPLAY_API uint32_t QVPLAY_CALL player_get_current_frame(int32_t port);
/* 99 */ QVPLAY_API int32_t QVPLAY_CALL player_set_current_frame(int32_t port, uint32_t frame);
/* 49: bytes still waiting in the input buffer */
QVPLAY_API uint32_t QVPLAY_CALL player_get_source_buffer_remain(int32_t port);
/* 83: kind 3 = frames still buffered after decoding */
QVPLAY_API uint32_t QVPLAY_CALL player_get_buffer_value(int32_t port, uint32_t kind);
/* 82: buffer kind 1 to 4 */
QVPLAY_API int32_t QVPLAY_CALL player_reset_buffer(int32_t port, uint32_t kind);
/* 88 */ QVPLAY_API int32_t QVPLAY_CALL player_set_color(int32_t port, uint32_t region,
                                                        int32_t brightness, int32_t contrast,
                                                        int32_t saturation, int32_t hue);
/* 89 */ QVPLAY_API int32_t QVPLAY_CALL player_get_color(int32_t port, uint32_t region,
                                                        int32_t* brightness, int32_t* contrast,
                                                        int32_t* saturation, int32_t* hue);
/* 94 */ QVPLAY_API int32_t QVPLAY_CALL player_capture_picture(int32_t port, const char* path);
/* 98: level 0 to 6 */
QVPLAY_API int32_t QVPLAY_CALL player_set_fluency(int32_t port, int32_t level);
/* 101 */ QVPLAY_API int32_t QVPLAY_CALL player_query_info(int32_t port, int32_t kind, void* buffer,
                                                          int32_t size, int32_t* returned);
/* 102: no port; PCM blocks of block_size bytes go to cb from the capture thread */
QVPLAY_API int32_t QVPLAY_CALL player_start_audio_capture(player_capture_cb cb, int32_t bits,
                                                          int32_t sample_rate, int32_t block_size,
                                                          int32_t reserved, void* user);
/* 103 */ QVPLAY_API int32_t QVPLAY_CALL player_stop_audio_capture(void);
/* 111: no port */
QVPLAY_API int32_t QVPLAY_CALL player_set_device_code(uint32_t code);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVPLAY_H */
