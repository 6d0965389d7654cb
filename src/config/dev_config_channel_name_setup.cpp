// The channel-name setup. Not served yet: it fails the way an unserved command does.
#include "config/dev_config.h"

int32_t CDevConfig::SetupChannelName(LoginHandle login, const char* buffer, int32_t size) {
  (void)login;
  (void)buffer;
  (void)size;
  return -1;
}
