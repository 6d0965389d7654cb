// Layout of the engine's request blocks and tables on 32-bit Windows. The header's
// own static_asserts hold the sizes and offsets the library and the engine agree on;
// the ones here pin the remaining fields of the blocks.
#include <cstddef>

#include "engine/qvdvr.h"
#include "engine/qvplay.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(void*) == 4, "32-bit target");
static_assert(offsetof(qvdvr_query_block, callback) == 0, "query callback at 0");
static_assert(offsetof(qvdvr_query_block, args) + 4 * 79 == 336, "query word 336 is args.w[79]");
static_assert(offsetof(qvdvr_query_block, args) + 315 == 335, "query byte 335 is args.b[315]");
static_assert(offsetof(qvdvr_setup_block, user) == 4, "setup user at 4");
static_assert(offsetof(qvdvr_setup_block, word8) == 8, "setup word at 8");
static_assert(offsetof(qvdvr_setup_block, args) + 4 * 64 == 276, "setup word 276 is args.w[64]");
static_assert(offsetof(qvdvr_setup_block, args2) + 4 * 5 == 324, "setup word 324 is args2.w[5]");
static_assert(offsetof(qvdvr_setup_block, args3) + 36 == 372, "setup byte 372 is args3.b[36]");
static_assert(offsetof(qvdvr_text_block, sequence) == 8, "text sequence at 8");
static_assert(offsetof(qvdvr_text_block, request_id) == 12, "text id at 12");
static_assert(offsetof(qvdvr_text_block, sub_mode) == 16, "text sub-mode at 16");
static_assert(offsetof(qvdvr_text_block, reply) == 24, "text reply at 24");
static_assert(offsetof(qvdvr_text_block, caller_word) == 32, "text caller word at 32");
static_assert(offsetof(qvdvr_text_block, host_user) == 40, "text host user at 40");
static_assert(offsetof(qvdvr_user_info_block, user) == 4, "user block waiter at 4");
static_assert(offsetof(qvdvr_user_info_block, kind) == 8, "user block kind at 8");
static_assert(offsetof(qvdvr_user_info_block, text) == 12, "user block text at 12");
static_assert(sizeof(qvdvr_callback_pair) == 8, "callback pair is two words");
static_assert(offsetof(qvdvr_engine, init) == 9 * 4, "init is slot 9");
static_assert(offsetof(qvdvr_engine, service_tick) == 13 * 4, "service_tick is slot 13");
static_assert(offsetof(qvdvr_device, get_ip) == 4 * 4, "get_ip is slot 4");
static_assert(offsetof(qvdvr_device, get_info) == 14 * 4, "get_info is slot 14");
static_assert(offsetof(qvdvr_device, add_ref) == 16 * 4, "add_ref is slot 16");
static_assert(offsetof(qvdvr_channel, get_device) == 1 * 4, "get_device is slot 1");
static_assert(offsetof(qvdvr_channel, close) == 2 * 4, "close is slot 2");
#endif

static_assert(sizeof(qvplay_frame_info) == 16 * 4, "frame information is 16 words");
static_assert(offsetof(qvplay_frame_info, extra) == 7 * 4, "copied words start at word 7");
static_assert(offsetof(qvplay_frame_info, sample_rate) == 15 * 4, "sample rate is word 15");
