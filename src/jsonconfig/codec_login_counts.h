// The login counts of the codec kit: what an array limited by the login's video
// channels (Count::kLoginChannels) reads.
#ifndef QV_JSONCONFIG_CODEC_LOGIN_COUNTS_H
#define QV_JSONCONFIG_CODEC_LOGIN_COUNTS_H

#include <cstdint>

namespace qvjson {

// The counts of the device behind the login of the running export call, which the
// frame reads for entries flagged kUsesLoginCounts and holds for the call's thread
// while Parse or Build runs (0 outside such a call).
struct LoginCounts {
  int32_t channels = 0;      // video channels
  int32_t alarm_inputs = 0;  // alarm inputs
};
LoginCounts CurrentLoginCounts() noexcept;
class ScopedLoginCounts {
 public:
  explicit ScopedLoginCounts(const LoginCounts& counts) noexcept;
  ~ScopedLoginCounts();
  ScopedLoginCounts(const ScopedLoginCounts&) = delete;
  ScopedLoginCounts& operator=(const ScopedLoginCounts&) = delete;

 private:
  LoginCounts m_saved;
};

}  // namespace qvjson

#endif  // QV_JSONCONFIG_CODEC_LOGIN_COUNTS_H
