#include "AudioFileDecoder.h"

#include "SampleConversion.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace VokeriApplication
{
namespace
{

// libsndfile's virtual I/O over a read-only byte buffer.
struct MemoryFile
{
    const unsigned char* bytes;
    sf_count_t length;
    sf_count_t at = 0;
};

sf_count_t MemoryLength(void* user)
{
    return static_cast<MemoryFile*>(user)->length;
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user)
{
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? file.at : (whence == SEEK_END ? file.length : 0);
    if (offset < -base || offset > file.length - base)
        return -1;
    file.at = base + offset;
    return file.at;
}

sf_count_t MemoryRead(void* to, sf_count_t n, void* user)
{
    MemoryFile& file = *static_cast<MemoryFile*>(user);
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
    MonoConverter(int rate, std::vector<int16_t>& out) : ratio(double(AudioFileDecoder::kOutputRate) / rate), out(out) {}

    bool Start(std::string& error)
    {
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
        for (;;)
        {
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

bool Refuse(std::vector<int16_t>& out, std::string& error, const std::string& why)
{
    out.clear();
    error = why;
    return false;
}

}

bool AudioFileDecoder::Decode(const void* bytes, size_t length, std::vector<int16_t>& out,
                              std::string& error, FillNotice onFill)
{
    out.clear();
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    MemoryFile memory{static_cast<const unsigned char*>(bytes), static_cast<sf_count_t>(length)};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file)
        return Refuse(out, error, std::string("not a readable audio file: ") + sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > kMaxChannels)
        return Refuse(out, error, "unsupported channel count " + std::to_string(info.channels));
    if (!src_is_valid_ratio(double(kOutputRate) / info.samplerate) || info.samplerate < 1000)
        return Refuse(out, error, "unsupported sample rate " + std::to_string(info.samplerate));
    const size_t maxSamples = size_t(kMaxSeconds) * kOutputRate;
    MonoConverter converter(info.samplerate, out);
    if (!converter.Start(error))
        return Refuse(out, error, error);

    std::vector<float> frames(size_t(kFillFrames) * info.channels);
    std::vector<float> mono(kFillFrames);
    for (;;)
    {
        const sf_count_t got = sf_readf_float(file.get(), frames.data(), kFillFrames);
        for (sf_count_t i = 0; i < got; ++i)
        {
            const float* frame = &frames[size_t(i) * info.channels];
            mono[i] = info.channels >= 2 ? frame[0] + frame[1] : frame[0];
        }
        const bool last = got < kFillFrames;
        if (!converter.Add(mono.data(), static_cast<long>(got), last, error))
            return Refuse(out, error, error);
        if (onFill)
            onFill();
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
