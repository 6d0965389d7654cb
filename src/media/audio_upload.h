// Upload of audio files to devices.
#ifndef QV_MEDIA_AUDIO_UPLOAD_H
#define QV_MEDIA_AUDIO_UPLOAD_H

class CManager;

class CIDVRAudioUpload {
 public:
  explicit CIDVRAudioUpload(CManager* manager) : m_pManager(manager) {}
  CIDVRAudioUpload(const CIDVRAudioUpload&) = delete;
  CIDVRAudioUpload& operator=(const CIDVRAudioUpload&) = delete;

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_MEDIA_AUDIO_UPLOAD_H
