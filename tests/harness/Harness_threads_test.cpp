// End to end through the real programs: vokeri-standin on 127.0.0.1 and two
// vokeri-harness clients on one channel, one talking a speech sample, the other
// writing what it hears.
#include "AudioBuffer.h"
#include "AudioCodec.h"
#include "AudioData.h"
#include "AudioResampler.h"
#include "HarnessProcess.h"
#include "StandIn.h"
#include "TempFolder.h"
#include "WaveReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
constexpr int kDeviceRate = 44100;
constexpr int kWireRate = 8000;
constexpr int kChannel = 1234;
#if defined(__SANITIZE_THREAD__)
constexpr double kWholeTalkCorrelation = 0.85;
#else
constexpr double kWholeTalkCorrelation = 0.9;
#endif

std::vector<float> Resampled(const std::vector<float>& samples, int from, int to)
{
    Vokeri::AudioData in, out;
    in.New(static_cast<int>(samples.size()));
    std::copy(samples.begin(), samples.end(), in.GetSamples());
    out.New(static_cast<int>(static_cast<long long>(samples.size()) * to / from));
    Vokeri::AudioResampler resampler;
    resampler.Setup(from, to);
    resampler.Resample(in, out);
    return std::vector<float>(out.GetSamples(), out.GetSamples() + out.GetCount());
}

// What the wire makes of 8000 Hz samples: the channel's codec (GSM, index 9) there and
// back, frame by frame.
std::vector<float> ThroughTheCodec(const std::vector<float>& samples)
{
    std::unique_ptr<Vokeri::AudioCodec> codec(Vokeri::AudioCodec::NewIndex(9));
    Vokeri::AudioBuffer in, out;
    std::vector<float> decoded;
    const int frame = codec->GetEncodeMinimalSamples(&in);
    for (size_t at = 0; at + frame <= samples.size(); at += frame)
    {
        in.Put(&samples[at], static_cast<unsigned>(frame));
        Vokeri::tTransmissionData data{};
        codec->Encode(&in, &data);
        codec->Decode(&data, &out);
        std::vector<float> block(frame);
        out.Get(block.data(), static_cast<unsigned>(frame), false);
        decoded.insert(decoded.end(), block.begin(), block.end());
    }
    return decoded;
}

// Normalised cross-correlation of `reference` against `signal` shifted by `lag`.
double CorrelationAt(const std::vector<float>& reference, const std::vector<float>& signal, long lag, size_t from = 0,
                     size_t count = SIZE_MAX)
{
    double both = 0, ref = 0, sig = 0;
    const size_t end = std::min(reference.size(), from + std::min(count, reference.size()));
    for (size_t i = from; i < end; ++i)
    {
        const long j = lag + static_cast<long>(i);
        const double s = j >= 0 && j < static_cast<long>(signal.size()) ? signal[j] : 0.0;
        both += reference[i] * s;
        ref += reference[i] * reference[i];
        sig += s * s;
    }
    return ref > 0 && sig > 0 ? both / std::sqrt(ref * sig) : 0.0;
}

// The lag (in samples) at which `reference` best matches `signal` at or after `from`:
// first on 10 ms energy envelopes, then sample by sample around that.
long BestLag(const std::vector<float>& reference, const std::vector<float>& signal, long from = 0)
{
    constexpr int kStep = kWireRate / 100;
    const auto envelope = [](const std::vector<float>& x) {
        std::vector<float> e(x.size() / kStep);
        for (size_t i = 0; i < e.size(); ++i)
            for (int k = 0; k < kStep; ++k)
                e[i] += x[i * kStep + k] * x[i * kStep + k];
        return e;
    };
    const std::vector<float> refEnvelope = envelope(reference), sigEnvelope = envelope(signal);
    long coarse = from / kStep;
    double best = -1;
    for (long lag = from / kStep; lag < static_cast<long>(sigEnvelope.size()); ++lag)
    {
        const double c = CorrelationAt(refEnvelope, sigEnvelope, lag);
        if (c > best)
            best = c, coarse = lag;
    }
    long fine = coarse * kStep;
    best = -1;
    for (long lag = coarse * kStep - 2 * kStep; lag <= coarse * kStep + 2 * kStep; ++lag)
    {
        const double c = CorrelationAt(reference, signal, lag);
        if (c > best)
            best = c, fine = lag;
    }
    return fine;
}

// The first sample whose magnitude reaches a tenth of the loudest, at or after `from`.
long Onset(const std::vector<float>& x, long from = 0)
{
    float loudest = 0;
    for (float s : x)
        loudest = std::max(loudest, std::abs(s));
    for (long i = from; i < static_cast<long>(x.size()); ++i)
        if (std::abs(x[i]) >= loudest / 10)
            return i;
    return -1;
}

class HarnessTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        speech = folder.Path() + "/speech.wav";
        const std::string make = "espeak-ng -s 150 -w '" + folder.Path() +
                                 "/voice.wav' 'Hello Bob, this is Alice.' && sox -q '" + folder.Path() +
                                 "/voice.wav' -r 44100 -c 1 -b 16 '" + speech + "'";
        ASSERT_EQ(std::system(make.c_str()), 0)
            << "the speech sample needs espeak-ng and sox (scripts/install-deps.sh)";
        std::vector<float> sent;
        int rate = 0;
        std::string error;
        ASSERT_TRUE(Vokeri::WaveReader::ReadFile(speech, {}, sent, rate, error)) << error;
        ASSERT_EQ(rate, kDeviceRate);
        reference = ThroughTheCodec(Resampled(sent, kDeviceRate, kWireRate));
    }

    // What the listener wrote, at the wire rate.
    std::vector<float> Heard()
    {
        std::vector<float> heard;
        int rate = 0;
        std::string error;
        EXPECT_TRUE(Vokeri::WaveReader::ReadFile(folder.Path() + "/heard.wav", {}, heard, rate, error)) << error;
        return Resampled(heard, kDeviceRate, kWireRate);
    }

    // The heard copy of the talk lines up with what was sent: high correlation at the
    // lag where the heard talk begins, and in every loud quarter second of it (a frame
    // lost or repeated after the acknowledgement would shift the rest, and speech
    // shifted by a frame correlates far lower). The whole-talk figure is 0.94-0.97 in
    // plain and address-sanitizer builds; the thread sanitizer slows both clients'
    // real-time threads several times over, which takes it down to 0.90-0.93 and now
    // and then just below 0.9.
    void ExpectHeardAt(const std::vector<float>& heard, long lag)
    {
        EXPECT_GT(CorrelationAt(reference, heard, lag), kWholeTalkCorrelation) << "lag " << lag;
        EXPECT_NEAR(Onset(heard, lag - kWireRate / 10), lag + Onset(reference), kWireRate / 50);
        constexpr size_t kWindow = kWireRate / 4;
        for (size_t from = 0; from + kWindow <= reference.size(); from += kWindow)
        {
            double energy = 0;
            for (size_t i = from; i < from + kWindow; ++i)
                energy += reference[i] * reference[i];
            if (energy / kWindow < 1e-4)
                continue;
            EXPECT_GT(CorrelationAt(reference, heard, lag, from, kWindow), 0.8) << "window at " << from;
        }
    }

    StandIn standIn{VOKERI_HARNESS_WORLD};
    TempFolder folder;
    std::string speech;
    std::vector<float> reference; // the speech as the wire carries it, at 8000 Hz
};

// A stage time a client printed ("clock: <stage> at <seconds> s"); -1 when missing.
double StageTime(const std::string& log, const std::string& stage)
{
    const std::string label = "clock: " + stage + " at ";
    const size_t at = log.find(label);
    return at == std::string::npos ? -1 : std::atof(log.c_str() + at + label.size());
}

// Each stage of the sound path is reached, on the shared clock, no sooner than the one
// before it; sending resumes at a later step than the one that sent the first frames.
void ExpectStagesInPathOrder(const std::string& talker, const std::string& listener)
{
    const struct
    {
        const std::string& log;
        const char* stage;
    } path[] = {
        {talker, "press-taken"},        {talker, "rising-edge"},     {talker, "first-sent"},
        {listener, "first-received"},   {talker, "sending-resumed"}, {talker, "preload-sent"},
        {listener, "preload-received"},
    };
    double previous = 0;
    for (const auto& step : path)
    {
        const double at = StageTime(step.log, step.stage);
        EXPECT_GE(at, previous) << step.stage << " before the stage ahead of it (or never)\n" << talker << listener;
        previous = std::max(previous, at);
    }
    EXPECT_GT(StageTime(talker, "sending-resumed"), StageTime(talker, "first-sent")) << talker;
    // The block that began to play is stamped at its start, and frames that came while it
    // ran may have taken the ring past its preload before it read (a slow block under a
    // sanitizer shows it): playing follows the first frames, not the watcher's stamp.
    EXPECT_GT(StageTime(listener, "playing"), StageTime(listener, "first-received")) << listener;
}

TEST_F(HarnessTest, TheListenerHearsTheTalkLinedUpWithWhatWasSent)
{
    HarnessProcess bob(VOKERI_HARNESS_PATH, folder.Path(), "bob", "builder", standIn.Port(), kChannel,
                       {"--seconds", "9", "--speaker", folder.Path() + "/heard.wav"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    HarnessProcess alice(VOKERI_HARNESS_PATH, folder.Path(), "alice", "wonderland", standIn.Port(), kChannel,
                         {"--seconds", "7", "--mic", speech, "--talk"});
    ASSERT_TRUE(alice.Wait(30)) << alice.Log();
    ASSERT_TRUE(bob.Wait(30)) << bob.Log();
    EXPECT_NE(
        alice.Log().find("report: logged in yes, joined channel 1234, push link up, talk started and acknowledged"),
        std::string::npos)
        << alice.Log();
    EXPECT_NE(bob.Log().find("report: logged in yes, joined channel 1234, push link up"), std::string::npos)
        << bob.Log();

    ExpectStagesInPathOrder(alice.Log(), bob.Log());

    const std::vector<float> heard = Heard();
    ExpectHeardAt(heard, BestLag(reference, heard));
}

// The time of the last log line that ends with `what`, in the client's seconds; -1 none.
double LastTime(const std::string& log, const std::string& what)
{
    double last = -1;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t close = line.find("] ");
        if (close == std::string::npos || line.compare(close + 2, std::string::npos, what) != 0)
            continue;
        last = std::atof(line.c_str() + line.find_last_of(' ', close) + 1);
    }
    return last;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(HarnessTest, APushDropMidTalkEndsInAReconnectAndAWorkingSecondTalk)
{
    HarnessProcess bob(VOKERI_HARNESS_PATH, folder.Path(), "bob", "builder", standIn.Port(), kChannel,
                       {"--seconds", "16", "--speaker", folder.Path() + "/heard.wav"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    HarnessProcess alice(VOKERI_HARNESS_PATH, folder.Path(), "alice", "wonderland", standIn.Port(), kChannel,
                         {"--seconds", "14", "--mic", speech, "--talk", "--talks", "2"});
    // Half a second into the first talk the server cuts the next frame it sends (one
    // of the talk's frames to the listener) and closes that connection.
    for (int i = 0; i < 1000 && alice.Log().find("talk acknowledged") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(standIn.PushFault("closemidframe"));
    ASSERT_TRUE(alice.Wait(30)) << alice.Log();
    ASSERT_TRUE(bob.Wait(30)) << bob.Log();

    const std::string both = alice.Log() + bob.Log();
    EXPECT_EQ(Count(alice.Log(), "talk acknowledged by the server"), 2u) << alice.Log();
    const double closed = std::max(LastTime(alice.Log(), "push link closed"), LastTime(bob.Log(), "push link closed"));
    const double confirmed =
        std::max(LastTime(alice.Log(), "push link confirmed"), LastTime(bob.Log(), "push link confirmed"));
    EXPECT_GT(closed, 2.0) << both; // the drop, after the joins
    EXPECT_GT(confirmed, closed) << both;

    // The second talk begins after every link is up again; the listener hears it whole.
    const std::vector<float> heard = Heard();
    ExpectHeardAt(heard, BestLag(reference, heard, static_cast<long>(confirmed * kWireRate)));
}
}
