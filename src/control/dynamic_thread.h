// The on-demand task thread of file transfer (started when the first task needs it).
#ifndef QV_CONTROL_DYNAMIC_THREAD_H
#define QV_CONTROL_DYNAMIC_THREAD_H

class CDynamicThread {
 public:
  CDynamicThread() = default;
  CDynamicThread(const CDynamicThread&) = delete;
  CDynamicThread& operator=(const CDynamicThread&) = delete;
};

#endif  // QV_CONTROL_DYNAMIC_THREAD_H
