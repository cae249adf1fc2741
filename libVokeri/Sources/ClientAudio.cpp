/*
 * Runs the sound path between the device and the 8000 Hz streams. SetAudioInfo fits the
 * resamplers, rings, tones and sounds to the device rate; until it has, AudioProcess leaves blocks
 * alone. For each block, AudioProcess first applies queued flushes and fixes the block's 8000 Hz
 * length, then follows a change of the sending state, passes the microphone to stream in or to the
 * trail, and last overwrites the same samples with speaker sound. Both directions share
 * blockEightKilo and the buffers work and scratch, so one step must be done with them before the
 * next begins.
 */
#include "Client.h"

#include "AutoTalk.h"
#include "CommunicationEngine.h"
#include "LittleEndian.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "SampleConversion.h"

#include <vector>

namespace Vokeri
{
namespace
{
constexpr int kWireRate = 8000;
constexpr int kResourceRate = 44100;
const char* const kSmileyNames[7] = {"smile_00.raw", "smile_01.raw", "smile_02.raw", "smile_03.raw",
                                     "smile_04.raw", "smile_05.raw", "smile_06.raw"};
}

// The thread that opens the sound stream, while no stream runs.
void Client::SetAudioInfo(int rate, int)
{
    if (rate <= 0)
        return;
    // Set ahead of the sounds below, because LoadSoundResource takes its target length and rate
    // from deviceRate.
    deviceRate = rate;
    // The remainder counts in fractions of the old rate and means nothing at a new one.
    eightKiloRemainder = 0;
    inputResampler.Setup(rate, kWireRate);
    outputResampler.Setup(kWireRate, rate);
    replayResampler.Setup(kWireRate, rate);
    cueRing.SetSampleRate(rate);
    microphoneTrail.SetSampleRate(rate);
    // Replay keeps received sound before it is resampled, so this ring runs at 8000 Hz while the
    // cue ring and the trail run at the device rate.
    replayRing.SetSampleRate(kWireRate);
    newEventTone.NewSignal(rate);
    startTone.NewSignal(rate);
    ackTone.NewSignal(rate);
    endTone.NewSignal(rate);
    autoTalk->Meter().SetSamplerate(rate);
    LoadSoundResource("online.raw", onlineSound);
    for (int i = 0; i < 7; ++i)
        LoadSoundResource(kSmileyNames[i], smileySounds[i]);
    LoadSoundResource("zms.raw", messageSound);
}

// Raw 16-bit little-endian mono at 44100 Hz, resampled to the device rate. A sound
// that cannot be loaded keeps what it had.
void Client::LoadSoundResource(const char* name, AudioData& out)
{
    std::string resource = name;
    const int size = delegate->OnGetResourceSize(resource);
    if (size <= 0)
        return;
    std::vector<unsigned char> bytes(size);
    if (!delegate->OnLoadResource(resource, bytes.data(), size))
        return;
    // An odd last byte is dropped.
    const int n = size / 2;
    AudioData source;
    source.New(n);
    for (int i = 0; i < n; ++i)
        source.GetSamples()[i] = SampleConversion::ToFloat(static_cast<int16_t>(LittleEndian::Read16(&bytes[2 * i])));
    // The product is formed in double, since an int would overflow: 50000 samples times 48000 is
    // 2.4 billion. A sound of 44100 samples becomes 48000 at a 48000 Hz device.
    out.New(static_cast<int>(static_cast<double>(deviceRate) * n / kResourceRate));
    AudioResampler resampler;
    resampler.Setup(kResourceRate, deviceRate);
    resampler.Resample(source, out);
}

// Audio thread: one mono block in place, microphone in, speaker out.
void Client::AudioProcess(float* samples, int count)
{
    const int rate = deviceRate;
    if (rate <= 0 || count <= 0 || !samples)
        return;
    DrainToAudio();
    view.Reference(samples, count);
    CountEightKilo(count);
    // Asked once per block, so the edge handling and the branch below act on the same answer.
    const bool sending = engine->HasToSendAudio();
    if (sending != lastSending)
        FollowSendingState(sending);
    // Voice activation measures the raw microphone, before the input gain and before the block is
    // silenced.
    autoTalk->Meter().Measure(view);
    if (sending)
    {
        if (flushQueueWhenTalk)
            manager->GetStreamOut()->Flush();
        AudioProcessFromInToStream(view, blockEightKilo);
    }
    else
    {
        // The trail is fed only while not sending; it supplies the half second that
        // FollowSendingState puts out at the next press.
        manager->GetAudioMeterIn()->MeasureSilence(blockEightKilo);
        microphoneTrail.Put(view);
    }
    // The microphone has to be wiped here: cues and replay are mixed onto the block, so it would
    // otherwise be heard in the speaker.
    view.Silence();
    AudioProcessFromStreamToOut(view);
    // Mixed after the output gain, so the user's own voice follows the input gain alone.
    if (playThru && sending)
        view.Mix(&playThruCopy);
    view.Clip(1.0f);
    clockKeeper.BlockProcessed(static_cast<double>(count) / rate);
}

// The 8000 Hz count of this block, carrying the remainder so that, say, 512-frame
// blocks at 44100 Hz alternate between 92 and 93 samples and average exactly 8000 Hz.
void Client::CountEightKilo(int count)
{
    const int rate = deviceRate;
    if (rate == kWireRate)
    {
        blockEightKilo = count;
        return;
    }
    // With 512 frames at 44100 Hz, 4096000 / 44100 gives 92 and leaves 38800; the next block's
    // 4134800 gives 93 and leaves 33500.
    const long long total = static_cast<long long>(count) * kWireRate + eightKiloRemainder;
    blockEightKilo = static_cast<int>(total / rate);
    eightKiloRemainder = static_cast<int>(total % rate);
}

// Flushes asked for through the queue are carried out here on the audio thread, before the block
// reads either ring; the queue is emptied each time.
void Client::DrainToAudio()
{
    int code = 0;
    int value = 0;
    ToAudioMessages& queue = *manager->GetClientToAudioQueue();
    while (queue.Get(code, value))
    {
        if (code == ToAudio::FlushStreamOut)
            manager->GetStreamOut()->Flush();
        else if (code == ToAudio::FlushReplay)
            replayRing.Flush();
    }
}

// Rising edge: the half second before the press goes out first. Falling edge: stream
// in is padded to whole codec frames before the end mark.
void Client::FollowSendingState(bool sending)
{
    const int rate = deviceRate;
    AudioBuffer& streamIn = *manager->GetStreamIn();
    if (sending)
    {
        // The reset comes before the trail is put in, or it would discard that half second.
        streamIn.Reset();
        const int half = rate / 2;
        scratch.SetCount(half);
        if (!microphoneTrail.Get(scratch.GetSamples(), static_cast<unsigned int>(scratch.GetCount()), false))
            scratch.Silence();
        // Goes out ahead of the live block through the same gain and resampler; at 44100 Hz, 22050
        // samples become 4000.
        AudioProcessFromInToStream(scratch,
                                   static_cast<int>(static_cast<long long>(scratch.GetCount()) * kWireRate / rate));
    }
    else
    {
        const int frame = manager->GetCodecSlot().GetEncodeMinimalSamples(&streamIn);
        // With a frame of 320 and 1000 samples written, 40 are left over and 280 of silence
        // complete the fourth frame. A frame size of 0 skips the padding and the division.
        const int partial = frame > 0 ? static_cast<int>(streamIn.GetAbsWritten() % frame) : 0;
        if (partial != 0)
        {
            paddingReport.store(frame - partial, std::memory_order_relaxed);
            streamIn.FillSilence(frame - partial);
        }
        engine->TriggerEndInputStream();
    }
    replayOn = false;
    lastSending = sending;
}

// Changes the block in place; eightKilo is its length at 8000 Hz, which the caller works out
// because the trail and a live block differ in length.
void Client::AudioProcessFromInToStream(AudioData& block, int eightKilo)
{
    block.ApplyVolume(inputGain);
    block.Clip(1.0f);
    if (playThru)
        playThruCopy.Copy(&block, false);
    AudioBuffer& streamIn = *manager->GetStreamIn();
    AudioLevel& meter = *manager->GetAudioMeterIn();
    if (deviceRate == kWireRate)
    {
        meter.Measure(block);
        streamIn.Put(block);
    }
    else
    {
        work.SetCount(eightKilo);
        inputResampler.Resample(block, work);
        meter.Measure(work);
        streamIn.Put(work);
    }
    AudioTapPass pass(audioTap);
    if (IClientAudioDelegate* tap = pass.Tap())
        tap->OnAudioTransmitting(block.GetSamples(), block.GetCount());
}

// The block is silent on entry.
void Client::AudioProcessFromStreamToOut(AudioData& block)
{
    const int q = blockEightKilo;
    const int count = block.GetCount();
    AudioBufferTrigStream& streamOut = *manager->GetStreamOut();
    work.SetCount(q);
    const bool received = streamOut.Get(work, true);
    if (received)
    {
        work.Smooth(smoothingGain, streamOut.GetAvailable() > q);
        manager->GetAudioMeterOut()->Measure(work);
        // Stored before the output gain, which a replay then receives in its own turn; arriving
        // speech also ends a running replay.
        replayRing.Put(work);
        replayOn = false;
        // Replaces the block's content, so cues and replay can be mixed in only after this.
        outputResampler.Resample(work, block);
        AudioTapPass pass(audioTap);
        if (IClientAudioDelegate* tap = pass.Tap())
            tap->OnAudioReceiving(block.GetSamples(), count);
        autoTalk->Reset();
    }
    if (cueRing.GetAvailable() > 0)
    {
        work.SetCount(count);
        if (cueRing.Get(work, true))
            block.Mix(&work);
    }
    // Replay has its own resampler, apart from the one for live speech, and switches itself off
    // once the ring cannot fill a block.
    if (replayOn)
    {
        work.SetCount(q);
        if (replayRing.Get(work, true))
        {
            scratch.SetCount(count);
            replayResampler.Resample(work, scratch);
            block.Mix(&scratch);
        }
        else
            replayOn = false;
    }
    block.ApplyVolume(outputGain);
    // Cues and replay do not move the output meter; without received speech it is given silence.
    if (!received)
        manager->GetAudioMeterOut()->MeasureSilence(q);
}
}
