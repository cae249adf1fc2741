#include "AudioFilePlayerSndFile.h"

#include "AudioFileDecoder.h"
#include "kivPath.h"

#include <cstdio>

namespace VokeriApplication
{
namespace
{

void PrintDecoding()
{
    std::printf("Decoding.....\n");
}

}

bool AudioFilePlayerSndFile::Open(kivPath& path)
{
    if (!LoadWhole(path))
        return false;
    std::vector<int16_t> decoded;
    std::string why;
    const bool ok = AudioFileDecoder::Decode(GetData(), GetLength(), decoded, why, PrintDecoding);
    Cleanup();
    if (!ok)
        return Refuse(path, why);
    if (!CopyFrom(decoded.data(), decoded.size() * sizeof(int16_t)))
        return Refuse(path, "out of memory");
    TakeSamples(decoded.size());
    return true;
}

}
