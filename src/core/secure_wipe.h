// Wiping of secrets: the passwords of device accounts and service settings that pass
// through requests and replies are overwritten before their memory is freed or reused,
// with stores the compiler keeps although nothing reads the memory afterwards.
//
// Strings and word lists that hold a secret must not grow while they do (a growing
// string or vector frees its old storage unwiped): reserve their room first.
#ifndef QV_CORE_SECURE_WIPE_H
#define QV_CORE_SECURE_WIPE_H

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Overwrites size bytes at data with zeros (nothing for a null data or size 0).
void SecureWipe(void* data, size_t size);
// Overwrites the whole storage of the text, also past its length, and empties it.
void SecureWipe(std::string& text);
// Wipes every word, then empties the list.
void SecureWipe(std::vector<std::string>& words);

// Wipes what it guards when its scope ends, on every way out: a byte range, a string
// or a word list that outlives the guard.
class CWipeOnExit {
 public:
  CWipeOnExit(void* data, size_t size) : m_data(data), m_size(size) {}
  explicit CWipeOnExit(std::string& text) : m_text(&text) {}
  explicit CWipeOnExit(std::vector<std::string>& words) : m_words(&words) {}
  CWipeOnExit(const CWipeOnExit&) = delete;
  CWipeOnExit& operator=(const CWipeOnExit&) = delete;
  ~CWipeOnExit();

 private:
  void* m_data = nullptr;
  size_t m_size = 0;
  std::string* m_text = nullptr;
  std::vector<std::string>* m_words = nullptr;
};

// A zeroed heap buffer of a fixed size for a secret, wiped when it is freed. Valid()
// is false when the memory could not be had.
class CSecretBuffer {
 public:
  explicit CSecretBuffer(size_t size);
  CSecretBuffer(const CSecretBuffer&) = delete;
  CSecretBuffer& operator=(const CSecretBuffer&) = delete;
  ~CSecretBuffer() { Wipe(); }

  bool Valid() const { return m_data != nullptr; }
  char* Data() { return m_data.get(); }
  const char* Data() const { return m_data.get(); }
  size_t Size() const { return m_size; }
  // Zeroes the whole buffer (it stays usable).
  void Wipe() { SecureWipe(m_data.get(), m_size); }

 private:
  std::unique_ptr<char[]> m_data;
  size_t m_size;
};

// A deleter that wipes the object before it frees it (for scratch records that hold
// secrets): std::unique_ptr<T, CWipeDelete>.
struct CWipeDelete {
  template <class T>
  void operator()(T* object) const {
    static_assert(std::is_trivially_destructible<T>::value, "a record, wiped as its bytes");
    if (object == nullptr) return;
    SecureWipe(object, sizeof *object);
    delete object;
  }
};

#endif  // QV_CORE_SECURE_WIPE_H
