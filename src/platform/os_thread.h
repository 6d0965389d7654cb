// Threads of the host system. A thread is never killed: a thread that must end is
// asked to stop (it polls OSThreadStopRequested) and, when it does not end in time,
// abandoned: its handle is released and the thread runs on to its own end.
#ifndef QV_PLATFORM_OS_THREAD_H
#define QV_PLATFORM_OS_THREAD_H

#include <cstdint>

typedef uint32_t (*OSThreadProc)(void* arg);

struct OSThreadObject;
typedef OSThreadObject* OSThreadHandle;

// Starts a thread running proc(arg). stackSize 0 = the default size. On success
// stores the thread's id (never 0) in *threadId when given. nullptr on failure.
OSThreadHandle OSCreateThread(uint32_t stackSize, OSThreadProc proc, void* arg, uint32_t* threadId);
// Waits for the thread to end: OS_WAIT_OBJECT_0, OS_WAIT_TIMEOUT, or OS_WAIT_FAILED
// for a null handle. An abandoned thread counts as ended.
uint32_t OSWaitForThread(OSThreadHandle h, uint32_t timeoutMs);
// Asks the thread to stop (OSThreadStopRequested turns true on that thread).
void OSRequestThreadStop(OSThreadHandle h);
// Asks the thread to stop and gives it up: later waits on the handle report it
// ended, and the thread itself runs on until its procedure returns. Returns 1,
// or 0 for a null handle.
int OSAbandonThread(OSThreadHandle h, uint32_t exitCode);
// The exit code (the procedure's result, or the code given when it was abandoned);
// false while the thread runs.
bool OSGetThreadExitCode(OSThreadHandle h, uint32_t* exitCode);
// True when the calling thread is the handle's thread.
bool OSIsCurrentThread(OSThreadHandle h);
// The handle's thread id (0 for a null handle).
uint32_t OSGetThreadId(OSThreadHandle h);
// Releases the handle; the thread itself runs on.
void OSCloseThread(OSThreadHandle h);

// On a thread started by OSCreateThread: true once it was asked to stop.
// On any other thread: false.
bool OSThreadStopRequested();
// A small nonzero id of the calling thread, unique within the process.
uint32_t OSGetCurrentThreadId();

#endif
