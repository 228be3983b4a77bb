#include "console/start_end.hpp"
#include "platform/posix/posix_platform.hpp"

int main() {
  zobrilla::PosixPlatform platform;
  return zobrilla::start_services(platform);
}
