// Feeds arbitrary bytes to what the resources service reads from outside: up to the
// first line end, a resource name, checked the way the service checks it (an accepted
// name must never climb out of the resources); the rest, a layout document whose header
// name and size are read.
#include "kivLayoutHeader.h"
#include "kivResourcePack.h"
#include "kivResources.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
bool ClimbsOut(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return true;
    const std::string wrapped = "/" + path + "/";
    return wrapped.find("/../") != std::string::npos || wrapped.find("/./") != std::string::npos;
}

void CheckName(const std::string& name)
{
    kivText rooted("/");
    kivText given;
    given.SetRaw(static_cast<long>(name.size()), name.data());
    rooted.Add(given);
    if (!kivResourcePack::StaysInside(rooted))
        return;
    kivText composed;
    kivResources::ComposePath(given, kivResources::kLayouts, composed);
    const std::string path(composed.c_text(), static_cast<size_t>(composed.Length()));
    if (ClimbsOut(path) || std::strlen(composed.c_text()) != path.size())
        __builtin_trap();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = bytes.find('\n');
    CheckName(bytes.substr(0, lineEnd));

    kivText layout;
    if (lineEnd != std::string::npos)
        layout.SetRaw(static_cast<long>(size - lineEnd - 1), bytes.data() + lineEnd + 1);
    kivLayoutHeader::Name(layout);
    long width = 0;
    long height = 0;
    kivLayoutHeader::Size(layout, width, height);
    return 0;
}
