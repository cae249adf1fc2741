// The environment of every test program and of the programs its tests start. CMake
// compiles this file into each program that links vokeri_test_support.
#include <cstdlib>

namespace
{
// Tests reach 127.0.0.1 only and must not depend on the desktop they run on: GIO's
// sockets would otherwise ask the desktop's proxy settings (libproxy, and dconf through
// GSettings), each from threads of their own in libraries not built for the sanitizers,
// whose lazily made locks ThreadSanitizer then reports as races.
const bool kEnvironmentSet = [] {
    setenv("GIO_USE_PROXY_RESOLVER", "dummy", 0);
    setenv("GSETTINGS_BACKEND", "memory", 0);
    return true;
}();
}
