// A host of the library in C++: the same steps as consumer.c, through the same header.
//
// Usage: qvnet-consumer-cxx [address [port [user]]]   (127.0.0.1 5050 admin)
// The password comes from QVNET_PASSWORD ("admin" when it is not set).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <qvnetsdk.h>

namespace {

// Starts the library for the life of the object.
class Library {
 public:
  Library() : started_(QVNET_Init(nullptr, 0) != 0) {}
  ~Library() {
    if (started_) QVNET_Cleanup();
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  bool started() const { return started_; }

 private:
  bool started_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string ip = argc > 1 ? argv[1] : "127.0.0.1";
  const long port = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5050;
  const std::string user = argc > 3 ? argv[3] : "admin";
  const char* env = std::getenv("QVNET_PASSWORD");
  const std::string password = env ? env : "admin";
  if (port <= 0 || port > 65535) {
    std::fprintf(stderr, "qvnet-consumer-cxx: bad port %s\n", argv[2]);
    return 2;
  }
  const uint32_t version = QVNET_GetSDKVersion();
  std::printf("qvnetsdk %u.%u.%u.%u (C++)\n", version >> 24, (version >> 16) & 0xFF, (version >> 8) & 0xFF,
              version & 0xFF);

  Library library;
  if (!library.started()) {
    std::fprintf(stderr, "qvnet-consumer-cxx: the library did not start (error 0x%08x)\n", QVNET_GetLastError());
    return 1;
  }
  QVNET_LOGIN_DEVICE_INFO info{};
  int32_t reason = 0;
  const QVNET_HANDLE login =
      QVNET_Login(ip.c_str(), static_cast<uint16_t>(port), user.c_str(), password.c_str(), &info, &reason);
  if (login == 0) {
    std::fprintf(stderr, "qvnet-consumer-cxx: login to %s:%ld failed (error 0x%08x, engine reason %d)\n", ip.c_str(),
                 port, QVNET_GetLastError(), static_cast<int>(reason));
    return 1;
  }
  const std::string serial(info.szSerialNumber, strnlen(info.szSerialNumber, sizeof info.szSerialNumber));
  std::printf("Serial number: %s\n", serial.c_str());
  if (!QVNET_Logout(login)) {
    std::fprintf(stderr, "qvnet-consumer-cxx: logout failed (error 0x%08x)\n", QVNET_GetLastError());
    return 1;
  }
  return 0;
}
