/* A host of the library in C: starts it, logs in to a device, prints the device's
 * serial number, logs out and stops.
 *
 * Usage: qvnet-consumer-c [address [port [user]]]   (127.0.0.1 5050 admin)
 * The password comes from the environment variable QVNET_PASSWORD ("admin" when it is
 * not set, the stand-in device's default), so that it stays out of the process list. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <qvnetsdk.h>

int main(int argc, char **argv) {
  const char *ip = argc > 1 ? argv[1] : "127.0.0.1";
  const long port = argc > 2 ? strtol(argv[2], NULL, 10) : 5050;
  const char *user = argc > 3 ? argv[3] : "admin";
  const char *password = getenv("QVNET_PASSWORD") ? getenv("QVNET_PASSWORD") : "admin";
  QVNET_LOGIN_DEVICE_INFO info;
  QVNET_HANDLE login;
  int32_t reason = 0;
  uint32_t version;
  int failed = 0;

  if (port <= 0 || port > 65535) {
    fprintf(stderr, "qvnet-consumer-c: bad port %s\n", argv[2]);
    return 2;
  }
  version = QVNET_GetSDKVersion();
  printf("qvnetsdk %u.%u.%u.%u (C)\n", (unsigned)(version >> 24), (unsigned)((version >> 16) & 0xFF),
         (unsigned)((version >> 8) & 0xFF), (unsigned)(version & 0xFF));
  if (!QVNET_Init(NULL, 0)) {
    fprintf(stderr, "qvnet-consumer-c: the library did not start (error 0x%08x)\n", (unsigned)QVNET_GetLastError());
    return 1;
  }
  memset(&info, 0, sizeof info);
  login = QVNET_Login(ip, (uint16_t)port, user, password, &info, &reason);
  if (login == 0) {
    fprintf(stderr, "qvnet-consumer-c: login to %s:%ld failed (error 0x%08x, engine reason %d)\n", ip, port,
            (unsigned)QVNET_GetLastError(), (int)reason);
    QVNET_Cleanup();
    return 1;
  }
  info.szSerialNumber[sizeof info.szSerialNumber - 1] = '\0';
  printf("Serial number: %s\n", info.szSerialNumber);
  if (!QVNET_Logout(login)) {
    fprintf(stderr, "qvnet-consumer-c: logout failed (error 0x%08x)\n", (unsigned)QVNET_GetLastError());
    failed = 1;
  }
  QVNET_Cleanup();
  return failed;
}
