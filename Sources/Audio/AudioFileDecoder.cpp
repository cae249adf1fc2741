/*
 * Turns the bytes of a whole audio file into finished samples in one blocking pass. Decode first
 * walks the RIFF chunks itself, then lets libsndfile read the bytes through callbacks on a
 * MemoryFile, whose budget shrinks with each read and seek. Blocks of float frames are folded to
 * mono and passed to MonoConverter, which appends to the caller's vector. Failures leave through
 * Refuse, so no partial sound remains in that vector.
 */
#include "Audio/AudioFileDecoder.h"

#include "SampleConversion.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace VokeriApplication
{
namespace
{
const char* const kEndlessWork = "a damaged audio file: the decoder kept reading far past its end";

// libsndfile's virtual I/O over a read-only byte buffer. The work it may ask for is
// bounded: a damaged file must not keep the decoder reading or seeking for ever. Past
// the bound every read gives nothing and every seek fails, and the decoder refuses.
struct MemoryFile
{
    // The budget is computed from this->length, so length must stay declared before workLeft. A
    // file of 1,048,576 bytes gets 64 * 1,048,576 + 16,777,216 = 83,886,080 units.
    MemoryFile(const void* bytes, size_t length)
        : bytes(static_cast<const unsigned char*>(bytes)), length(static_cast<sf_count_t>(length)),
          workLeft(kWorkPerByte * this->length + kWorkAllowance)
    {
    }

    // Charges a call that moves `n` bytes; false once the bound is spent.
    bool Charge(sf_count_t n)
    {
        // The charge follows the bytes asked for, not those delivered: a read of 4096 costs 4160.
        // The fixed part makes seeks and empty reads use up the budget too. Nothing is paid back,
        // so a spent budget stays spent.
        workLeft -= kWorkPerCall + std::max<sf_count_t>(0, n);
        return workLeft >= 0;
    }
    bool Exhausted() const { return workLeft < 0; }

    // Decoding reads each byte a few times at most; a header or two is read again.
    static constexpr sf_count_t kWorkPerByte = 64;
    static constexpr sf_count_t kWorkAllowance = sf_count_t(16) << 20;
    static constexpr sf_count_t kWorkPerCall = 64;

    const unsigned char* bytes;
    sf_count_t length;
    sf_count_t at = 0;
    sf_count_t workLeft;
};

sf_count_t MemoryLength(void* user)
{
    return static_cast<MemoryFile*>(user)->length;
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user)
{
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? file.at : (whence == SEEK_END ? file.length : 0);
    // Both limits are tested before the sum is made, so a huge offset cannot overflow, and the
    // position stays within 0 to length. With length 100 and position 40, a relative seek of 60
    // lands on the end and one of -41 fails.
    if (!file.Charge(0) || offset < -base || offset > file.length - base)
        return -1;
    file.at = base + offset;
    return file.at;
}

sf_count_t MemoryRead(void* to, sf_count_t n, void* user)
{
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    if (!file.Charge(n))
        return 0;
    // A request beyond the end is shortened, and at the end it gives 0, which libsndfile takes as
    // the end of the file.
    const sf_count_t got = std::max<sf_count_t>(0, std::min(n, file.length - file.at));
    if (got > 0)
        std::memcpy(to, file.bytes + file.at, static_cast<size_t>(got));
    file.at += got;
    return got;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t MemoryTell(void* user)
{
    return static_cast<MemoryFile*>(user)->at;
}

struct SndFileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};

struct ResamplerDeleter
{
    void operator()(SRC_STATE* state) const { src_delete(state); }
};

// Turns mono float blocks at the file's rate into 16-bit samples at 44100 Hz.
class MonoConverter
{
public:
    MonoConverter(int rate, std::vector<int16_t>& out) : ratio(double(AudioFileDecoder::kOutputRate) / rate), out(out)
    {
    }

    bool Start(std::string& error)
    {
        // A file already at the output rate gets no resampler, and Add takes the missing state as
        // the sign to pass samples through. Add therefore relies on Start having succeeded.
        if (ratio == 1.0)
            return true;
        int code = 0;
        state.reset(src_new(SRC_SINC_BEST_QUALITY, 1, &code));
        if (!state)
            error = std::string("cannot start the rate conversion: ") + src_strerror(code);
        return state != nullptr;
    }

    bool Add(const float* mono, long n, bool last, std::string& error)
    {
        if (!state)
        {
            Append(mono, n);
            return true;
        }
        SRC_DATA data{};
        data.data_in = mono;
        data.input_frames = n;
        data.src_ratio = ratio;
        data.end_of_input = last ? 1 : 0;
        // One call may use only part of the input, so the loop goes on until all is taken. On the
        // last block it also continues until a call yields nothing, which drains the tail the
        // filter still holds.
        for (;;)
        {
            // Sized for what is left of the input, with some spare: 10240 frames at 22050 Hz have
            // ratio 2 and get 20544 floats.
            converted.resize(static_cast<size_t>(std::max(4096.0, data.input_frames * ratio + 64)));
            data.data_out = converted.data();
            data.output_frames = static_cast<long>(converted.size());
            if (const int code = src_process(state.get(), &data))
            {
                error = std::string("the rate conversion failed: ") + src_strerror(code);
                return false;
            }
            Append(converted.data(), data.output_frames_gen);
            data.data_in += data.input_frames_used;
            data.input_frames -= data.input_frames_used;
            if (data.input_frames == 0 && (!last || data.output_frames_gen == 0))
                return true;
        }
    }

private:
    void Append(const float* samples, long n)
    {
        for (long i = 0; i < n; ++i)
            out.push_back(Vokeri::SampleConversion::ToInt16(samples[i]));
    }

    double ratio;
    std::vector<int16_t>& out;
    std::unique_ptr<SRC_STATE, ResamplerDeleter> state;
    std::vector<float> converted;
};

uint32_t Word32(const unsigned char* at, bool bigEndian)
{
    if (bigEndian)
        return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
    return uint32_t(at[3]) << 24 | uint32_t(at[2]) << 16 | uint32_t(at[1]) << 8 | at[0];
}

// A RIFF file's top-level chunk that claims more bytes than the file holds, as an
// empty text when there is none (or the file is no RIFF file). libsndfile 1.2 loops
// for ever on some of them; the sound data's own chunk may run past the end, as in a
// recording cut short, which libsndfile reads up to the end.
std::string OverlongRiffChunk(const unsigned char* bytes, size_t length)
{
    constexpr size_t kHeader = 12; // "RIFF", the size, the form type
    constexpr size_t kChunkHead = 8;
    if (length < kHeader)
        return "";
    const std::string magic(reinterpret_cast<const char*>(bytes), 4);
    if (magic != "RIFF" && magic != "RIFX" && magic != "RF64" && magic != "BW64")
        return "";
    const bool bigEndian = magic == "RIFX";
    // The subtraction cannot wrap, because the position never passes length here: the check at the
    // end of the loop body leaves first.
    for (size_t at = kHeader; length - at >= kChunkHead;)
    {
        const std::string name(reinterpret_cast<const char*>(bytes + at), 4);
        const size_t size = Word32(bytes + at + 4, bigEndian);
        const size_t body = at + kChunkHead;
        if (size > length - body)
            return name == "data" ? "" : name;
        // RIFF chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20, and
        // the next chunk starts at 26.
        at = body + size + (size & 1);
        if (at > length)
            break;
    }
    return "";
}

// The reason may be the error string itself, as when the converter has already filled it;
// assigning a string to itself is harmless.
bool Refuse(std::vector<int16_t>& out, std::string& error, const std::string& why)
{
    out.clear();
    error = why;
    return false;
}

}

bool AudioFileDecoder::Decode(const void* bytes, size_t length, std::vector<int16_t>& out, std::string& error,
                              const FillNotice& onFill)
{
    out.clear();
    const std::string overlong = OverlongRiffChunk(static_cast<const unsigned char*>(bytes), length);
    if (!overlong.empty())
        return Refuse(out, error,
                      "a damaged audio file: its '" + overlong + "' chunk claims more bytes than the file holds");
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    MemoryFile memory(bytes, length);
    SF_INFO info{};
    // Declared after the I/O table and the memory file, so it is destroyed first and sf_close
    // still finds both alive.
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    // Asked before the null check, so that a spent budget is reported as such whether or not the
    // open succeeded.
    if (memory.Exhausted())
        return Refuse(out, error, kEndlessWork);
    if (!file)
        return Refuse(out, error, std::string("not a readable audio file: ") + sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > kMaxChannels)
        return Refuse(out, error, "unsupported channel count " + std::to_string(info.channels));
    // A rate of 0 makes the ratio infinite, which libsamplerate rejects, so the later division is
    // never reached with it. Rates below 1000 are refused even where the ratio would pass.
    if (!src_is_valid_ratio(double(kOutputRate) / info.samplerate) || info.samplerate < 1000)
        return Refuse(out, error, "unsupported sample rate " + std::to_string(info.samplerate));
    const size_t maxSamples = size_t(kMaxSeconds) * kOutputRate;
    MonoConverter converter(info.samplerate, out);
    if (!converter.Start(error))
        return Refuse(out, error, error);

    std::vector<float> frames(size_t(kFillFrames) * info.channels);
    std::vector<float> mono(kFillFrames);
    sf_count_t framesRead = 0;
    for (;;)
    {
        const sf_count_t got = sf_readf_float(file.get(), frames.data(), kFillFrames);
        if (memory.Exhausted())
            return Refuse(out, error, kEndlessWork);
        for (sf_count_t i = 0; i < got; ++i)
        {
            const float* frame = &frames[size_t(i) * info.channels];
            mono[i] = info.channels >= 2 ? frame[0] + frame[1] : frame[0];
        }
        // A short block marks the end. A file of exactly 20480 frames needs a third read that
        // gives 0, and that empty block still drains the converter.
        const bool last = got < kFillFrames;
        if (!converter.Add(mono.data(), static_cast<long>(got), last, error))
            return Refuse(out, error, error);
        framesRead += got;
        // The frame count comes from the file and may be too low, hence the cap at 1.
        const double done = info.frames > 0 ? std::min(1.0, double(framesRead) / double(info.frames)) : 0.0;
        if (onFill && !onFill(done))
            return Refuse(out, error, kStopped);
        // Checked after each block, so the vector can pass 3600 * 44100 = 158,760,000 samples by
        // one converted block before the refusal.
        if (out.size() > maxSamples)
            return Refuse(out, error, "the sound is longer than " + std::to_string(kMaxSeconds / 60) + " minutes");
        if (last)
            break;
    }
    if (out.empty())
        return Refuse(out, error, "the file holds no samples");
    return true;
}

}
