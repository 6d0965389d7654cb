/*
 * qvnetsdk: client library for networked video-surveillance devices.
 *
 * The public interface: a flat C API. Every export uses QVNET_CALL (the standard
 * calling convention on 32-bit Windows, the platform default elsewhere), returns a
 * success value (TRUE, a handle, a count) or 0, and on failure records one error code
 * for the calling thread that QVNET_GetLastError returns.
 *
 * Handles and callback user words are pointer-sized: exactly 32 bits on a 32-bit
 * target, so the fixed records below keep their sizes and offsets there.
 *
 * Sections are kept by subsystem; each adds its records, callbacks and exports in
 * its own section.
 */
#ifndef QVNETSDK_H
#define QVNETSDK_H

#include <stddef.h>
#include <stdint.h>

/* ===================================================================== */
/* Basic types and macros                                                */
/* ===================================================================== */

#if defined(_WIN32) && !defined(_WIN64)
#define QVNET_CALL __stdcall
#else
#define QVNET_CALL
#endif

#if defined(_WIN32)
#if defined(QVNET_BUILDING_LIBRARY)
#define QVNET_API __declspec(dllexport)
#else
#define QVNET_API __declspec(dllimport)
#endif
#else
#define QVNET_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define QVNET_EXTERN_C_BEGIN extern "C" {
#define QVNET_EXTERN_C_END }
#else
#define QVNET_EXTERN_C_BEGIN
#define QVNET_EXTERN_C_END
#endif

/* TRUE / FALSE results of the exports (the same word as the Windows BOOL). */
typedef int QVNET_BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* Handles (login, stream, playback, download, find, talk, task) and callback user
 * words. On 32-bit Windows they are the 32-bit `long` of that platform's API. */
#if defined(_WIN32) && !defined(_WIN64)
typedef long QVNET_HANDLE;
typedef unsigned long QVNET_USER;
#else
typedef intptr_t QVNET_HANDLE;
typedef uintptr_t QVNET_USER;
#endif

/* Compile-time checks of record layouts (C11 / C++11). */
#ifdef __cplusplus
#define QVNET_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define QVNET_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* ===================================================================== */
/* Error codes                                                           */
/* ===================================================================== */

/* ===================================================================== */
/* Date and time                                                         */
/* ===================================================================== */

/* ===================================================================== */
/* Core: sessions, callbacks and network settings                        */
/* ===================================================================== */

/* ===================================================================== */
/* Device configuration records                                          */
/* ===================================================================== */

/* ===================================================================== */
/* Media: frames, live view, playback, talk                              */
/* ===================================================================== */

/* ===================================================================== */
/* JSON configuration records                                            */
/* ===================================================================== */

/* ===================================================================== */
/* Exported functions                                                    */
/* ===================================================================== */

QVNET_EXTERN_C_BEGIN

/* ---- Start-up, last error and callbacks ---- */

/* ---- Sessions ---- */

/* ---- Device configuration ---- */

/* ---- Media ---- */

/* ---- JSON configuration ---- */

QVNET_EXTERN_C_END

#endif /* QVNETSDK_H */
