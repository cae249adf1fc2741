// The spectrum window: the taps on while it is open and off after, and the bands
// painted on an image surface.
#include "SpectrumWindow.h"

#include "../WindowFixture.h"
#include "kivUiCairoPainter.h"
#include "zunFFTHelper.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace windowtest;
using VokeriApplication::AudioHardware;
using VokeriApplication::SpectrumWindow;

namespace
{
constexpr int kRate = 44100;
constexpr int kBlock = 512;

// An item that paints on a white image of its size.
class ImageSurface : public kivUbo
{
public:
    ImageSurface(int width, int height)
        : image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), context(cairo_create(image))
    {
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
        painter.Begin(context);
    }
    ~ImageSurface() override
    {
        painter.End();
        cairo_destroy(context);
        cairo_surface_destroy(image);
    }
    void DrawFill(const kivRect& area, const kivRect&, const kivColor& colour) override { painter.Fill(area, colour); }
    void DrawLine(long x1, long y1, long x2, long y2, const kivRect&, const kivColor& colour, long width) override
    {
        painter.Line(x1, y1, x2, y2, colour, width);
    }
    // "green", "blue", "white" or the pixel's hex value.
    std::string Pixel(int x, int y)
    {
        cairo_surface_flush(image);
        const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
        if (pixel == 0x00C800)
            return "green";
        if (pixel == 0x0000FF)
            return "blue";
        if (pixel == 0xFFFFFF)
            return "white";
        char text[16];
        std::snprintf(text, sizeof text, "%06X", pixel);
        return text;
    }

private:
    cairo_surface_t* image;
    cairo_t* context;
    kivUiCairoPainter painter;
};

std::vector<float> Tone(float frequency, float amplitude)
{
    std::vector<float> block(kBlock);
    for (int i = 0; i < kBlock; ++i)
        block[i] = amplitude * std::sin(2 * 3.14159265f * frequency * i / kRate);
    return block;
}

class SpectrumDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    const int cy = 100;
};
}

TEST_F(SpectrumDrawingTest, SilenceGivesAThinGreenBarAndATwoPixelBlueLineInTenPixelBands)
{
    Draw();
    for (int band : {0, 1, 31})
    {
        const int x = 11 + band * 10;
        EXPECT_EQ(surface.Pixel(x - 1, cy), "white") << band;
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
    const std::vector<float> tone = Tone(1000, 0.9f);
    output.Process(tone.data(), kBlock);
    int band = 0;
    for (int i = 0; i < 32; ++i)
        if (output.GetBar(i) > output.GetBar(band))
            band = i;
    ASSERT_GT(output.GetBar(band), 0.1f);
    Draw();
    const int x = 11 + band * 10;
    const int hb = static_cast<int>(output.GetBar(band) * 90 + 1);
    EXPECT_EQ(surface.Pixel(x, cy), "green");
    EXPECT_EQ(surface.Pixel(x + 1, cy - hb), "blue");
    EXPECT_EQ(surface.Pixel(x + 1, cy + hb - 1), "blue");
    EXPECT_EQ(surface.Pixel(x + 1, cy - hb - 1), "white");
    EXPECT_EQ(surface.Pixel(x, cy - 2), "white");
}

TEST_F(SpectrumDrawingTest, NothingIsDrawnWithoutBands)
{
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
    hardware.ActivateFFT(0);
    feed();
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(hardware.GetInputAnalyser().GetBar(i), 0.0f) << i;
}
