#include "jsonconfig/codec_login_counts.h"

namespace qvjson {

namespace {
thread_local LoginCounts t_loginCounts;
}  // namespace

LoginCounts CurrentLoginCounts() noexcept { return t_loginCounts; }

ScopedLoginCounts::ScopedLoginCounts(const LoginCounts& counts) noexcept : m_saved(t_loginCounts) {
  t_loginCounts = counts;
}
ScopedLoginCounts::~ScopedLoginCounts() { t_loginCounts = m_saved; }

}  // namespace qvjson
