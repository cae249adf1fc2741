#pragma once
#include <cstdio>
#include <string>

// Writes a mono 16-bit PCM RIFF WAVE file as its samples come (the layout is in
// WavFile.h): the header goes first with empty sizes, Finish fills them in. Failures
// name the file and the system's reason.
class WavWriter
{
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or empties) the file; false with Error when it cannot be written.
    bool Open(const std::string& path, int rate);
    // Samples -1..1, clipped beyond.
    bool Append(const float* samples, size_t count);
    // Writes the sizes and closes; true when every write went through.
    bool Finish();
    const std::string& Error() const { return error; }

private:
    bool Fail(const char* what);

    std::FILE* file = nullptr;
    std::string path;
    int rate = 0;
    unsigned long dataBytes = 0;
    std::string error;
};
