// Layout of the engine's talk and audio-upload blocks on 32-bit Windows, beyond the
// header's own static_asserts.
#include <cstddef>

#include "engine/qvdvr.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(qvdvr_talk_block, user) == 4, "talk user at 4");
static_assert(offsetof(qvdvr_talk_block, channel) == 8, "talk channel at 8");
static_assert(offsetof(qvdvr_talk_block, format) == 12, "talk format at 12");
static_assert(offsetof(qvdvr_talk_block, bits) == 16, "talk bits at 16");
static_assert(offsetof(qvdvr_talk_block, event_word0) == 24, "event object at 24");
static_assert(offsetof(qvdvr_talk_block, event_created) == 32, "event created flag at 32");
static_assert(offsetof(qvdvr_talk_block, event_manual) == 36, "event manual flag at 36");
static_assert(sizeof(qvdvr_signal) == 4, "an engine event begins with its signal function");
static_assert(offsetof(qvdvr_audio_upload_block, login) == 12, "upload login at 12");
static_assert(offsetof(qvdvr_audio_upload_block, user) == 16, "upload user at 16");
static_assert(offsetof(qvdvr_audio_upload_block, push.length) == 24, "frame length at word 6");
static_assert(offsetof(qvdvr_audio_upload_block, push.value1) == 32, "first value at word 8");
static_assert(offsetof(qvdvr_audio_upload_block, push.value2) == 36, "second value at word 9");
static_assert(sizeof(qvdvr_audio_push) == 32, "a push is words 5 to 12");
#endif
