#pragma once

#include <vector>

// The smallest power of two not below n (1 for 0 and 1); 0 when that does not fit.
unsigned int exp2_ceil_log2(unsigned int n);

// A radix-2 fast Fourier transform of one real block, on doubles, and the bar
// generators that spread its spectrum over display bars. Used on the audio thread:
// once GrowTemporary has sized it for the largest block, nothing allocates.
class zunFFT
{
public:
    virtual ~zunFFT() = default;

    // Transforms n samples, repeated to fill the next power of two N:
    // X[k] = (1/N)·Σ x[m]·e^(-2πi·k·m/N). False when N is below 2.
    bool ProcessSignal(float rate, int n, const float* signal);
    // Each of the N/2 lower bins adds trunc(|X[k]| × 100 / largest) to the bar whose
    // range holds its frequency. False when no transform has been made.
    bool GenerateBarsFrequencies(int bars, const float* centres, float* out) const;
    bool GenerateBarsLinear(int bars, float fmin, float fmax, float* out) const;

    // k with its log2 N low bits reversed: where bin k sits in the arrays.
    int Permute(int k) const;
    // |X[k]|.
    double Magnitude(int k) const;
    // Sizes the arrays (and the twiddle table) for n points; never shrinks.
    void GrowTemporary(int n);

    int GetSize() const { return size; }
    double GetLargestMagnitude() const { return largest; }

private:
    void Transform();
    double MaxAmp() const;
    // The percentage of bin k against the largest magnitude; 0 when the block was silent.
    int Percentage(int k) const;

    int size = 0;
    int log2Size = 0;
    std::vector<double> re, im;
    // e^(-2πi·j/A) for j < A/2, A the allocated size; a smaller N steps through it.
    std::vector<double> twiddleCos, twiddleSin;
    double largest = 0;
    float rate = 0;
};
