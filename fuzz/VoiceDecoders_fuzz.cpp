// Feeds arbitrary push-frame payloads, with arbitrary length bytes, to every voice
// decoder. Input: byte 0 is the length byte, bytes 1.. fill the
// 33-byte payload (zero-padded); each input goes through all five codecs.
#include "AudioCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace Vokeri;

namespace
{
struct Decoders
{
    Decoders()
    {
        const unsigned int indices[] = {0, 1, 8, 9, 11};
        for (int i = 0; i < 5; ++i)
            codecs[i].reset(AudioCodec::NewIndex(indices[i]));
    }
    std::unique_ptr<AudioCodec> codecs[5];
    AudioBuffer ring;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Decoders decoders;
    if (size == 0)
        return 0;
    tTransmissionData frame;
    std::memset(&frame, 0, sizeof frame);
    frame.kind = 2;
    frame.length = data[0];
    std::memcpy(frame.payload, data + 1, std::min(size - 1, sizeof frame.payload));
    for (auto& codec : decoders.codecs)
        codec->Decode(&frame, &decoders.ring);
    decoders.ring.Flush();
    return 0;
}
