// CRenderManager: the pool of renders. A window handle given by the host gets a
// render; a render given back by a stopped stream is kept and reused for the next
// window. Pooled renders are destroyed only at library clean-up.
#ifndef QV_MEDIA_RENDER_MANAGER_H
#define QV_MEDIA_RENDER_MANAGER_H

#include <cstdint>
#include <list>

#include "core/sync.h"

class CManager;
class CKRVideoRender;

// GetRender's answer when no render could be made.
#define QV_RENDER_NONE (reinterpret_cast<CKRVideoRender*>(static_cast<intptr_t>(-1)))

struct CRenderEntry {
  CKRVideoRender* pRender = nullptr;
  int32_t bIdle = 0;  // 1: free for reuse
  void* hWnd = nullptr;  // the window last given to it
};

class CRenderManager {
 public:
  explicit CRenderManager(CManager* manager) : m_pManager(manager) {}
  virtual ~CRenderManager();
  CRenderManager(const CRenderManager&) = delete;
  CRenderManager& operator=(const CRenderManager&) = delete;

  // Start of the library: 1.
  int32_t Init() { return 1; }
  // Destroys every pooled render; 1. The streams have given their renders back.
  int32_t Uninit();

  // A closed render for the window: null for a null window (no render, no picture),
  // QV_RENDER_NONE when none could be made.
  CKRVideoRender* GetRender(void* window);
  // Gives a render back to the pool (null is ignored).
  void ReleaseRender(CKRVideoRender* render);

  // Renders in the pool, and those of them free for reuse (tests).
  size_t GetRenderCount();
  size_t GetIdleCount();

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
  std::list<CRenderEntry> m_lstRenders;
  COSCriticalSection m_cs;
};

#endif  // QV_MEDIA_RENDER_MANAGER_H
