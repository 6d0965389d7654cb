/*
 * qvnetsdk: alarms and analytics events.
 *
 * Alarm listening, the alarm listen service, GPS, analytics alarm subscriptions,
 * snapshots and alarm-record download: records, callback types and exports.
 *
 * Included by qvnetsdk.h; compiles on its own, as C and as C++, after the base
 * header, which it includes itself. New records go above the exports, before the
 * first function that takes them.
 */
#ifndef QVNETSDK_ALARM_H
#define QVNETSDK_ALARM_H

#include "qvnetsdk/base.h"

QVNET_EXTERN_C_BEGIN

QVNET_EXTERN_C_END

#endif /* QVNETSDK_ALARM_H */
