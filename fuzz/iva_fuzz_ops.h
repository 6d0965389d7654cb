// What the analytics alarm fuzz targets share: two logins, the abort on a broken
// promise, and the reader of their input, a sequence of operations
// [op] [argument] [length: 2 bytes] followed by the operation's bytes.
#ifndef QV_FUZZ_IVA_FUZZ_OPS_H
#define QV_FUZZ_IVA_FUZZ_OPS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "qvnetsdk.h"

namespace ivafuzz {

constexpr QVNET_HANDLE kLogins[2] = {0x1000, 0x2000};

inline void Check(bool ok) {
  if (!ok) std::abort();
}

struct Op {
  uint8_t op = 0;
  uint8_t arg = 0;
  uint32_t length = 0;
};

class OpReader {
 public:
  OpReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  // The next operation's four bytes; false at the end of the input.
  bool Next(Op* op) {
    if (m_pos + 4 > m_size) return false;
    op->op = m_data[m_pos];
    op->arg = m_data[m_pos + 1];
    op->length = m_data[m_pos + 2] | (static_cast<uint32_t>(m_data[m_pos + 3]) << 8);
    m_pos += 4;
    return true;
  }
  // Takes up to n of the bytes that follow.
  void Take(size_t n, std::vector<uint8_t>* out) {
    n = std::min(n, m_size - m_pos);
    out->assign(m_data + m_pos, m_data + m_pos + n);
    m_pos += n;
  }
  // The bytes that follow, not taken.
  const uint8_t* Here() const { return m_data + m_pos; }
  size_t Left() const { return m_size - m_pos; }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

}  // namespace ivafuzz

#endif  // QV_FUZZ_IVA_FUZZ_OPS_H
