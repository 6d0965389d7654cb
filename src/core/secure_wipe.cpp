#include "core/secure_wipe.h"

#include <string.h>  // explicit_bzero

#include <new>

void SecureWipe(void* data, size_t size) {
  if (data == nullptr || size == 0) return;
  // Unlike memset, explicit_bzero is never dropped as a store nothing reads.
  explicit_bzero(data, size);
}

void SecureWipe(std::string& text) {
  // Growing to the capacity takes no new storage and makes every byte of it part of
  // the text, so that all of it can be wiped without touching memory past the end.
  text.resize(text.capacity());
  if (!text.empty()) SecureWipe(&text[0], text.size());
  text.clear();
}

void SecureWipe(std::vector<std::string>& words) {
  for (std::string& word : words) SecureWipe(word);
  words.clear();
}

CWipeOnExit::~CWipeOnExit() {
  SecureWipe(m_data, m_size);
  if (m_text != nullptr) SecureWipe(*m_text);
  if (m_words != nullptr) SecureWipe(*m_words);
}

CSecretBuffer::CSecretBuffer(size_t size) : m_data(new (std::nothrow) char[size == 0 ? 1 : size]()), m_size(0) {
  if (m_data) m_size = size;
}
