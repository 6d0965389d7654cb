/*
 * qvnetsdk: extended configuration and control.
 *
 * Extended configuration, device control, discovery, upgrade, serial channels,
 * file transfer and registration servers: records, callback types and exports.
 *
 * Included by qvnetsdk.h; compiles on its own, as C and as C++, after the base
 * header, which it includes itself. New records go above the exports, before the
 * first function that takes them.
 */
#ifndef QVNETSDK_CONTROL_H
#define QVNETSDK_CONTROL_H

#include "qvnetsdk/base.h"

QVNET_EXTERN_C_BEGIN

QVNET_EXTERN_C_END

#endif /* QVNETSDK_CONTROL_H */
