// The spectrum window: the taps on while it is open and off after, and the bands
// painted on an image surface.
#include "Windows/Media/SpectrumWindow.h"

#include "Windows/Media/MediaWindowFixture.h"
#include "Windows/Media/ImageSurface.h"
#include "Audio/zunFFTHelper.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mediatest;
using VokeriApplication::AudioHardware;
using VokeriApplication::SpectrumWindow;

namespace
{
constexpr int kRate = 44100;
constexpr int kBlock = 512;

// A sine starting at phase 0; one block of 512 samples lasts about 11.6 ms and holds some eleven
// periods at 1000 Hz.
std::vector<float> Tone(float frequency, float amplitude)
{
    std::vector<float> block(kBlock);
    for (int i = 0; i < kBlock; ++i)
        block[i] = amplitude * std::sin(2 * 3.14159265f * frequency * i / kRate);
    return block;
}

// Draws without a window: two analysers with the same bands are filled by hand and painted on an
// image, whose pixels are then read by colour name.
class SpectrumDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both directions need the same number of bands, since they are painted in pairs. A
        // failing ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(input.Setup(kRate, 32, true, 500, 5000));
        ASSERT_TRUE(output.Setup(kRate, 32, true, 500, 5000));
    }
    void Draw()
    {
        const kivRect bounds(0, 0, 340, 200);
        SpectrumWindow::DrawBands(surface, bounds, bounds, input, output);
    }

    zunFFTHelper input;
    zunFFTHelper output;
    ImageSurface surface{340, 200};
    // The middle line of the 200-pixel surface, from which the bars grow up and down.
    const int cy = 100;
};
}

TEST_F(SpectrumDrawingTest, SilenceGivesAThinGreenBarAndATwoPixelBlueLineInTenPixelBands)
{
    Draw();
    for (int band : {0, 1, 31})
    {
        // Each band takes ten pixels, starting at 11: band 31 begins at 321 and its blue part at
        // 329 still fits in the width of 340.
        const int x = 11 + band * 10;
        EXPECT_EQ(surface.Pixel(x - 1, cy), "white") << band;
        // A level of 0 still gives a height of 1, which covers the rows 99 and 100, one above the
        // middle and the middle itself.
        EXPECT_EQ(surface.Pixel(x, cy - 1), "green") << band;
        EXPECT_EQ(surface.Pixel(x, cy), "green") << band;
        EXPECT_EQ(surface.Pixel(x, cy - 2), "white") << band;
        EXPECT_EQ(surface.Pixel(x, cy + 1), "white") << band;
        EXPECT_EQ(surface.Pixel(x + 8, cy - 1), "blue") << band;
        EXPECT_EQ(surface.Pixel(x + 8, cy), "blue") << band;
        EXPECT_EQ(surface.Pixel(x + 8, cy + 1), "white") << band;
    }
}

TEST_F(SpectrumDrawingTest, OutputLouderThanTheInputShowsBlueAboveAndBelowTheGreen)
{
    // Only the output gets the tone. The input stays silent, so the green bar keeps its smallest
    // height beside a tall blue one.
    const std::vector<float> tone = Tone(1000, 0.9f);
    output.Process(tone.data(), kBlock);
    int band = 0;
    for (int i = 0; i < 32; ++i)
        if (output.GetBar(i) > output.GetBar(band))
            band = i;
    // Without a clear level the blue bar would be about as low as the green one, and the checks
    // below would tell nothing.
    ASSERT_GT(output.GetBar(band), 0.1f);
    Draw();
    const int x = 11 + band * 10;
    // The height on each side of the middle: a level of 0.5 gives 46, so blue covers the rows 54
    // to 145 and row 53 is white again.
    const int hb = static_cast<int>(output.GetBar(band) * 90 + 1);
    EXPECT_EQ(surface.Pixel(x, cy), "green");
    EXPECT_EQ(surface.Pixel(x + 1, cy - hb), "blue");
    EXPECT_EQ(surface.Pixel(x + 1, cy + hb - 1), "blue");
    EXPECT_EQ(surface.Pixel(x + 1, cy - hb - 1), "white");
    // The column x belongs to green alone; the blue starts one pixel to the right, so above the
    // low green bar this column stays white.
    EXPECT_EQ(surface.Pixel(x, cy - 2), "white");
}

TEST_F(SpectrumDrawingTest, NothingIsDrawnWithoutBands)
{
    // An analyser that was not set up has no bands, and drawing must leave the surface untouched.
    zunFFTHelper none;
    const kivRect bounds(0, 0, 340, 200);
    SpectrumWindow::DrawBands(surface, bounds, bounds, none, none);
    EXPECT_EQ(surface.Pixel(11, cy), "white");
}

TEST_F(WindowFixture, TheSpectrumWindowSwitchesTheTapsOnWhileItIsOpen)
{
    AudioHardware hardware;
    hardware.Prepare(nullptr, nullptr, kRate);
    panel->hardware = &hardware;
    // Sends one block through the hardware as the sound stream would, with the tone as input and a
    // silent output.
    auto feed = [&hardware] {
        std::vector<float> tone = Tone(1000, 0.9f), out(kBlock, 0.0f);
        float* ins[] = {tone.data()};
        float* outs[] = {out.data()};
        hardware.OnSamples(ins, 1, outs, 1, kBlock);
    };
    auto* window = Open<SpectrumWindow>("spct");
    EXPECT_EQ(hardware.GetInputAnalyser().GetBarsCount(), 32);
    feed();
    float loudest = 0;
    for (int i = 0; i < 32; ++i)
        loudest = std::max(loudest, hardware.GetInputAnalyser().GetBar(i));
    EXPECT_GT(loudest, 0.1f);
    Close(window);
    hardware.ActivateFFT(32); // bars back to 0, taps on again
    // With the taps off, the same tone that gave more than 0.1 above must leave each bar at 0.
    hardware.ActivateFFT(0);
    feed();
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(hardware.GetInputAnalyser().GetBar(i), 0.0f) << i;
}
