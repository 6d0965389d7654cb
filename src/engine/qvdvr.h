/*
 * qvdvr: the protocol engine's interface.
 *
 * The engine is a separate shared library that owns every connection, channel and
 * wire format. Entry 5 of its exported table `plugin_info`, called with 0, gives the
 * engine object: a table of function pointers without object argument. The engine's
 * `login` gives device objects, `open_channel` on a device gives channel objects; both
 * begin with a pointer to their function table, and every member takes the object
 * first. The caller removes the arguments (the standard calling convention on 32-bit
 * Windows, the platform default elsewhere).
 *
 * Request blocks are filled by the caller, zeroed first, and handed to `open_channel`.
 * The engine reads the block and what it points to during `open_channel` only (it
 * copies what it needs), delivers replies and data on its own threads, and makes no
 * call of a channel's callback once that channel's `close` has returned.
 *
 * On 32-bit Windows every block has exactly the sizes and offsets given below (the
 * static_asserts at the end hold them); on other targets the same fields stand in the
 * same order, pointer fields being pointer-sized.
 */
#ifndef QVDVR_H
#define QVDVR_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define QVDVR_CALL __stdcall
#else
#define QVDVR_CALL
#endif

#if defined(_WIN32)
#if defined(QVDVR_BUILDING_ENGINE)
#define QVDVR_API __declspec(dllexport)
#else
#define QVDVR_API __declspec(dllimport)
#endif
#else
#define QVDVR_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define QVDVR_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
extern "C" {
#else
#define QVDVR_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* --------------------------------------------------------------------- */
/* Channel types (the `type` argument of open_channel / get_channel)     */
/* --------------------------------------------------------------------- */
enum qvdvr_channel_type {
  chan_media = 1,          /* live stream of one channel                   */
  chan_query = 2,          /* query request block (qvdvr_query_block)      */
  chan_playback = 3,       /* playback and download                        */
  chan_upload = 4,         /* upload to the device (config file, firmware) */
  chan_multi_preview = 5,  /* multi-picture preview                        */
  chan_alarm = 6,          /* alarm listening                              */
  chan_control = 7,        /* pan-tilt-zoom and other control commands     */
  chan_setup = 8,          /* setup request block (qvdvr_setup_block)      */
  chan_flux = 9,           /* statistics: flux and link words (query)      */
  chan_transcom = 10,      /* transparent serial channel                   */
  chan_talk = 11,          /* two-way talk                                 */
  chan_user_info = 12,     /* users and rights (qvdvr_user_info_block)     */
  chan_snapshot = 17,      /* device snapshot                              */
  chan_gps = 18,           /* GPS position reports                         */
  chan_text = 19,          /* text requests (qvdvr_text_block)             */
  chan_json = 20,          /* JSON configuration requests                  */
  chan_record_query = 21,  /* analytics record query                       */
  chan_iva_alarm = 22,     /* analytics alarm uploads                      */
  chan_audio_upload = 23,  /* audio file upload                            */
  chan_iva_debug = 24,     /* analytics debug records                      */
  chan_nvr_search = 25,    /* recorder's own network search                */
  chan_iva_download = 26,  /* analytics alarm-record download              */
  chan_front_end = 27,     /* front-end operation                          */
  chan_json_rpc = 28       /* JSON-RPC of the video-analysis configuration */
};

/* --------------------------------------------------------------------- */
/* Device attribute kinds (get_info / set_info)                          */
/* --------------------------------------------------------------------- */
/* get_info (device, kind, out) fills *out and returns nonzero when the device has
 * the attribute, 0 otherwise; the out buffer must be as large as the kind says.
 * set_info (device, kind, value) stores the attribute and returns nonzero on
 * success: for the kinds marked "record" or "text" the value is the address of the
 * data, for the others the value itself. Kinds without a name here are used by their
 * number only; their sizes follow their users. */
enum qvdvr_info_kind {
  info_ability_flags = 0,        /* u32 bit set (bit 0 reusable user field, bit 1
                                    channel-name list form, bit 3 tenth field)  */
  info_protocol_version = 1,     /* u32                                         */
  info_talk_format = 2,          /* record, 72 bytes                            */
  info_record_query_ability = 3, /* i32, -1 until known                         */
  info_xml_log_ability = 4,      /* u32                                         */
  info_multi_nic = 6,            /* u32 flag                                    */
  info_talk_mode = 7,            /* u32                                         */
  info_attr8 = 8,                /* 4 bytes                                     */
  info_alarm_in_count = 9,       /* u32                                         */
  info_talk_encode_mask = 10,    /* u32 mask of talk encodings                  */
  info_audio_detect_count = 11,  /* u32                                         */
  info_device_text = 12,         /* text, up to 256 bytes with its NUL          */
  info_attr13 = 13,              /* u32                                         */
  info_attr14 = 14,              /* record, 12 bytes                            */
  info_reverse_state = 15,       /* set: address of the serial text, or 0       */
  info_reconnect_state = 16,     /* u32: 1 when a reconnection is due           */
  info_reconnect = 17,           /* set: start a reconnection                   */
  info_online = 18,              /* u32: 1 while the main link is up            */
  info_user_rights = 19,         /* record, 80 bytes                            */
  info_login_user = 20,          /* text, 20 bytes                              */
  info_decoder_operate_cb = 21,  /* record: qvdvr_callback_pair                 */
  info_keepalive = 22,           /* set: send a keep-alive                      */
  info_decoder_playback_cb = 23, /* record: qvdvr_callback_pair                 */
  info_alarm_state_table = 24,   /* get only: out carries the table index 1..4
                                    (as an integer); the result is the address of
                                    the device's table of 33 u32 group masks    */
  info_net_card_list = 25,       /* record, 5 x 205 bytes                       */
  info_conn_info = 26,           /* record, 112 bytes (qvdvr_conn_info)         */
  info_attr27 = 27,              /* 4 bytes                                     */
  info_event6_answer = 28,       /* set: answer a device event of type 6        */
  info_attr29 = 29,              /* text, up to 256 bytes with its NUL          */
  info_serial = 30,              /* text, 48 bytes                              */
  info_alarm_cfg_ext = 31,       /* u32: 1 selects the large alarm layouts      */
  info_nat_map = 32              /* u32 flag: reached through a mapped address  */
};

/* Size of the table that info_alarm_state_table returns (u32 masks, one per group). */
#define QVDVR_ALARM_STATE_GROUPS 33

/* --------------------------------------------------------------------- */
/* Objects                                                               */
/* --------------------------------------------------------------------- */
struct qvdvr_engine;
struct qvdvr_device;
struct qvdvr_channel;

/* A device object (its address is the library's login handle). */
typedef struct qvdvr_dev {
  const struct qvdvr_device* fn;
} qvdvr_dev;

/* A channel object (its address is the library's stream, playback and download
 * handles). */
typedef struct qvdvr_chan {
  const struct qvdvr_channel* fn;
} qvdvr_chan;

/* --------------------------------------------------------------------- */
/* Callbacks the caller gives the engine (all run on engine threads)     */
/* --------------------------------------------------------------------- */

/* Session: the main link (kind 0) or a sub-link dropped or, with reconnected set,
 * came back. */
typedef void(QVDVR_CALL* qvdvr_disconnect_cb)(qvdvr_dev* device, int32_t subconn_kind,
                                              int32_t reconnected, const char* address,
                                              int32_t port, int32_t subconn_id, void* user);
/* Device event of type 0 to 6 with its data (may be null). */
typedef void(QVDVR_CALL* qvdvr_event_cb)(qvdvr_dev* device, int32_t type, const void* data,
                                         void* user);
/* Heartbeat text from the device; returns 1. */
typedef int32_t(QVDVR_CALL* qvdvr_heartbeat_cb)(qvdvr_dev* device, const char* text,
                                                void* user);
/* Registration events of a listen server (event -1 request, 1 completed). */
typedef void(QVDVR_CALL* qvdvr_register_cb)(void* listener, intptr_t reg_word, int32_t flag,
                                            const char* address, uint16_t port, int32_t event,
                                            void* reg_data, void* context);
/* Data and replies of a channel. A length of -1 ends a stream, a file or a reply.
 * The meaning of the parameter word is the channel type's. Returns what the channel
 * type asks (commonly 1 or 0 to go on, -1 to stop). */
typedef int32_t(QVDVR_CALL* qvdvr_channel_cb)(qvdvr_chan* channel, const void* data,
                                              int32_t length, intptr_t param, void* user);
/* Packets of a broadcast search or an over-the-net request; sender_port points to
 * the sender's UDP port in network byte order. Returns -1 to stop, 1 to go on. */
typedef int32_t(QVDVR_CALL* qvdvr_packet_cb)(intptr_t handle, const void* packet,
                                             int32_t length, const uint16_t* sender_port,
                                             void* user);
/* Messages of the listening alarm service. */
typedef int32_t(QVDVR_CALL* qvdvr_service_cb)(intptr_t listen_handle, intptr_t connection,
                                              const char* peer_address, uint16_t peer_port,
                                              int32_t event, const void* data, int32_t length,
                                              void* user);

/* The five-word callback set start_listen takes by value. */
typedef struct qvdvr_listen_callbacks {
  qvdvr_register_cb on_register;
  void* reserved; /* 0 */
  qvdvr_disconnect_cb on_disconnect;
  qvdvr_event_cb on_event;
  qvdvr_heartbeat_cb on_heartbeat;
} qvdvr_listen_callbacks;

/* A callback and its user word as kept on a device (info_decoder_operate_cb,
 * info_decoder_playback_cb). */
typedef struct qvdvr_callback_pair {
  void* callback;
  void* user;
} qvdvr_callback_pair;

/* The connection record of info_conn_info (112 bytes, no pointers). */
typedef struct qvdvr_conn_info {
  char address1[32];
  int32_t port1;
  char address2[32];
  int32_t port2;
  char address3[32];
  int32_t port3;
  int32_t conn_type; /* 1, 2, 3 (P2P); others alike */
} qvdvr_conn_info;

typedef void(QVDVR_CALL* qvdvr_reserved_fn)(void);

/* --------------------------------------------------------------------- */
/* The engine: members without object argument, in slot order           */
/* --------------------------------------------------------------------- */
typedef struct qvdvr_engine {
  /* 0 */ qvdvr_dev*(QVDVR_CALL* login)(const char* address, uint16_t port, const char* user_utf8,
                                       const char* password, int32_t special_capability,
                                       void* capability_param, qvdvr_disconnect_cb on_disconnect,
                                       qvdvr_event_cb on_event, qvdvr_heartbeat_cb on_heartbeat,
                                       void* user, int32_t* error, int32_t wait_ms,
                                       int32_t connect_tries, int32_t auto_reconnect,
                                       int32_t connect_ms, int32_t subconn_space_ms,
                                       int32_t buffer_size);
  /* 1 */ qvdvr_dev*(QVDVR_CALL* login_p2p)(const char* device_id, const char* user_utf8,
                                           const char* password, qvdvr_disconnect_cb on_disconnect,
                                           qvdvr_event_cb on_event, qvdvr_heartbeat_cb on_heartbeat,
                                           void* user, int32_t* error, int32_t wait_ms,
                                           int32_t connect_tries, int32_t auto_reconnect,
                                           int32_t connect_ms, int32_t subconn_space_ms,
                                           int32_t buffer_size, char* reply_text /* 1024 or null */);
  /* 2 */ void*(QVDVR_CALL* start_listen)(const char* address, uint16_t port,
                                         qvdvr_listen_callbacks callbacks, void* user,
                                         int32_t buffer_size);
  /* 3 */ int32_t(QVDVR_CALL* stop_listen)(void* listener);
  /* 4 */ int32_t(QVDVR_CALL* close_reg_connection)(void* connection, int32_t flag);
  /* 5 */ int32_t(QVDVR_CALL* response_dev_reg)(void* connection, int32_t accept);
  /* 6 */ int32_t(QVDVR_CALL* set_p2p_server)(const char* address, uint16_t port);
  /* 7 */ int32_t(QVDVR_CALL* cleanup)(void);
  /* 8 */ int32_t(QVDVR_CALL* get_p2p_dev_state)(const char* device_id, void* buffer,
                                                int32_t length);
  /* 9 */ int32_t(QVDVR_CALL* init)(void); /* 0 = refused */
  /* 10 */ int32_t(QVDVR_CALL* uninit)(void);
  /* 11 */ intptr_t(QVDVR_CALL* start_service)(const char* address, uint16_t port,
                                              qvdvr_service_cb callback, void* user);
  /* 12 */ int32_t(QVDVR_CALL* stop_service)(intptr_t listen_handle);
  /* 13 */ int32_t(QVDVR_CALL* service_tick)(intptr_t listen_handle);
  /* 14 */ intptr_t(QVDVR_CALL* start_search)(qvdvr_packet_cb callback, void* user, int32_t mode);
  /* 15 */ int32_t(QVDVR_CALL* stop_search)(intptr_t handle);
  /* 16 */ intptr_t(QVDVR_CALL* send_net_request)(const char* mac, const char* device_type,
                                                 const char* text1, const char* text2,
                                                 qvdvr_packet_cb callback, void* user);
  /* 17 */ intptr_t(QVDVR_CALL* set_config_over_net)(const char* mac, const char* device_type,
                                                    qvdvr_packet_cb callback, const void* block,
                                                    int32_t length, void* user);
  /* 18 */ intptr_t(QVDVR_CALL* get_config_over_net)(qvdvr_packet_cb callback, void* user);
  /* 19 */ intptr_t(QVDVR_CALL* connect)(const char* address, uint16_t port, int32_t timeout_ms);
  /* 20 */ int32_t(QVDVR_CALL* disconnect)(intptr_t handle);
  /* 21 */ int32_t(QVDVR_CALL* send)(intptr_t handle, const void* buffer, int32_t length);
  /* 22 */ int32_t(QVDVR_CALL* get_ip_by_ddns_id)(const char* address, uint16_t port, void* word1,
                                                void* word2, void* word3, void* word4,
                                                void* word5, int32_t timeout_ms);
} qvdvr_engine;

/* --------------------------------------------------------------------- */
/* The device: object first, in slot order                               */
/* --------------------------------------------------------------------- */
typedef struct qvdvr_device {
  /* 0 */ qvdvr_reserved_fn reserved0;
  /* 1 */ qvdvr_reserved_fn reserved1;
  /* 2 */ qvdvr_reserved_fn reserved2;
  /* 3 */ qvdvr_reserved_fn reserved3;
  /* 4 */ const char*(QVDVR_CALL* get_ip)(qvdvr_dev* device);
  /* 5 */ int32_t(QVDVR_CALL* get_port)(qvdvr_dev* device);
  /* 6 */ int32_t(QVDVR_CALL* get_device_type)(qvdvr_dev* device);
  /* 7 */ int32_t(QVDVR_CALL* logout)(qvdvr_dev* device); /* 0 = logged out */
  /* 8 */ int32_t(QVDVR_CALL* get_channel_count)(qvdvr_dev* device);
  /* 9 */ int32_t(QVDVR_CALL* get_alarm_in_count)(qvdvr_dev* device);
  /* 10 */ int32_t(QVDVR_CALL* get_alarm_out_count)(qvdvr_dev* device);
  /* 11 */ qvdvr_chan*(QVDVR_CALL* get_channel)(qvdvr_dev* device, int32_t type, int32_t sub_index);
  /* 12 */ qvdvr_chan*(QVDVR_CALL* open_channel)(qvdvr_dev* device, int32_t type, void* block);
  /* 13 */ qvdvr_reserved_fn reserved13;
  /* 14 */ intptr_t(QVDVR_CALL* get_info)(qvdvr_dev* device, int32_t kind, void* out);
  /* 15 */ int32_t(QVDVR_CALL* set_info)(qvdvr_dev* device, int32_t kind, intptr_t value);
  /* 16 */ int32_t(QVDVR_CALL* add_ref)(qvdvr_dev* device);  /* the new count */
  /* 17 */ int32_t(QVDVR_CALL* release)(qvdvr_dev* device);  /* the new count; negative fails */
} qvdvr_device;

/* --------------------------------------------------------------------- */
/* The channel: object first, in slot order                              */
/* --------------------------------------------------------------------- */
typedef struct qvdvr_channel {
  /* 0 */ qvdvr_reserved_fn reserved0;
  /* 1 */ qvdvr_dev*(QVDVR_CALL* get_device)(qvdvr_chan* channel);
  /* 2 */ int32_t(QVDVR_CALL* close)(qvdvr_chan* channel); /* nonzero = closed */
  /* 3 */ int32_t(QVDVR_CALL* pause)(qvdvr_chan* channel, int32_t flag);
  /* 4 */ int32_t(QVDVR_CALL* query)(qvdvr_chan* channel, int32_t kind, void* arg);
  /* 5 */ int32_t(QVDVR_CALL* control)(qvdvr_chan* channel, int32_t command, void* arg);
} qvdvr_channel;

/* --------------------------------------------------------------------- */
/* Request blocks                                                        */
/* --------------------------------------------------------------------- */

/* Query block (chan_query), 352 bytes. Words 20 to 339 belong to the request kinds
 * that use them: args.w[i] stands at offset 20 + 4 i, args.b[i] at 20 + i. */
typedef struct qvdvr_query_block {
  qvdvr_channel_cb callback; /* 0 */
  void* user;                /* 4: handed to the callback */
  uint32_t word8;            /* 8: used by some request kinds */
  uint32_t kind;             /* 12: request kind */
  uint32_t type;             /* 16: configuration type or subtype */
  union {
    uint32_t w[80];
    uint8_t b[320];
  } args;                    /* 20..339 */
  const void* text;          /* 340: request text or name, or 0 */
  uint32_t text_len;         /* 344 */
  uint32_t channel;          /* 348: channel or index word */
} qvdvr_query_block;

/* Setup block (chan_setup), 392 bytes. args covers 20..295, args2 304..331, args3
 * 336..391 (words and bytes of the request kinds that use them). */
typedef struct qvdvr_setup_block {
  qvdvr_channel_cb callback; /* 0 */
  void* user;                /* 4 */
  uint32_t word8;            /* 8 */
  uint32_t kind;             /* 12 */
  uint32_t type;             /* 16 */
  union {
    uint32_t w[69];
    uint8_t b[276];
  } args;                    /* 20..295 */
  const void* data;          /* 296: data to write */
  uint32_t data_len;         /* 300 */
  union {
    uint32_t w[7];
    uint8_t b[28];
  } args2;                   /* 304..331 */
  uint32_t channel;          /* 332: channel or index word */
  union {
    uint32_t w[14];
    uint8_t b[56];
  } args3;                   /* 336..391 */
} qvdvr_setup_block;

/* Text request block (chan_text), 56 bytes. */
typedef struct qvdvr_text_block {
  qvdvr_channel_cb callback; /* 0 */
  void* user;                /* 4 */
  uint32_t sequence;         /* 8: request sequence number */
  uint32_t request_id;       /* 12 */
  uint32_t sub_mode;         /* 16 */
  const void* body;          /* 20: request text (or record), or 0 */
  char* reply;               /* 24: reply buffer, or 0 */
  uint32_t reply_size;       /* 28 */
  intptr_t caller_word;      /* 32 */
  void* host_callback;       /* 36 */
  void* host_user;           /* 40 */
  void* event;               /* 44: the caller's event object */
  int32_t* result;           /* 48: result word, preset -1 */
  uint32_t* reply_len;       /* 52 */
} qvdvr_text_block;

/* The reply context the engine hands the text channel's callback as its user
 * argument: the device's status for the request first, then the block's reply buffer
 * and size and its event, reply-length and result pointers; further words follow for
 * the asynchronous requests. Valid during the callback only. */
typedef struct qvdvr_text_reply_context {
  int32_t status;          /* 0 = accepted */
  char* reply;
  uint32_t reply_size;
  void* event;
  uint32_t* reply_len;
  int32_t* result;
  void* user;              /* the block's user word */
  uint32_t request_id;
  uint32_t sequence;
  intptr_t caller_word;
  void* host_callback;
  void* host_user;
} qvdvr_text_reply_context;

/* User-information block (chan_user_info), five words. */
typedef struct qvdvr_user_info_block {
  qvdvr_channel_cb callback; /* 0 */
  void* user;                /* 4: the reply waiter, or 0 */
  uint32_t kind;             /* 8: request kind 1 to 10 */
  const void* text;          /* 12: request text, 0 for queries */
  uint32_t text_len;         /* 16 */
} qvdvr_user_info_block;

/* Length of the header in front of a user-information reply. */
#define QVDVR_USER_INFO_REPLY_HEAD 32

/* Control block (chan_control), nine words: device control (kind 4), reset (kind 3,
 * without callback) and the pan-tilt-zoom command (kind 2). The status of the
 * device's answer is the callback's parameter word. */
typedef struct qvdvr_control_block {
  qvdvr_channel_cb callback; /* 0: reply, or 0 */
  void* user;                /* 4: reply context, or 0 */
  uint32_t channel;          /* 8: the pan-tilt-zoom command's channel, else 0 */
  uint32_t kind;             /* 12 */
  uint32_t major;            /* 16: pan-tilt-zoom: the device's command code */
  uint32_t minor;            /* 20: pan-tilt-zoom: first parameter */
  uint32_t param1;           /* 24: pan-tilt-zoom: second parameter */
  uint32_t param2;           /* 28: pan-tilt-zoom: third parameter */
  intptr_t data;             /* 32: a request record's address, a plain value, or 0;
                                pan-tilt-zoom: the stop flag */
} qvdvr_control_block;

/* Transparent serial channel block (chan_transcom), 16 bytes. Relayed serial bytes
 * reach the callback; control(channel, port type, qvdvr_buffer*) writes bytes to the
 * port (nonzero when taken). */
typedef struct qvdvr_transcom_block {
  qvdvr_channel_cb callback; /* 0 */
  void* user;                /* 4 */
  uint8_t port_type;         /* 8 */
  uint8_t baud;              /* 9 */
  uint8_t data_bits;         /* 10 */
  uint8_t stop_bits;         /* 11 */
  uint8_t parity;            /* 12 */
  uint8_t reserved[3];       /* 13..15: 0 */
} qvdvr_transcom_block;

/* Values of a front-end operation (a, b, c, user). */
typedef void(QVDVR_CALL* qvdvr_value_cb)(int32_t a, int32_t b, int32_t c, void* user);

/* Front-end operation block (chan_front_end), nine words. The device's status is
 * the result callback's parameter word; while enabled it reports value triples. */
typedef struct qvdvr_front_end_block {
  qvdvr_channel_cb result_callback; /* 0 */
  void* context;                    /* 4: reply context, or 0 */
  qvdvr_value_cb data_callback;     /* 8 */
  qvdvr_dev* login;                 /* 12 */
  void* user;                       /* 16: handed to the data callback */
  uint8_t enable;                   /* 20 */
  uint8_t reserved[3];
  uint32_t param;                   /* 24 */
  int32_t minus_one;                /* 28: -1 */
  uint32_t ret_len;                 /* 32: 0 */
} qvdvr_front_end_block;
/* Upload block (chan_upload), 280 bytes, in two forms told apart by the form word:
 * 0 firmware, 1 configuration file. The callback's parameter word is the status.
 * Firmware: 0 progress (data = bytes sent, length = total), 1 accepted, 2 finished,
 * 3 failed, 4 a status code (its first data byte). Configuration file: 1 accepted or
 * 2 refused, then 0 progress (data and length as the engine counts), 3 done, 4 and
 * 5 failures. control(channel, 0, 0) starts the transfer of an accepted upload. */
typedef struct qvdvr_upload_block {
  qvdvr_channel_cb callback; /* 0 */
  void* user;                /* 4 */
  char path[256];            /* 8: local file to send, NUL-terminated */
  uint32_t kind;             /* 264: firmware: the upgrade type; configuration file: its kind */
  uint32_t size;             /* 268: file size in bytes */
  uint32_t form;             /* 272: 0 firmware, 1 configuration file */
  uint32_t reserved;         /* 276 */
} qvdvr_upload_block;

/* Configuration export request (chan_playback), 644 bytes: the playback request's
 * shape with record-file word 16, the configuration kind in the download word and 1
 * after it. The device answers with QVDVR_CONFIG_EXPORT_PACKET-byte data packets and
 * end markers (length -1, parameter: address of a u32 status; 1 accepted, 0 refused,
 * anything else the end of the export). */
#define QVDVR_CONFIG_EXPORT_WORD 16
#define QVDVR_CONFIG_EXPORT_PACKET 1076
#define QVDVR_CONFIG_EXPORT_DATA_MAX 1024
typedef struct qvdvr_config_export_block {
  qvdvr_channel_cb callback; /* 0 */
  void* user;                /* 4 */
  uint8_t sub_conn[424];     /* 8: sub-connection parameters */
  uint32_t record_file[49];  /* 432: word 0 is QVDVR_CONFIG_EXPORT_WORD, the rest 0 */
  uint32_t zero;             /* 628 */
  uint32_t kind;             /* 632: configuration kind */
  uint32_t one;              /* 636: 1 */
  uint32_t reserved;         /* 640 */
} qvdvr_config_export_block;

/* Values of a recorder's network search (chan_nvr_search): (a, b, c, user). */
typedef void(QVDVR_CALL* qvdvr_nvr_search_cb)(intptr_t a, intptr_t b, intptr_t c, void* user);

/* NVR-search request (chan_nvr_search), 28 bytes. */
typedef struct qvdvr_nvr_search_block {
  void* result_callback;        /* 0: 0 */
  void* reply_context;          /* 4: 0 */
  qvdvr_nvr_search_cb callback; /* 8: the values found */
  qvdvr_dev* device;            /* 12: the login */
  void* user;                   /* 16: handed to the callback */
  uint8_t start;                /* 20: 1 start, 0 stop */
  uint8_t pad[3];               /* 21 */
  uint32_t param;               /* 24 */
} qvdvr_nvr_search_block;

/* --------------------------------------------------------------------- */
/* Events the engine signals                                             */
/* --------------------------------------------------------------------- */
/* An event the caller hands the engine by address (the talk answer, the audio
 * upload's acknowledgement). The engine signals it by calling its first member with
 * the object itself, on an engine thread; what the object holds beyond that member
 * is the caller's. The engine writes the status word that goes with an event before
 * it signals, and never touches either once the channel's close has returned. */
typedef struct qvdvr_signal {
  void(QVDVR_CALL* signal)(struct qvdvr_signal* self);
} qvdvr_signal;

/* Talk block (chan_talk), eleven words. A talk session gives its data callback, an
 * answer event and the device format to use; the engine keeps the block's address,
 * stores the device's answer in `status` and then signals `event`, once. A broadcast
 * device gives only the user word (no callback, no format, no event): its channel
 * only takes pushes. Device audio reaches the callback in the device's format, one
 * delivery per frame; the callback's parameter word is 0.
 * control(channel, 0, qvdvr_buffer*) sends one frame of the media frame format to the
 * device: 1 when the engine took (copied) the bytes, 0 when not. */
typedef struct qvdvr_talk_block {
  qvdvr_channel_cb callback; /* 0: device audio, or 0 */
  void* user;                /* 4 */
  uint32_t channel;          /* 8: the channel number (0 = the device's talk) */
  uint32_t format;           /* 12: format code of the device's talk format */
  uint32_t bits;             /* 16: bits per sample */
  uint32_t sample_rate;      /* 20: Hz */
  void* event_word0;         /* 24: first word of the caller's event object (0) */
  qvdvr_signal* event;       /* 28: the answer event, or 0 */
  uint32_t event_created;    /* 32: 1 when the event exists */
  uint32_t event_manual;     /* 36: 1 for a manual-reset event */
  int32_t status;            /* 40: the device's answer (1 = talk accepted) */
} qvdvr_talk_block;

/* The {buffer, length} pair of a push (control command 0). */
typedef struct qvdvr_buffer {
  const void* data;
  int32_t length;
} qvdvr_buffer;

/* Status callback of an audio upload: event 2 ends the upload on the device's side
 * (first is the upload's device object). */
typedef void(QVDVR_CALL* qvdvr_upload_status_cb)(void* first, const void* data, int32_t length,
                                                 int32_t event, void* user);

/* One push of an audio upload: control(channel, 0, &block.push). The engine copies
 * the frame, answers by writing *status and then signalling `ack` (both may be left
 * out by a device that does not acknowledge), and reads nothing of the push after
 * control returned. */
typedef struct qvdvr_audio_push {
  const void* frame;     /* 20 (word 5): one media frame of the audio */
  int32_t length;        /* 24 (word 6) */
  int32_t samples;       /* 28 (word 7): sample count of the whole file */
  uint32_t value1;       /* 32 (word 8): first task value, passed on */
  uint32_t value2;       /* 36 (word 9): second task value, passed on */
  uint32_t state;        /* 40 (word 10): 1 first block, 0 later blocks, 2 last block */
  qvdvr_signal* ack;     /* 44 (word 11): acknowledgement event of this push */
  int32_t* status;       /* 48 (word 12): the device's answer (1 = end the upload) */
} qvdvr_audio_push;

/* Audio upload block (chan_audio_upload), thirteen words; open_channel gets its
 * address. */
typedef struct qvdvr_audio_upload_block {
  uint32_t reserved[2];              /* 0, 4: 0 */
  qvdvr_upload_status_cb on_status;  /* 8 */
  qvdvr_dev* login;                  /* 12 */
  void* user;                        /* 16: handed to on_status */
  qvdvr_audio_push push;             /* 20..51 */
} qvdvr_audio_upload_block;

/* Analytics alarm block (chan_iva_alarm), five words. The device uploads on this
 * channel its analytics alarms, one packet per picture (the alarm's header followed
 * by the picture's bytes; the index is the picture's index, the kind the picture's
 * kind), and its alarm video clips (kind 2, the index is the stream 0..3; pieces of
 * media frames of any size, a clip ended by null data with length -1). The first
 * argument is the login (the device object), the second a word of the engine's. */
typedef int32_t(QVDVR_CALL* qvdvr_iva_alarm_cb)(qvdvr_dev* device, intptr_t reserved, const void* data,
                                                int32_t length, int32_t index, int32_t kind, void* user);
#define QVDVR_IVA_ALARM_KIND_VIDEO 2
typedef struct qvdvr_iva_alarm_block {
  uint32_t reserved[2];         /* 0, 4: 0 */
  qvdvr_iva_alarm_cb callback;  /* 8 */
  qvdvr_dev* login;             /* 12: the login handle */
  void* user;                   /* 16: handed to the callback */
} qvdvr_iva_alarm_block;

/* --------------------------------------------------------------------- */
/* The exported table                                                    */
/* --------------------------------------------------------------------- */
typedef void*(QVDVR_CALL* qvdvr_plugin_fn)(intptr_t arg);

#define QVDVR_PLUGIN_ENTRY_COUNT 8
#define QVDVR_PLUGIN_ENTRY_ENGINE 5 /* called with 0: the qvdvr_engine, or null */

QVDVR_API extern const qvdvr_plugin_fn plugin_info[QVDVR_PLUGIN_ENTRY_COUNT];

#ifdef __cplusplus
} /* extern "C" */
#endif

/* --------------------------------------------------------------------- */
/* Layout                                                                */
/* --------------------------------------------------------------------- */
QVDVR_STATIC_ASSERT(sizeof(qvdvr_conn_info) == 112, "connection record is 112 bytes");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_conn_info, conn_type) == 108, "connection type at 108");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_engine) == 23 * sizeof(void*), "engine table has 23 slots");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_device) == 18 * sizeof(void*), "device table has 18 slots");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_channel) == 6 * sizeof(void*), "channel table has 6 slots");

#if defined(_WIN32) && !defined(_WIN64)
QVDVR_STATIC_ASSERT(sizeof(qvdvr_query_block) == 352, "query block is 352 bytes");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_query_block, user) == 4, "query user at 4");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_query_block, word8) == 8, "query word at 8");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_query_block, kind) == 12, "query kind at 12");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_query_block, type) == 16, "query type at 16");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_query_block, args) == 20, "query args at 20");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_query_block, text) == 340, "query text at 340");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_query_block, text_len) == 344, "query text length at 344");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_query_block, channel) == 348, "query channel at 348");

QVDVR_STATIC_ASSERT(sizeof(qvdvr_setup_block) == 392, "setup block is 392 bytes");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_setup_block, kind) == 12, "setup kind at 12");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_setup_block, type) == 16, "setup type at 16");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_setup_block, args) == 20, "setup args at 20");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_setup_block, data) == 296, "setup data at 296");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_setup_block, data_len) == 300, "setup length at 300");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_setup_block, args2) == 304, "setup args2 at 304");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_setup_block, channel) == 332, "setup channel at 332");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_setup_block, args3) == 336, "setup args3 at 336");

QVDVR_STATIC_ASSERT(sizeof(qvdvr_text_block) == 56, "text block is 56 bytes");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_text_block, body) == 20, "text body at 20");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_text_block, reply_size) == 28, "text reply size at 28");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_text_block, host_callback) == 36, "text host callback at 36");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_text_block, event) == 44, "text event at 44");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_text_block, result) == 48, "text result at 48");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_text_block, reply_len) == 52, "text reply length at 52");

QVDVR_STATIC_ASSERT(sizeof(qvdvr_config_export_block) == 644, "export block is 644 bytes");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_config_export_block, record_file) == 432, "record file at 432");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_config_export_block, kind) == 632, "export kind at 632");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_config_export_block, one) == 636, "export one at 636");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_nvr_search_block) == 28, "NVR search block is 28 bytes");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_nvr_search_block, start) == 20, "NVR start flag at 20");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_nvr_search_block, param) == 24, "NVR parameter at 24");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_user_info_block) == 20, "user block is five words");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_user_info_block, text_len) == 16, "user text length at 16");

QVDVR_STATIC_ASSERT(sizeof(qvdvr_listen_callbacks) == 20, "listen callbacks are five words");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_engine) == 23 * 4, "engine table has 23 slots");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_device) == 18 * 4, "device table has 18 slots");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_channel) == 6 * 4, "channel table has 6 slots");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_device, open_channel) == 12 * 4, "open_channel is slot 12");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_device, release) == 17 * 4, "release is slot 17");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_engine, get_ip_by_ddns_id) == 22 * 4, "ddns is slot 22");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_channel, control) == 5 * 4, "control is slot 5");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_talk_block) == 44, "talk block is eleven words");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_talk_block, sample_rate) == 20, "talk rate at 20");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_talk_block, event) == 28, "talk event handle at 28");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_talk_block, status) == 40, "talk status at 40");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_buffer) == 8, "push pair is two words");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_audio_upload_block) == 52, "upload block is thirteen words");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_audio_upload_block, on_status) == 8, "upload callback at 8");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_audio_upload_block, push) == 20, "upload push at word 5");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_audio_upload_block, push.samples) == 28, "samples at word 7");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_audio_upload_block, push.state) == 40, "block state at word 10");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_audio_upload_block, push.ack) == 44, "ack event at word 11");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_audio_upload_block, push.status) == 48, "status at word 12");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_control_block) == 36, "control block is nine words");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_control_block, kind) == 12, "control kind at 12");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_control_block, data) == 32, "control data at 32");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_transcom_block) == 16, "serial block is 16 bytes");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_transcom_block, parity) == 12, "parity at 12");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_upload_block) == 280, "upload block is 280 bytes");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_upload_block, kind) == 264, "upload kind at 264");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_upload_block, size) == 268, "file size at 268");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_upload_block, form) == 272, "form word at 272");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_front_end_block) == 36, "front-end block is nine words");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_front_end_block, param) == 24, "front-end parameter at 24");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_front_end_block, ret_len) == 32, "front-end length at 32");
QVDVR_STATIC_ASSERT(sizeof(qvdvr_iva_alarm_block) == 20, "analytics alarm block is five words");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_iva_alarm_block, callback) == 8, "analytics alarm callback at 8");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_iva_alarm_block, login) == 12, "analytics alarm login at 12");
QVDVR_STATIC_ASSERT(offsetof(qvdvr_iva_alarm_block, user) == 16, "analytics alarm user at 16");
#endif

#endif /* QVDVR_H */
