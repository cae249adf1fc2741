#pragma once

#include <cstdint>

namespace Vokeri
{

// One push-server frame, exactly 47 bytes on the wire, multi-byte fields
// little-endian:
//
//   offset size field
//        0    4 sender    user id of the sender
//        4    1 kind      1 control, 2 audio
//        5    4 sequence  audio: frame number within the talk, from 0; control: 0
//        9    1 length    payload bytes in use (from the wire: may exceed the payload)
//       10   33 payload   control code and arguments, or a codec's data
//       43    4 check     CRC of bytes 0..42 as sent
#pragma pack(push, 1)
struct tTransmissionData
{
    static constexpr int kPayloadSize = 33;

    uint32_t sender;
    uint8_t kind;
    uint32_t sequence;
    uint8_t length;
    uint8_t payload[kPayloadSize];
    uint32_t check;
};
#pragma pack(pop)

static_assert(sizeof(tTransmissionData) == 47, "a push frame is 47 bytes");

}
