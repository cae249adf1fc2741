#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vokeri
{

// Writes mono 16-bit PCM WAV files as their samples come: the 44-byte header goes first
// with empty sizes, Finish fills them in, so a file cut short still reads as a WAV file
// of what its header says. Samples are written straight to the file (no buffer kept), so
// another reader sees them as they come. One thread at a time.
class WaveWriter
{
public:
    static constexpr size_t kHeaderBytes = 44;
    // The header's 32-bit sizes bound a file.
    static constexpr uint64_t kMaxFrames = (0xFFFFFFFFull - 36) / 2;

    // The header of a file of `frames` samples at `rate`.
    static void Header(uint32_t frames, int rate, unsigned char* out);
    // A whole file at once (Open, Append, Finish), replacing one of that name.
    static bool WriteFile(const std::string& path, const std::vector<float>& samples, int rate, std::string& error);

    WaveWriter() = default;
    ~WaveWriter(); // closes the file, completing its header
    WaveWriter(const WaveWriter&) = delete;
    WaveWriter& operator=(const WaveWriter&) = delete;

    // Creates the file, or empties the one of that name; false with Error when it cannot
    // be written.
    bool Open(const std::string& path, int rate);
    // Creates the file only when no file of that name exists: never writes over one.
    bool Create(const std::string& path, int rate);
    // Samples -1..1 (clamped beyond), scaled by 32767 and truncated. False when the
    // file refused them or would grow past kMaxFrames (then nothing past it is written).
    bool Append(const float* samples, size_t count);
    // Writes the sizes and closes; true when every write went through.
    bool Finish();

    bool IsOpen() const { return file >= 0; }
    uint64_t Frames() const { return frames; }
    // "cannot write 'path': reason"
    const std::string& Error() const { return error; }
    // The system's reason alone ("No such file or directory").
    const std::string& Reason() const { return reason; }

private:
    bool OpenWith(const std::string& path, int rate, int flags);
    bool WriteAll(const unsigned char* bytes, size_t count);
    bool WriteHeaderAt0();
    bool Fail(const std::string& why);

    int file = -1;
    std::string path;
    int rate = 0;
    uint64_t frames = 0;
    std::string error;
    std::string reason;
};

}
