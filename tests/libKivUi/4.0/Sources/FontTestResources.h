#pragma once
// Font fixtures for the font tests, made here from pixel lists and texts: a strip image
// with chosen glyph widths, a matrix description, and resources (a folder, and the same
// files packed) for an application whose factory makes bitmaps.
#include "BitmapTestImages.h"
#include "TempFolder.h"
#include "kivApplication.h"
#include "kivBitmap.h"
#include "kivResourcePack.h"
#include "kivResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fonttest
{
using bitmaptest::Rgba;

constexpr Rgba kBlack = 0x000000FF;
constexpr Rgba kWhite = 0xFFFFFFFF;
constexpr Rgba kMarker = 0x00000FFF; // dark: its blue byte is below 128
constexpr Rgba kBright = 0xFFFF80FF; // bright: its blue byte is 128

// A strip image: a one-pixel marker, the cell of character 0 (widths[0] pixels), a
// marker, ... a marker after the cell of character 255. Glyph rows are black except
// that every cell's first inked columns (ink[ch] of them) are white on every glyph row.
struct Strip
{
    static constexpr int kHeight = 12; // glyph height 8

    explicit Strip(int width = 9) : widths(256, width), ink(256, 0) {}

    // Left edge of the cell of ch in the image.
    int CellLeft(int ch) const
    {
        int x = 1;
        for (int c = 0; c < ch; ++c)
            x += widths[c] + 1;
        return x;
    }
    // One bright column after the last marker.
    int Width() const { return CellLeft(256) + 1; }

    // markers: how many markers to draw, from the left (257 for a whole strip).
    std::vector<Rgba> Pixels(int markers = 257) const
    {
        const int width = Width();
        std::vector<Rgba> pixels(static_cast<size_t>(width * kHeight), kBlack);
        for (int y = kHeight - 4; y < kHeight; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y * width + x)] = kBright;
        for (int m = 0; m < markers; ++m)
            pixels[static_cast<size_t>((kHeight - 2) * width + CellLeft(m) - 1)] = kMarker;
        for (int ch = 0; ch < 256; ++ch)
            for (int y = 0; y < kHeight - 4; ++y)
                for (int x = 0; x < ink[ch]; ++x)
                    pixels[static_cast<size_t>(y * width + CellLeft(ch) + x)] = kWhite;
        return pixels;
    }
    std::string Png(int markers = 257) const { return bitmaptest::Encode(Width(), kHeight, Pixels(markers), "png"); }

    std::vector<int> widths;
    std::vector<int> ink;
};

// A description of glyphs: code, advance, then offsets as "index;l,t,r,b;x,y".
struct MatrixGliph
{
    std::string code;
    std::string advance;
    std::vector<std::string> offsets;
};

inline std::string MatrixDescription(const std::string& perPixel, const std::vector<MatrixGliph>& gliphs)
{
    std::string xml = "<kiv><content><gliphsdisplacements><gliphcodestart>32</gliphcodestart>"
                      "<gliphcodeend>127</gliphcodeend><inpixeloffsets>" +
                      perPixel + "</inpixeloffsets><gliphboxheight>10</gliphboxheight><elems>";
    for (const MatrixGliph& gliph : gliphs)
    {
        xml += "<gliph><code>" + gliph.code + "</code><advance>" + gliph.advance + "</advance>";
        for (const std::string& offset : gliph.offsets)
        {
            const size_t a = offset.find(';'), b = offset.rfind(';');
            xml += "<offset><index>" + offset.substr(0, a) + "</index><copyarea>" + offset.substr(a + 1, b - a - 1) +
                   "</copyarea><boxpos>" + offset.substr(b + 1) + "</boxpos></offset>";
        }
        xml += "</gliph>";
    }
    return xml + "</elems></gliphsdisplacements></content></kiv>";
}

inline std::string SystemDescription(const std::string& allPlatforms, const std::string& macho = "")
{
    return "<kiv><content><allplatforms>" + allPlatforms + "</allplatforms>" +
           (macho.empty() ? "" : "<macho>" + macho + "</macho>") + "</content></kiv>";
}

class BitmapApplication : public kivApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iBmp"))
            return new kivBitmap;
        return kivApplication::OnNewObject(family, kind, param);
    }
};

// Font files written into Res.frs/fonts/ (and packed into Res.prs), opened as resources.
class FontResources
{
public:
    explicit FontResources(const std::map<std::string, std::string>& fonts)
    {
        Write("kiv.frs", "");
        for (const auto& [name, bytes] : fonts)
            Write("fonts/" + name, bytes);
        kivResourcePack packer;
        EXPECT_TRUE(packer.Pack(kivPath((temp / "Res.frs").c_str()), kivPath((temp / "Res.prs").c_str())));
        resources.SetApplication(&app);
        EXPECT_TRUE(resources.Init());
    }
    ~FontResources() { resources.Exit(); }

    // kind: "frs" or "prs".
    kivResources& Open(const std::string& kind)
    {
        EXPECT_TRUE(resources.Load((temp / ("Res." + kind)).c_str()));
        return resources;
    }
    void Remove(const std::string& name) { std::filesystem::remove(temp / ("Res.frs/fonts/" + name)); }

private:
    void Write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(temp / ("Res.frs/" + name)).parent_path());
        TempFolder::WriteFile(temp / ("Res.frs/" + name), bytes);
    }

    TempFolder temp;
    BitmapApplication app;
    kivResources resources;
};

// A black bitmap to draw into.
inline void Blank(kivBitmap& bitmap, int width, int height)
{
    ASSERT_TRUE(bitmap.CreateBitmap(width, height, false));
    bitmap.FillBlackAlphaOpaque();
}

// The columns of row y whose red channel is above half, as a string of '#' and '.'.
inline std::string Row(kivBitmap& bitmap, long y)
{
    std::string row;
    for (long x = 0; x < bitmap.GetSize().h; ++x)
    {
        kivColor c;
        bitmap.GetPixel(x, y, &c);
        row += c.red > 127 ? '#' : '.';
    }
    return row;
}
}
