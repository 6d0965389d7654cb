// Events of the host system: manual- or auto-reset, timed waits, and a wait on
// several events that reports the first signalled one in array order.
#ifndef QV_PLATFORM_OS_EVENT_H
#define QV_PLATFORM_OS_EVENT_H

#include <cstdint>

// Wait results and the endless time-out, shared by events and threads.
constexpr uint32_t OS_WAIT_OBJECT_0 = 0;        // the (first) object is signalled
constexpr uint32_t OS_WAIT_TIMEOUT = 258;       // the time ran out
constexpr uint32_t OS_WAIT_FAILED = 0xFFFFFFFFu;  // bad handle or arguments
constexpr uint32_t OS_INFINITE = 0xFFFFFFFFu;   // wait without a limit
constexpr uint32_t OS_MAXIMUM_WAIT_OBJECTS = 64;

struct OSEventObject;
typedef OSEventObject* OSEventHandle;

// Creates an event; nullptr when the resources cannot be had.
OSEventHandle OSCreateEvent(bool manualReset, bool initialState);
// Signal / clear. Return nonzero on success, 0 for a null handle.
int OSSetEvent(OSEventHandle h);
int OSResetEvent(OSEventHandle h);
// Waits until the event is signalled (an auto-reset event is then cleared again
// for this waiter alone) or the time runs out.
// Returns OS_WAIT_OBJECT_0, OS_WAIT_TIMEOUT, or OS_WAIT_FAILED for a null handle.
uint32_t OSWaitForEvent(OSEventHandle h, uint32_t timeoutMs);
// Waits until any of the events is signalled. When several are, the one with the
// lowest index wins and only that one is consumed (auto-reset). Returns the index,
// OS_WAIT_TIMEOUT, or OS_WAIT_FAILED (null array, count 0 or above
// OS_MAXIMUM_WAIT_OBJECTS, a null handle in the array).
uint32_t OSWaitForEvents(const OSEventHandle* handles, uint32_t count, uint32_t timeoutMs);
// Frees the event. No thread may still wait on it.
void OSCloseEvent(OSEventHandle h);

#endif
