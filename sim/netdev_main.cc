// qvsim-netdev: the stand-in device network as a process of its own.
//
//   qvsim-netdev --devices N [--search-port P] [--probe-port Q] [--cameras]
//
// Prints "ready search=P probe=Q" once it answers, then runs until stdin closes or
// it gets SIGTERM or SIGINT.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvdvr/qvdvr_netdev_sim.h"

namespace {
volatile sig_atomic_t g_stop = 0;
void on_signal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  int devices = 1;
  qvsim::netdev::Ports ports;
  bool cameras = true;
  for (int i = 1; i < argc; ++i) {
    auto value = [&](long max) -> long {
      if (i + 1 >= argc) return -1;
      const long v = std::strtol(argv[++i], nullptr, 10);
      return v >= 0 && v <= max ? v : -1;
    };
    long v = 0;
    if (std::strcmp(argv[i], "--devices") == 0 && (v = value(100000)) >= 0) {
      devices = static_cast<int>(v);
    } else if (std::strcmp(argv[i], "--search-port") == 0 && (v = value(65535)) >= 0) {
      ports.search = static_cast<uint16_t>(v);
    } else if (std::strcmp(argv[i], "--probe-port") == 0 && (v = value(65535)) >= 0) {
      ports.probe = static_cast<uint16_t>(v);
    } else if (std::strcmp(argv[i], "--no-cameras") == 0) {
      cameras = false;
    } else {
      std::fprintf(stderr, "usage: %s --devices N [--search-port P] [--probe-port Q] [--no-cameras]\n", argv[0]);
      return 2;
    }
  }
  signal(SIGTERM, on_signal);
  signal(SIGINT, on_signal);
  for (int i = 0; i < devices; ++i) {
    qvsim::netdev::NetDevice d;
    char text[64];
    std::snprintf(text, sizeof text, "00:1A:2B:%02X:%02X:%02X", (i >> 16) & 0xFF, (i >> 8) & 0xFF, i & 0xFF);
    d.mac = text;
    std::snprintf(text, sizeof text, "QVSIM-NET-%04d", i + 1);
    d.serial = text;
    std::snprintf(text, sizeof text, "Camera-%d", i + 1);
    d.name = text;
    d.port = static_cast<uint16_t>(5050 + i);
    d.camera = cameras;
    qvsim::netdev::add(d);
  }
  const qvsim::netdev::Ports got = qvsim::netdev::start(ports);
  if (got.search == 0) return 1;
  std::printf("ready search=%u probe=%u\n", got.search, got.probe);
  std::fflush(stdout);
  char c;
  while (!g_stop) {
    const ssize_t n = read(0, &c, 1);
    if (n == 0) break;
    if (n < 0 && !g_stop) usleep(100000);
  }
  qvsim::netdev::stop();
  return 0;
}
