// Arbitrary bytes through the block cutter and the push connection's receive path.
// The first byte picks the codec and the segment sizes; the rest is the byte stream.
#include <cstddef>
#include <cstdint>

#include "BlockCutter.h"
#include "PushServerConnection.h"
#include "RecordingPushHost.h"

namespace {

const unsigned kCodecs[] = {0, 1, 8, 9, 11};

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
    host.streamOut.Flush();
    host.responses.clear();
    Vokeri::PushServerConnection connection(host);
    Vokeri::BlockCutter cutter;
    cutter.Reset(static_cast<int>(Vokeri::PushFrame::kSize));
    const size_t segment = 1 + data[0] / 5;
    for (size_t at = 1; at < size;)
    {
        const size_t end = at + segment < size ? at + segment : size;
        while (at < end)
        {
            at += cutter.Take(data + at, end - at);
            if (cutter.Complete())
                connection.OnRead(cutter.Block(), cutter.BlockLength());
        }
        Vokeri::ClientMessages::tMessage message;
        while (connection.GetMessages()->Get(message))
        {
        }
    }
    // Also every block read straight from the input, so that frames with a right check
    // word are easy to reach from a seed.
    for (size_t at = 1; at + Vokeri::PushFrame::kSize <= size; at += Vokeri::PushFrame::kSize)
    {
        Vokeri::tTransmissionData frame;
        if (Vokeri::PushFrame::FromWire(data + at, frame))
        {
            Vokeri::tControlDataUserListNode node;
            Vokeri::PushFrame::ReadUserList(frame, node);
        }
    }
    return 0;
}
