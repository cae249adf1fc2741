// Arbitrary bytes through the block cutter and the push connection's receive path.
// The first byte picks the codec and the segment sizes; the rest is the byte stream.
// A mutated frame's check word would hardly ever match, and the decoder would refuse
// it before its code is read: each whole frame of the stream gets its right check
// word, except those whose check word starts with an odd byte, which keep theirs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BlockCutter.h"
#include "Checksum.h"
#include "LittleEndian.h"
#include "PushServerConnection.h"
#include "RecordingPushHost.h"

namespace
{

const unsigned kCodecs[] = {0, 1, 8, 9, 11};

std::vector<uint8_t> SealedStream(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> stream(data, data + size);
    const size_t frame = Vokeri::PushFrame::kSize;
    const size_t checked = Vokeri::PushFrame::kCheckedBytes;
    for (size_t at = 0; at + frame <= stream.size(); at += frame)
        if ((stream[at + checked] & 1) == 0)
            Vokeri::LittleEndian::Write32(&stream[at + checked], Vokeri::Checksum::Crc(&stream[at], checked));
    return stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // One host per codec for the whole run: its stream out is large to build.
    static RecordingPushHost* hosts[5] = {};
    RecordingPushHost*& chosen = hosts[data[0] % 5];
    if (!chosen)
    {
        chosen = new RecordingPushHost(kCodecs[data[0] % 5]);
        chosen->user.SetUserID(7);
        chosen->user.PeopleList().GetOrAdd(9);
    }
    RecordingPushHost& host = *chosen;
    const std::vector<uint8_t> sealed = SealedStream(data + 1, size - 1);
    const uint8_t* stream = sealed.data();
    const size_t length = sealed.size();
    host.streamOut.Flush();
    host.responses.clear();
    Vokeri::PushServerConnection connection(host);
    Vokeri::BlockCutter cutter;
    cutter.Reset(static_cast<int>(Vokeri::PushFrame::kSize));
    const size_t segment = 1 + data[0] / 5;
    for (size_t at = 0; at < length;)
    {
        const size_t end = at + segment < length ? at + segment : length;
        while (at < end)
        {
            at += cutter.Take(stream + at, end - at);
            if (cutter.Complete())
                connection.OnRead(cutter.Block(), cutter.BlockLength());
        }
        Vokeri::ClientMessages::tMessage message;
        while (connection.GetMessages()->Get(message))
        {
        }
    }
    // Also every block read straight from the stream.
    for (size_t at = 0; at + Vokeri::PushFrame::kSize <= length; at += Vokeri::PushFrame::kSize)
    {
        Vokeri::tTransmissionData frame;
        if (Vokeri::PushFrame::FromWire(stream + at, frame))
        {
            Vokeri::tControlDataUserListNode node;
            Vokeri::PushFrame::ReadUserList(frame, node);
        }
    }
    return 0;
}
