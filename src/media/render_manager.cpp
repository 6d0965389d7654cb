#include "media/render_manager.h"

#include <new>

#include "media/video_render.h"

CRenderManager::~CRenderManager() {
  // The list and the lock only: pooled renders are destroyed by Uninit.
}

int32_t CRenderManager::Uninit() {
  COSAutoLock lock(m_cs);
  for (CRenderEntry& entry : m_lstRenders) delete entry.pRender;
  m_lstRenders.clear();
  return 1;
}

CKRVideoRender* CRenderManager::GetRender(void* window) {
  if (window == nullptr) return nullptr;
  COSAutoLock lock(m_cs);
  for (CRenderEntry& entry : m_lstRenders) {
    if (entry.bIdle == 0) continue;
    // An idle render is closed, so it takes the new window; one that would not stays
    // idle for later use and the search goes on.
    if (entry.pRender->SetWindow(window) == 0) {
      entry.bIdle = 0;
      entry.hWnd = window;
      return entry.pRender;
    }
  }
  CKRVideoRender* render = new (std::nothrow) CKRVideoRender(window);
  if (render == nullptr) return QV_RENDER_NONE;
  try {
    m_lstRenders.push_back(CRenderEntry{render, 0, window});
  } catch (const std::bad_alloc&) {
    delete render;
    return QV_RENDER_NONE;
  }
  return render;
}

void CRenderManager::ReleaseRender(CKRVideoRender* render) {
  if (render == nullptr || render == QV_RENDER_NONE) return;
  COSAutoLock lock(m_cs);
  for (CRenderEntry& entry : m_lstRenders) {
    if (entry.pRender == render) {
      entry.bIdle = 1;
      return;
    }
  }
}

size_t CRenderManager::GetRenderCount() {
  COSAutoLock lock(m_cs);
  return m_lstRenders.size();
}

size_t CRenderManager::GetIdleCount() {
  COSAutoLock lock(m_cs);
  size_t n = 0;
  for (const CRenderEntry& entry : m_lstRenders) n += entry.bIdle != 0;
  return n;
}
