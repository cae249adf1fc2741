// Voice frames received from a loopback socket, cut, checked and decoded into stream out
// per second, as a multiple of one talker's 50 frames a second. A thread of this
// process plays the push server and sends frames as fast as the socket takes them.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <glib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Figures.h"
#include "Loopback.h"
#include "PushServerConnection.h"
#include "RecordingPushHost.h"

using namespace Vokeri;

namespace
{

const int kFramesPerIteration = 1000;

// Accepts one connection on 127.0.0.1 and sends sealed voice frames until stopped.
class FrameSource
{
public:
    explicit FrameSource(AudioCodec& codec)
    {
        listener = ListenOnLoopback(1, port);
        Fill(codec);
        sender = std::thread([this] { Send(); });
    }
    ~FrameSource()
    {
        stop = true;
        shutdown(listener, SHUT_RDWR);
        sender.join();
        close(listener);
    }

    int port = 0;

private:
    void Fill(AudioCodec& codec)
    {
        AudioBuffer in;
        std::vector<float> samples(8000);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.3f * static_cast<float>((i % 40) - 20) / 20.0f;
        in.Put(samples.data(), static_cast<unsigned>(samples.size()));
        for (uint32_t sequence = 0; sequence < 64; ++sequence)
        {
            tTransmissionData frame{};
            while (!codec.Encode(&in, &frame))
                in.Put(samples.data(), static_cast<unsigned>(samples.size()));
            frame.sender = 44;
            frame.kind = FrameKind::Audio;
            frame.sequence = sequence;
            uint8_t wire[PushFrame::kSize];
            PushFrame::ToWire(frame, wire);
            bytes.insert(bytes.end(), wire, wire + sizeof wire);
        }
    }

    void Send()
    {
        const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            return;
        while (!stop && send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0)
        {
        }
        close(peer);
    }

    int listener = -1;
    std::vector<uint8_t> bytes;
    std::atomic<bool> stop{false}; // written by the benchmark thread, read by the sender
    std::thread sender;
};

void BM_ReceiveFrames(benchmark::State& state)
{
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    {
        RecordingPushHost host(static_cast<unsigned>(state.range(0)));
        host.user.SetUserID(7);
        FrameSource source(*host.codec);
        host.SetChannel(1000, "127.0.0.1", source.port);
        PushServerConnection connection(host);
        connection.Open();
        while (!connection.IsOpen() && host.responses.empty())
            g_main_context_iteration(context, TRUE);
        for (auto _ : state)
        {
            const int target = host.talkerRestarts + kFramesPerIteration;
            while (host.talkerRestarts < target && connection.IsOpen())
                g_main_context_iteration(context, TRUE);
            ClientMessages::tMessage message;
            while (connection.GetMessages()->Get(message))
            {
            }
            host.streamOut.Flush();
        }
        if (!connection.IsOpen() || connection.GetBadFrames() != 0 || host.codec->GetRejectedFrames() != 0)
            state.SkipWithError("the link failed or frames were refused");
        state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
}
BENCHMARK(BM_ReceiveFrames)->Arg(9)->Arg(8)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    // With codec 8 (ADPCM) the figure measures the link; codec 9's run shows what its
    // decoder (about 30 us a frame) leaves of it.
    const double framesPerSecond = kFramesPerIteration / (TimeOf(times, "BM_ReceiveFrames/8/real_time") * 1e-9);
    PrintFigure("rx_frames_over_talker", framesPerSecond / 50.0, "x");
    return 0;
}
