// Push frames on the wire (47 bytes, multi-byte fields little-endian):
//
//   offset size field
//        0    4 sender    user id of the sender (0: the server)
//        4    1 kind      1 control, 2 audio
//        5    4 sequence  audio: frame number within the talk; control: 0
//        9    1 length    payload bytes in use
//       10   33 payload   control: code, then arguments; audio: the codec's data
//       43    4 check     CRC (Checksum::Crc) of bytes 0..42 as they are on the wire
//
// User-list payload (codes 11 and 12, length 33): code, 4 x id (4 bytes), 4 x stamp.
#include "PushFrame.h"

#include "Checksum.h"
#include "LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace Vokeri
{

namespace
{
// The payload ends at 10 + 33 = 43, where the check starts, so moving an offset means changing
// kCheckedBytes with it.
const size_t kSenderAt = 0;
const size_t kKindAt = 4;
const size_t kSequenceAt = 5;
const size_t kLengthAt = 9;
const size_t kPayloadAt = 10;
const size_t kCheckAt = 43;
// Four ids of 4 bytes put the stamps at 1 + 16 = 17, and four stamps end at 33, the full payload.
const size_t kIdsAt = 1; // within the user-list payload
const size_t kStampsAt = 17;
}

void PushFrame::Control(tTransmissionData& frame, uint32_t sender, uint8_t code, const void* arguments,
                        int argumentLength)
{
    // Clears the sequence and the unused end of the payload too: ToWire sends all 33 payload
    // bytes, so stale ones would go out.
    std::memset(&frame, 0, sizeof frame);
    // A negative length becomes 0 and 40 becomes 32, which leaves room for the code in front.
    const int n = std::max(0, std::min(argumentLength, kMaxArguments));
    frame.sender = sender;
    frame.kind = FrameKind::Control;
    frame.length = static_cast<uint8_t>(1 + n);
    frame.payload[0] = code;
    if (n > 0)
        std::memcpy(frame.payload + 1, arguments, static_cast<size_t>(n));
}

void PushFrame::PushLogIn(tTransmissionData& frame, uint32_t sender, const char* sessionId)
{
    // The zeroes pad a shorter id, so the 1 stays at payload byte 14 and the frame length is 15
    // for every id.
    uint8_t arguments[kSessionIdBytes + 1] = {};
    // Reads at most 13 characters, so a longer id needs no terminator within them; a null id
    // counts as empty.
    const size_t length = sessionId ? strnlen(sessionId, kSessionIdBytes) : 0;
    std::memcpy(arguments, sessionId, length);
    arguments[kSessionIdBytes] = 1;
    Control(frame, sender, ControlCode::PushLogIn, arguments, sizeof arguments);
}

void PushFrame::Smiley(tTransmissionData& frame, uint32_t sender, int number)
{
    const uint8_t argument = static_cast<uint8_t>(number);
    Control(frame, sender, ControlCode::Smiley, &argument, 1);
}

void PushFrame::Position(tTransmissionData& frame, uint32_t sender, const char* text, size_t length)
{
    // The minimum is taken as size_t before narrowing to int, so a huge length cannot turn
    // negative and be clamped to nothing.
    const int n = static_cast<int>(std::min<size_t>(length, kMaxPositionBytes));
    Control(frame, sender, ControlCode::Position, text, n);
}

void PushFrame::MessageNotify(tTransmissionData& frame, uint32_t sender, uint32_t recipient)
{
    uint8_t arguments[4];
    LittleEndian::Write32(arguments, recipient);
    Control(frame, sender, ControlCode::MessageNotify, arguments, sizeof arguments);
}

void PushFrame::UserList(tTransmissionData& frame, uint32_t sender, const tControlDataUserListNode& node)
{
    uint8_t arguments[tControlDataUserListNode::kLength - 1];
    for (int i = 0; i < tControlDataUserListNode::kEntries; ++i)
    {
        // The offsets count from the code, which Control adds later, hence the - 1: id 2 goes to
        // argument 8, which is payload byte 9.
        LittleEndian::Write32(arguments + kIdsAt - 1 + 4 * i, node.ids[i]);
        LittleEndian::Write32(arguments + kStampsAt - 1 + 4 * i, node.stamps[i]);
    }
    Control(frame, sender, node.code, arguments, sizeof arguments);
}

void PushFrame::ToWire(tTransmissionData& frame, uint8_t wire[kSize])
{
    LittleEndian::Write32(wire + kSenderAt, frame.sender);
    wire[kKindAt] = frame.kind;
    LittleEndian::Write32(wire + kSequenceAt, frame.sequence);
    wire[kLengthAt] = frame.length;
    std::memcpy(wire + kPayloadAt, frame.payload, sizeof frame.payload);
    // Computed over the wire bytes, not the struct, so every field must have been written before
    // this step.
    frame.check = Checksum::Crc(wire, kCheckedBytes);
    LittleEndian::Write32(wire + kCheckAt, frame.check);
}

bool PushFrame::FromWire(const uint8_t wire[kSize], tTransmissionData& frame)
{
    // Compared before the first field is stored; this is what leaves the frame untouched on a
    // refusal.
    const uint32_t check = LittleEndian::Read32(wire + kCheckAt);
    if (check != Checksum::Crc(wire, kCheckedBytes))
        return false;
    frame.sender = LittleEndian::Read32(wire + kSenderAt);
    frame.kind = wire[kKindAt];
    frame.sequence = LittleEndian::Read32(wire + kSequenceAt);
    // Taken as sent, even above 33; code that uses it as a size has to bound it, as ArgumentLength
    // does.
    frame.length = wire[kLengthAt];
    std::memcpy(frame.payload, wire + kPayloadAt, sizeof frame.payload);
    frame.check = check;
    return true;
}

bool PushFrame::ReadUserList(const tTransmissionData& frame, tControlDataUserListNode& node)
{
    // Only the length is tested. Neither the kind nor the code is looked at, so the caller must
    // have chosen the frame by its code.
    if (frame.length != tControlDataUserListNode::kLength)
        return false;
    node.code = frame.payload[0];
    for (int i = 0; i < tControlDataUserListNode::kEntries; ++i)
    {
        node.ids[i] = LittleEndian::Read32(frame.payload + kIdsAt + 4 * i);
        node.stamps[i] = LittleEndian::Read32(frame.payload + kStampsAt + 4 * i);
    }
    return true;
}

uint8_t PushFrame::CodeOf(const tTransmissionData& frame)
{
    // 0 is not among the ControlCode values, so it can stand for "no code".
    if (frame.kind != FrameKind::Control || frame.length == 0)
        return 0;
    return frame.payload[0];
}

int PushFrame::ArgumentLength(const tTransmissionData& frame)
{
    // The subtraction is done in int: length 0 gives -1 and then 0, length 200 gives 199 and then
    // 32.
    return std::max(0, std::min(static_cast<int>(frame.length) - 1, kMaxArguments));
}

} // namespace Vokeri
