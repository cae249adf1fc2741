#pragma once
#include "TransmissionData.h"

#include <cstddef>
#include <cstdint>

namespace Vokeri
{

// Kinds of push frames (byte 4).
namespace FrameKind
{
enum : uint8_t
{
    Control = 1,
    Audio = 2,
};
}

// Control codes: the first payload byte of a control frame. Some codes mean one thing
// from the client and, relayed by the server to the others on the channel, another.
namespace ControlCode
{
enum : uint8_t
{
    EndOfTalk = 1,        // no arguments
    KeepAlive = 2,        // client: no arguments; server's answer: byte 1 = messages waiting (length 2)
    TalkAcknowledged = 4, // server to the talker
    PushLogIn = 5,        // bytes 1-13: session id; byte 14: 1
    Smiley = 6,           // byte 1: smiley number
    UsersChanged = 7,     // client: own do-not-disturb changed; server: reload the user list
    Rejoin = 8,           // client: the channel was refreshed; server: join it again
    Position = 9,         // bytes 1..n: position text, n <= 32
    PhotoChanged = 10,    // the channel photo changed
    UsersEntered = 11,    // user-list node, length 33
    UsersLeft = 12,       // user-list node, length 33
    MessageNotify = 14,   // client: bytes 1-4 recipient id; server: a message waits for you
    TalkYield = 15,       // asks the talker to yield
};
}

// The payload of the user-list codes (11 entered, 12 left), length 33: byte 0 the code,
// bytes 1-16 four user ids, bytes 17-32 four details stamps, all little-endian; stamp i
// belongs to id i, an id of 0 marks an unused entry.
struct tControlDataUserListNode
{
    static constexpr int kEntries = 4;
    static constexpr int kLength = 33;

    uint8_t code = 0;
    uint32_t ids[kEntries] = {};
    uint32_t stamps[kEntries] = {};
};

// Building, sealing and reading the 47-byte frames of TransmissionData.h. Reading is a
// pure function from the wire bytes to a frame, or a refusal when the check word does
// not match; nothing here allocates.
class PushFrame
{
public:
    static constexpr size_t kSize = sizeof(tTransmissionData);
    static constexpr size_t kCheckedBytes = 43; // the check covers bytes 0..42
    static constexpr int kMaxArguments = tTransmissionData::kPayloadSize - 1;
    static constexpr int kSessionIdBytes = 13;
    static constexpr int kMaxPositionBytes = 32;

    // All zero, then sender, kind control, length 1 + n and the code followed by the
    // first n argument bytes (n clamped to kMaxArguments).
    static void Control(tTransmissionData& frame, uint32_t sender, uint8_t code, const void* arguments = nullptr,
                        int argumentLength = 0);
    // The push log-in: the first 13 characters of the session id (zero after a shorter
    // one) and a 1.
    static void PushLogIn(tTransmissionData& frame, uint32_t sender, const char* sessionId);
    static void Smiley(tTransmissionData& frame, uint32_t sender, int number);
    // At most the first 32 bytes of the text, without terminator.
    static void Position(tTransmissionData& frame, uint32_t sender, const char* text, size_t length);
    static void MessageNotify(tTransmissionData& frame, uint32_t sender, uint32_t recipient);
    static void UserList(tTransmissionData& frame, uint32_t sender, const tControlDataUserListNode& node);

    // The frame in wire order with its check word (also stored into frame.check).
    static void ToWire(tTransmissionData& frame, uint8_t wire[kSize]);
    // False, and `frame` untouched, when the check word differs from the CRC of bytes
    // 0..42; otherwise the frame in host order.
    static bool FromWire(const uint8_t wire[kSize], tTransmissionData& frame);

    // The node of a user-list frame; false when the length is not 33.
    static bool ReadUserList(const tTransmissionData& frame, tControlDataUserListNode& node);
    // The code of a control frame (payload byte 0); 0 for a frame of another kind or
    // with length 0.
    static uint8_t CodeOf(const tTransmissionData& frame);
    // Argument bytes in use: length - 1, within 0..kMaxArguments.
    static int ArgumentLength(const tTransmissionData& frame);
};

} // namespace Vokeri
