#pragma once

#include "AudioData.h"
#include "ResamplerFilterBank.h"

#include <vector>

namespace Vokeri
{

// Converts a stream of blocks from the input rate to the output rate through a
// band-limited polyphase filter (ResamplerFilterBank), so nothing above the lower
// rate's band folds into it or is imaged above it. The output lags the input by the
// filter's delay plus one input sample: about 2.7 ms down to the 8000 Hz wire from any
// device rate, 2.9 ms up from it.
//
// The caller chooses both counts of every block; the converter steps at the exact
// rate ratio and keeps the fraction across blocks. Counts that keep the totals within
// one sample of the ratio (512 frames at 44100 Hz to 92 or 93 wire samples, the
// remainder carried, or the reverse) give the same output however the stream is cut.
// Counts that stray further make the position slip by whole input samples rather
// than read outside the input. Equal rates (and a converter never set up) copy.
class AudioResampler
{
public:
    virtual ~AudioResampler() = default;

    // Set-up time only: designs the filter (allocates) and clears the stream state.
    void Setup(int in, int out);
    int GetInputRate() const { return inputRate; }
    int GetOutputRate() const { return outputRate; }

    // Audio thread, no allocation. Fills dst.count samples from src.count samples (two
    // distinct blocks); an empty dst still takes src into the filter's history; an
    // empty src does nothing.
    void Resample(AudioData& src, AudioData& dst);

private:
    // An output's place: the newest input sample it weighs, as an index into the
    // history followed by the block, plus phase / ratioOut of a sample.
    struct Position
    {
        int newest;
        int phase;
    };

    bool IsIdentity() const { return ratioIn == ratioOut; }
    static void Copy(const float* src, int n, float* out, int m);
    void Convert(const float* src, int n, float* out, int m);
    void SlipToFit(int n, int m);
    float OutputAt(const float* oldest, int phase) const;
    void Advance(Position& at) const;
    void KeepHistory(const float* src, int n);

    int inputRate = 0;
    int outputRate = 0;
    int ratioIn = 1; // the rates divided by their greatest common divisor
    int ratioOut = 1;
    int stepWhole = 0; // input samples per output: stepWhole + stepPhase / ratioOut
    int stepPhase = 0;
    ResamplerFilterBank bank;
    bool blendRows = false; // more output phases than rows: blend neighbouring rows
    int historyLength = 0;
    // The history (historyLength samples) and, after it, room for the start of the
    // block, so outputs that straddle the two read one contiguous run.
    std::vector<float> recent;
    Position next{0, 0}; // of the next output
};

}
