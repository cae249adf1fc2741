#pragma once
#include <string>

namespace Vokeri
{
// A cached picture.
struct ImageInfo
{
    std::string path;  // full path of the cached file; empty when none is cached
    int timestamp = 0; // the server's stamp; a changed stamp makes the engine fetch it again
};
}
