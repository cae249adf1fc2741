/*
 * Pins the byte layout of push frames and checks that reading a frame undoes writing it. The tests
 * fill a tTransmissionData through the PushFrame builders or by hand, turn it into bytes with Wire
 * and compare these with fixed values; FromWire and ReadUserList lead back. Bytes 0 to 3 hold the
 * sender, 4 the kind, 5 to 8 the sequence and 9 the payload length. The payload starts at byte 10,
 * where control frames keep their code, and the check word follows it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Checksum.h"
#include "PushFrame.h"

using namespace Vokeri;

namespace
{

// The frame is taken as a copy, so the caller's own stays unchanged for later comparison whatever
// ToWire does to its argument.
std::vector<uint8_t> Wire(tTransmissionData frame)
{
    std::vector<uint8_t> wire(PushFrame::kSize);
    PushFrame::ToWire(frame, wire.data());
    return wire;
}

// Bytes 43..46 must hold the CRC of bytes 0..42, least significant byte first.
void ExpectCheckWord(const std::vector<uint8_t>& wire)
{
    const uint32_t crc = Checksum::Crc(wire.data(), 43);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wire[43 + i], static_cast<uint8_t>(crc >> (8 * i))) << "check byte " << i;
}

} // namespace

TEST(PushFrameTest, ControlFramesHaveTheirGoldenBytes)
{
    tTransmissionData frame;
    std::vector<uint8_t> expected(43, 0);

    PushFrame::Control(frame, 258, ControlCode::KeepAlive);
    std::vector<uint8_t> wire = Wire(frame);
    // Sender 258 is 0x0102, so the low byte 2 comes first and then 1. All bytes not set here must
    // be zero, the unused payload included.
    expected[0] = 0x02, expected[1] = 0x01, expected[4] = 1, expected[9] = 1, expected[10] = 2;
    EXPECT_EQ(std::vector<uint8_t>(wire.begin(), wire.begin() + 43), expected);
    ExpectCheckWord(wire);

    PushFrame::Smiley(frame, 258, 3);
    wire = Wire(frame);
    EXPECT_EQ(wire[9], 2);
    EXPECT_EQ(wire[10], 6);
    EXPECT_EQ(wire[11], 3);
    EXPECT_EQ(wire[12], 0);
    ExpectCheckWord(wire);

    // The session text has a fixed field of 13 bytes, so these 18 characters are cut after C. The
    // length 15 is the code, the 13 bytes and the closing 1 at byte 24.
    PushFrame::PushLogIn(frame, 258, "0123456789ABCDEFGH");
    wire = Wire(frame);
    EXPECT_EQ(wire[9], 15);
    EXPECT_EQ(wire[10], 5);
    EXPECT_EQ(std::string(wire.begin() + 11, wire.begin() + 24), "0123456789ABC");
    EXPECT_EQ(wire[24], 1);
    EXPECT_EQ(wire[25], 0);

    // A short text is filled up with zeros, which keeps the closing 1 at byte 24.
    PushFrame::PushLogIn(frame, 258, "ABC");
    wire = Wire(frame);
    EXPECT_EQ(std::string(wire.begin() + 11, wire.begin() + 14), "ABC");
    EXPECT_EQ(std::vector<uint8_t>(wire.begin() + 14, wire.begin() + 24), std::vector<uint8_t>(10, 0));
    EXPECT_EQ(wire[24], 1);

    PushFrame::MessageNotify(frame, 258, 0x01020304);
    wire = Wire(frame);
    EXPECT_EQ(wire[9], 5);
    EXPECT_EQ(wire[10], 14);
    EXPECT_EQ(std::vector<uint8_t>(wire.begin() + 11, wire.begin() + 15), (std::vector<uint8_t>{4, 3, 2, 1}));

    // Only 32 of the 40 characters fit beside the code in the 33 payload bytes; one more would run
    // into the check word at byte 43.
    const std::string longPosition(40, 'x');
    PushFrame::Position(frame, 258, longPosition.data(), longPosition.size());
    wire = Wire(frame);
    EXPECT_EQ(wire[9], 33);
    EXPECT_EQ(std::string(wire.begin() + 11, wire.begin() + 43), std::string(32, 'x'));
}

TEST(PushFrameTest, AudioFieldsTravelLittleEndianAndComeBack)
{
    tTransmissionData frame{};
    // The four bytes all differ, so any wrong byte order shows up.
    frame.sender = 0xA1B2C3D4;
    frame.kind = FrameKind::Audio;
    frame.sequence = 0x00010203;
    frame.length = 33;
    for (int i = 0; i < 33; ++i)
        frame.payload[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> wire = Wire(frame);
    EXPECT_EQ(std::vector<uint8_t>(wire.begin(), wire.begin() + 10),
              (std::vector<uint8_t>{0xD4, 0xC3, 0xB2, 0xA1, 2, 3, 2, 1, 0, 33}));
    ExpectCheckWord(wire);

    tTransmissionData back{};
    ASSERT_TRUE(PushFrame::FromWire(wire.data(), back));
    EXPECT_EQ(uint32_t(back.sender), uint32_t(frame.sender));
    EXPECT_EQ(uint32_t(back.sequence), uint32_t(frame.sequence));
    EXPECT_EQ(back.length, 33);
    EXPECT_EQ(std::memcmp(back.payload, frame.payload, 33), 0);
}

TEST(PushFrameTest, AnyChangedByteFailsTheCheckAndLeavesTheFrameAlone)
{
    tTransmissionData frame;
    PushFrame::Smiley(frame, 77, 5);
    const std::vector<uint8_t> sound = Wire(frame);
    // The loop covers the check bytes too, so damage to the check word is refused just like damage
    // to the data.
    for (size_t at = 0; at < PushFrame::kSize; ++at)
    {
        SCOPED_TRACE(at);
        std::vector<uint8_t> wire = sound;
        wire[at] ^= 0x10;
        tTransmissionData out;
        // The filler makes a write visible: a sender still reading 0xEEEEEEEE was not touched by
        // the failed read.
        std::memset(&out, 0xEE, sizeof out);
        EXPECT_FALSE(PushFrame::FromWire(wire.data(), out));
        EXPECT_EQ(uint32_t(out.sender), 0xEEEEEEEEu);
    }
}

TEST(PushFrameTest, UserListNodesKeepEachStampWithItsId)
{
    tControlDataUserListNode node;
    node.code = ControlCode::UsersEntered;
    // The zero pair in the middle must come back in its place, so that later stamps do not slide
    // to another id. The last id has its top bit set, to show that large values survive.
    const uint32_t ids[4] = {7, 0, 9, 0x80000001u};
    const uint32_t stamps[4] = {70, 0, 90, 5};
    std::memcpy(node.ids, ids, sizeof ids);
    std::memcpy(node.stamps, stamps, sizeof stamps);
    tTransmissionData frame;
    PushFrame::UserList(frame, 0, node);
    const std::vector<uint8_t> wire = Wire(frame);
    // One code byte, four ids and four stamps of four bytes each make 1 + 16 + 16 = 33.
    EXPECT_EQ(wire[9], 33);
    EXPECT_EQ(wire[10], 11);
    EXPECT_EQ(wire[11], 7);  // first id
    EXPECT_EQ(wire[27], 70); // first stamp at payload byte 17

    tTransmissionData back;
    ASSERT_TRUE(PushFrame::FromWire(wire.data(), back));
    tControlDataUserListNode read;
    ASSERT_TRUE(PushFrame::ReadUserList(back, read));
    EXPECT_EQ(read.code, ControlCode::UsersEntered);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(read.ids[i], ids[i]);
        EXPECT_EQ(read.stamps[i], stamps[i]);
    }
    // One byte short of a full node, the list must be refused rather than read in part.
    back.length = 32;
    EXPECT_FALSE(PushFrame::ReadUserList(back, read));
}
