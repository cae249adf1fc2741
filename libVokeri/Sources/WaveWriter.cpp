// A written file: mono 16-bit PCM WAV, little-endian throughout, 44-byte header.
//
//   offset size value                 offset size value
//    0     4    "RIFF"                 24     4    samples per second
//    4     4    data bytes + 36        28     4    bytes per second (rate × 2)
//    8     4    "WAVE"                 32     2    2 (block align)
//   12     4    "fmt "                 34     2    16 (bits per sample)
//   16     4    16                     36     4    "data"
//   20     2    1 (PCM)                40     4    data bytes (samples × 2)
//   22     2    1 (channels)           44          the samples, signed 16-bit
#include "WaveWriter.h"

#include "LittleEndian.h"
#include "SampleConversion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Vokeri
{
namespace
{
// Append converts this many samples at a time, so its stack buffer is 8192 bytes however long the
// caller's block is.
constexpr size_t kSamplesAWrite = 4096;
}

void WaveWriter::Header(uint32_t frames, int rate, unsigned char* out)
{
    using LittleEndian::Write16;
    using LittleEndian::Write32;
    // Fits 32 bits as long as frames is at most kMaxFrames: 2147483629 frames make 4294967258 data
    // bytes, and the 36 added below still give 4294967294.
    const uint32_t dataBytes = frames * 2;
    std::memcpy(out, "RIFF", 4);
    Write32(out + 4, dataBytes + 36);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    Write32(out + 16, 16);
    Write16(out + 20, 1);
    Write16(out + 22, 1);
    Write32(out + 24, static_cast<uint32_t>(rate));
    Write32(out + 28, static_cast<uint32_t>(rate) * 2);
    Write16(out + 32, 2);
    Write16(out + 34, 16);
    std::memcpy(out + 36, "data", 4);
    Write32(out + 40, dataBytes);
}

bool WaveWriter::WriteFile(const std::string& path, const std::vector<float>& samples, int rate, std::string& error)
{
    WaveWriter writer;
    if (writer.Open(path, rate) && writer.Append(samples.data(), samples.size()) && writer.Finish())
        return true;
    // Copied before the writer goes out of scope; on success the caller's error is left as it was.
    error = writer.Error();
    return false;
}

WaveWriter::~WaveWriter()
{
    // The result is lost here, so a caller that must know whether the file is complete calls
    // Finish first; this second call then finds no open file and does nothing.
    Finish();
}

bool WaveWriter::Open(const std::string& where, int samplesPerSecond)
{
    return OpenWith(where, samplesPerSecond, O_TRUNC);
}

bool WaveWriter::Create(const std::string& where, int samplesPerSecond)
{
    return OpenWith(where, samplesPerSecond, O_EXCL);
}

bool WaveWriter::OpenWith(const std::string& where, int samplesPerSecond, int flags)
{
    // Must come before the fields are reset: a file still open gets its header from its own rate
    // and frames.
    Finish();
    path = where;
    rate = samplesPerSecond;
    frames = 0;
    error.clear();
    reason.clear();
    // With O_CREAT, O_EXCL makes open fail when the name exists, while O_TRUNC empties that file.
    file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (file < 0)
        return Fail(std::strerror(errno));
    unsigned char header[kHeaderBytes];
    // Zero frames for now; this puts the write position at byte 44, where the samples start.
    Header(0, rate, header);
    return WriteAll(header, kHeaderBytes);
}

bool WaveWriter::Append(const float* samples, size_t count)
{
    if (file < 0)
        return false;
    // frames never passes kMaxFrames, so the subtraction cannot wrap. With 10 frames of room and a
    // count of 25, 10 are written and the call then fails.
    const size_t room = static_cast<size_t>(std::min<uint64_t>(count, kMaxFrames - frames));
    unsigned char bytes[2 * kSamplesAWrite];
    for (size_t done = 0; done < room;)
    {
        const size_t n = std::min(room - done, kSamplesAWrite);
        for (size_t i = 0; i < n; ++i)
            LittleEndian::Write16(bytes + 2 * i, static_cast<uint16_t>(SampleConversion::ToInt16(samples[done + i])));
        if (!WriteAll(bytes, 2 * n))
            return false;
        // Counted only after the whole piece is written, so when a later piece fails the header
        // still covers the earlier ones.
        frames += n;
        done += n;
    }
    return room == count || Fail("the file reached the largest size a WAV file can say");
}

bool WaveWriter::Finish()
{
    if (file < 0)
        return false;
    // The header needs the open descriptor, so it goes before close; close runs even when the
    // header failed.
    const bool headed = WriteHeaderAt0();
    const bool closed = close(file) == 0 || Fail(std::strerror(errno));
    // Cleared even when close fails, so the same descriptor is never closed twice.
    file = -1;
    // A failed Append has left its error behind, which makes Finish false even when header and
    // close succeed.
    return headed && closed && error.empty();
}

bool WaveWriter::WriteHeaderAt0()
{
    unsigned char header[kHeaderBytes];
    Header(static_cast<uint32_t>(frames), rate, header);
    if (pwrite(file, header, kHeaderBytes, 0) == static_cast<ssize_t>(kHeaderBytes))
        return true;
    return Fail(errno != 0 ? std::strerror(errno) : "the disk is full");
}

bool WaveWriter::WriteAll(const unsigned char* bytes, size_t count)
{
    while (count > 0)
    {
        // write may take fewer bytes than asked; the loop goes on with the rest, and repeats a
        // call that a signal interrupted.
        const ssize_t n = write(file, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(n < 0 ? std::strerror(errno) : "the disk is full");
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

bool WaveWriter::Fail(const std::string& why)
{
    // Only the first failure since opening is kept, so a later one in Finish does not hide the
    // cause.
    if (error.empty())
    {
        reason = why;
        error = "cannot write '" + path + "': " + why;
    }
    return false;
}

}
