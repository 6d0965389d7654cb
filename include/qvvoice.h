/*
 * qvvoice: the voice codec kit the library re-exports next to its QVNET_ API.
 *
 * AMR-NB (3GPP TS 26.073, opencore-amr) and G.726 at 16 kbit/s (ITU-T G.726,
 * spandsp) encoders with the call shapes the talk path of the library uses. The
 * functions use the platform's C calling convention; the state records below are
 * the caller's memory.
 *
 * G.726 frame layout (HI_VOICE_EncodeFrame, mode 36): a 4-byte header of two 16-bit
 * little-endian words, 0x0100 and the payload length in 16-bit words, then the
 * payload: the 2-bit codes of the samples packed four to a byte, the first sample of
 * a byte in its two least significant bits (the packing of RFC 3551 for G726-16). 320
 * samples give the words 0x0100 and 40 and 80 payload bytes. The encoder keeps its
 * adaptation across frames; codes of a frame whose sample count is not a multiple of
 * 4 are completed by the next frame (the payload is then rounded down to whole bytes
 * and the length word rounded up to whole words).
 */
#ifndef QVVOICE_H
#define QVVOICE_H

#include "qvnetsdk/base.h"

QVNET_EXTERN_C_BEGIN

/* G.726 at 16 kbit/s in the frame layout above. */
#define HI_VOICE_MODE_G726_16K 36
/* Samples one HI_VOICE_EncodeFrame call accepts: 1 to this many. */
#define HI_VOICE_MAX_FRAME_SAMPLES 480

/* The encoder state: 512 bytes (on 32-bit Windows and beyond), opaque past mode. */
typedef struct _HI_VOICE_CODEC_STATE {
    uint32_t mode;        /* the mode of the last HI_VOICE_EncReset, 0 before */
    uint32_t reserved;
    union {
        unsigned char bytes[504];
        void *align_pointer;
        double align_double;
    } u;
} HI_VOICE_CODEC_STATE;

/* Resets the encoder to mode (HI_VOICE_MODE_G726_16K). 0, or -1 for a null state or
 * another mode. */
QVNET_API int HI_VOICE_EncReset(HI_VOICE_CODEC_STATE *state, int mode);
/* Codes len samples (1 to 480) into out: the 4-byte header and the payload, at most
 * 4 + 120 bytes for 480 samples. The number of bytes written, or -1 for a state
 * that was not reset, a null pointer or a count outside 1 to 480. */
QVNET_API int HI_VOICE_EncodeFrame(HI_VOICE_CODEC_STATE *state, const short *in, short *out, short len);

/* AMR-NB modes (kbit/s): 0 4.75, 1 5.15, 2 5.9, 3 6.7, 4 7.4, 5 7.95, 6 10.2, 7 12.2. */
#define AMR_MODE_MR102 6
/* Output format 0: octet-aligned storage format, one table-of-contents byte
 * (mode * 8 + 4) and then the speech bits (27 bytes in all for mode 6). */
#define AMR_FORMAT_STORAGE 0
/* Samples of one AMR-NB frame (20 ms at 8000 Hz). */
#define AMR_FRAME_SAMPLES 160
/* Bytes AMR_Encode_Frame writes at most (mode 7). */
#define AMR_MAX_FRAME_BYTES 32

/* Creates an encoder state in *state (dtx 1 enables discontinuous transmission).
 * 0, or -1 (null pointer, no memory). */
QVNET_API int AMR_Encode_Init(void **state, int dtx);
/* Codes 160 samples; the frame length in bytes, or -1 (null pointer, mode outside
 * 0 to 7, a format other than 0). */
QVNET_API int AMR_Encode_Frame(void *state, const short *speech, unsigned char *out, int mode, int format);
/* Frees *state and clears it; 0 (also for an empty state), -1 for a null pointer. */
QVNET_API int AMR_Encode_Exit(void **state);

QVNET_EXTERN_C_END

#endif /* QVVOICE_H */
