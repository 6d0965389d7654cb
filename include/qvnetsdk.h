/*
 * qvnetsdk: client library for networked video-surveillance devices.
 *
 * The public interface: a flat C API. Every export uses QVNET_CALL (the standard
 * calling convention on 32-bit Windows, the platform default elsewhere), returns a
 * success value (TRUE, a handle, a count) or 0, and on failure records one error code
 * for the calling thread that QVNET_GetLastError returns.
 *
 * Handles and callback user words are pointer-sized: exactly 32 bits on a 32-bit
 * target, so the fixed records keep their sizes and offsets there.
 *
 * This is the one header a host includes. The declarations live in one header per
 * family under qvnetsdk/: base.h (types, error codes, start-up and callbacks), then
 * sessions, device configuration, media, alarms, extended configuration and
 * control, JSON configuration. A family header holds its records, callback types
 * and exports together, records before the functions that take them.
 */
#ifndef QVNETSDK_H
#define QVNETSDK_H

#include "qvnetsdk/base.h"
#include "qvnetsdk/sessions.h"
#include "qvnetsdk/config.h"
#include "qvnetsdk/media.h"
#include "qvnetsdk/alarm.h"
#include "qvnetsdk/control.h"
#include "qvnetsdk/json.h"

#endif /* QVNETSDK_H */
