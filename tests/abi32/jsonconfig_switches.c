/* Layout of the device-switch and channel-state records of the JSON configuration
 * (no pointer-sized field: the same on every target). Compiled by
 * scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_DEV_ENABLE_INFO) == 832, "QVNET_DEV_ENABLE_INFO is 832 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ENABLE_INFO, nSize) == 0, "nSize at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ENABLE_INFO, szDevType) == 4, "szDevType at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ENABLE_INFO, szEn) == 36, "szEn at 36");
QVNET_STATIC_ASSERT(sizeof(((QVNET_DEV_ENABLE_INFO *)0)->szEn) == 512, "szEn is 64 x 8 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ENABLE_INFO, dwEnMask) == 548, "dwEnMask at 548");
QVNET_STATIC_ASSERT(offsetof(QVNET_DEV_ENABLE_INFO, reserved) == 804, "remainder at 804");

QVNET_STATIC_ASSERT(sizeof(QVNET_CHANNEL_RECORD_STATE) == 12, "QVNET_CHANNEL_RECORD_STATE is 12 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_RECORD_STATE, nSize) == 0, "nSize at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_RECORD_STATE, nChannelNum) == 4, "nChannelNum at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_RECORD_STATE, dwRecordStateMask) == 8, "dwRecordStateMask at 8");

QVNET_STATIC_ASSERT(sizeof(QVNET_STREAM_STATE_ITEM) == 520, "QVNET_STREAM_STATE_ITEM is 520 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_STREAM_STATE_ITEM, nStreamState) == 0, "nStreamState at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_STREAM_STATE_ITEM, bModify) == 4, "bModify at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_STREAM_STATE_ITEM, reserved) == 8, "remainder at 8");

QVNET_STATIC_ASSERT(sizeof(QVNET_CHANNEL_STREAM_STATE) == 8 + 520 * QVNET_JSON_MAX_CHANNEL_NUM,
                    "QVNET_CHANNEL_STREAM_STATE is 8 + 520 bytes per channel");
QVNET_STATIC_ASSERT(sizeof(QVNET_CHANNEL_STREAM_STATE) == 16648, "32 channels: 16648 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_STREAM_STATE, nSize) == 0, "nSize at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_STREAM_STATE, nChannelNum) == 4, "nChannelNum at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_STREAM_STATE, stream) == 8, "entries from 8");

QVNET_STATIC_ASSERT(sizeof(QVNET_TALK_ENCODE_ITEM) == 76, "QVNET_TALK_ENCODE_ITEM is 76 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_TALK_ENCODE_ITEM, encodeType) == 0, "encodeType at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_TALK_ENCODE_ITEM, nAudioBit) == 4, "nAudioBit at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_TALK_ENCODE_ITEM, dwSampleRate) == 8, "dwSampleRate at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_TALK_ENCODE_ITEM, reserved) == 12, "remainder at 12");

QVNET_STATIC_ASSERT(sizeof(QVNET_CHANNEL_TALK_LIST) == 4868, "QVNET_CHANNEL_TALK_LIST is 4868 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_TALK_LIST, nSupportNum) == 0, "nSupportNum at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_CHANNEL_TALK_LIST, type) == 4, "entries from 4");

QVNET_STATIC_ASSERT(sizeof(QVNET_ALGORITHM_CONFIG) == 40, "QVNET_ALGORITHM_CONFIG is 40 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nVoteRadius) == 0, "nVoteRadius at 0");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nWidth) == 4, "nWidth at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nObjHeight) == 8, "nObjHeight at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nPix) == 12, "nPix at 12");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nForegroundTh) == 16, "nForegroundTh at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nVoteThrd) == 20, "nVoteThrd at 20");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nLearningRate) == 24, "nLearningRate at 24");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nAreaThrd) == 28, "nAreaThrd at 28");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nWaitThrd) == 32, "nWaitThrd at 32");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALGORITHM_CONFIG, nDistThrd) == 36, "nDistThrd at 36");
