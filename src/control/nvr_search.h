// A recorder's own search of network cameras.
#ifndef QV_CONTROL_NVR_SEARCH_H
#define QV_CONTROL_NVR_SEARCH_H

class CManager;

class CNVRSearch {
 public:
  explicit CNVRSearch(CManager* manager) : m_pManager(manager) {}
  CNVRSearch(const CNVRSearch&) = delete;
  CNVRSearch& operator=(const CNVRSearch&) = delete;

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_CONTROL_NVR_SEARCH_H
