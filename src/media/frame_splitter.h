// The frame splitter: cuts a byte stream of media frames ("QVAV" header ... "qvav"
// tail) into whole frames. A producer appends chunks of any size; the consumer asks
// for the next complete frame and gets a description that points into the context's
// own frame buffer. One thread at a time per context.
#pragma once

#include <cstdint>

#include "qvnetsdk.h"

// Status codes of the splitter functions.
constexpr unsigned int kFrameSplitterOk = 0;
constexpr unsigned int kFrameSplitterNoContext = 0x80000000u;     // allocating the context failed
constexpr unsigned int kFrameSplitterNoFrameBuffer = 0x80000001u; // allocating the frame buffer failed
constexpr unsigned int kFrameSplitterNoRing = 0x80000002u;        // allocating the ring failed
constexpr unsigned int kFrameSplitterNoFrame = 0xA0000001u;       // < 48 bytes or no magic buffered
constexpr unsigned int kFrameSplitterIncomplete = 0xA0000002u;    // a frame has begun, not complete
constexpr unsigned int kFrameSplitterNullHandle = 0xF0000001u;
constexpr unsigned int kFrameSplitterNullData = 0xF0000002u;
constexpr unsigned int kFrameSplitterNullInfo = 0xF0000003u;
constexpr unsigned int kFrameSplitterTooLong = 0xF0000004u;       // a chunk longer than the ring

// Sizes of the context's buffers.
constexpr uint32_t kFrameSplitterRingSize = 1u << 20;            // 1 MiB, a power of two
constexpr uint32_t kFrameSplitterFrameBufferSize = 1920u * 1080u * 2u;
constexpr uint32_t kFrameSplitterMinFrame = 48;                  // smallest frame considered

// Creates a context; 0 with *handle set, or a creation code (nothing left allocated).
unsigned int CreateFrameSplitter(void** handle);
// Frees a context; 0xF0000001 for null, else 0.
unsigned int DestroyFrameSplitter(void* handle);
// Appends a chunk. When it does not fit the free room, everything buffered is dropped
// first. A chunk longer than the ring is refused with 0xF0000004 and changes nothing.
unsigned int FrameSplitterInput(void* handle, const void* data, uint32_t length);
// Offset from the read position of the first complete match of the pattern within the
// buffered bytes; -1 when none, or fewer bytes than the pattern are buffered.
int FrameSplitterFind(void* handle, const void* pattern, uint32_t length);
// Copies min(length, buffered) bytes from the read position without consuming them.
uint32_t FrameSplitterPeek(void* handle, void* out, uint32_t length);
// Consumes min(length, buffered) bytes; returns the number consumed.
uint32_t FrameSplitterSkip(void* handle, uint32_t length);
// Drops everything buffered and puts the ring back at its start (a new stream).
// 0xF0000001 for null, else 0.
unsigned int FrameSplitterReset(void* handle);
// Bytes buffered (0 for a null handle).
uint32_t FrameSplitterBuffered(void* handle);
// Takes the next complete frame: 0 with *info filled, or a status code.
unsigned int FrameSplitterGetFrame(void* handle, QVNET_FRAME_INFO* info);
