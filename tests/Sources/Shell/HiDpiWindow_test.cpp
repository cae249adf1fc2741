// The program's main window on a screen of two device pixels a pixel (GDK_SCALE=2) shows
// its images as their drawings rendered at twice the size and its texts at the screen's
// resolution, not its 1x pixels doubled; at scale 1 it shows the images as rendered at
// their own size.
#include "ClientSession.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdlib>
#include <string>

namespace
{
using namespace desktop;

// A picture read from a PNG file, or made by scaling another.
class Picture
{
public:
    explicit Picture(const std::string& path) : pixbuf(gdk_pixbuf_new_from_file(path.c_str(), nullptr)) {}
    ~Picture()
    {
        if (pixbuf)
            g_object_unref(pixbuf);
    }
    Picture(Picture&& other) noexcept : pixbuf(other.pixbuf) { other.pixbuf = nullptr; }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return pixbuf != nullptr; }
    int Width() const { return pixbuf ? gdk_pixbuf_get_width(pixbuf) : 0; }
    int Height() const { return pixbuf ? gdk_pixbuf_get_height(pixbuf) : 0; }
    // Channel 0 to 3 (red, green, blue, alpha) of the pixel; alpha is 255 without one.
    int At(int x, int y, int channel) const
    {
        const int channels = gdk_pixbuf_get_n_channels(pixbuf);
        if (channel >= channels)
            return 255;
        return gdk_pixbuf_get_pixels(pixbuf)[y * gdk_pixbuf_get_rowstride(pixbuf) + x * channels + channel];
    }

private:
    GdkPixbuf* pixbuf;
};

// A channel this far off counts as another colour; what rounding and blending leave
// stays well under it.
constexpr int kTolerance = 24;

// The share of the reference's opaque pixels that the shot shows in another colour, the
// reference placed at (left, top) of the shot; 1 when nothing can be compared.
double Mismatch(const Picture& shot, int left, int top, const Picture& reference)
{
    long compared = 0, differing = 0;
    for (int y = 0; y < reference.Height(); ++y)
        for (int x = 0; x < reference.Width(); ++x)
        {
            if (reference.At(x, y, 3) != 255 || left + x >= shot.Width() || top + y >= shot.Height())
                continue;
            ++compared;
            for (int c = 0; c < 3; ++c)
                if (std::abs(shot.At(left + x, top + y, c) - reference.At(x, y, c)) > kTolerance)
                {
                    ++differing;
                    break;
                }
        }
    return compared ? static_cast<double>(differing) / compared : 1.0;
}

// The blocks of 2 x 2 pixels inside the rectangle (from its top-left corner, on even
// device pixels) whose four pixels are not all alike; a picture whose pixels were doubled
// has none.
long MixedBlocks(const Picture& shot, const Rect& area)
{
    long mixed = 0;
    for (int y = area.y; y + 1 < area.y + area.height; y += 2)
        for (int x = area.x; x + 1 < area.x + area.width; x += 2)
            for (int c = 0; c < 3; ++c)
            {
                const int p = shot.At(x, y, c);
                if (p != shot.At(x + 1, y, c) || p != shot.At(x, y + 1, c) || p != shot.At(x + 1, y + 1, c))
                {
                    ++mixed;
                    break;
                }
            }
    return mixed;
}

class HiDpiWindowTest : public ClientSession
{
protected:
    void TearDown() override
    {
        unsetenv("GDK_SCALE");
        ClientSession::TearDown();
    }

    // The resources' drawing rendered at the zoom, as the build renders the images.
    std::string Rendered(const std::string& drawing, int zoom)
    {
        const std::string path = home / (drawing + "-" + std::to_string(zoom) + ".png");
        const std::string command = "rsvg-convert --format=png --zoom=" + std::to_string(zoom) + " --output=" + path +
                                    " " + VOKERI_RESOURCES_SOURCE + "/images/" + drawing + ".svg";
        return std::system(command.c_str()) == 0 ? path : std::string();
    }

    std::string Screenshot(const std::string& name)
    {
        const std::string path = home / (name + ".png");
        return std::system(("import -window root " + path).c_str()) == 0 ? path : std::string();
    }
};
}

TEST_F(HiDpiWindowTest, ImagesAndTextsAreDrawnAtTheScreensResolution)
{
    const Picture fine(Rendered("talk", 2));
    const Picture plain(Rendered("talk", 1));
    ASSERT_TRUE(fine.Loaded() && plain.Loaded());
    for (int scale : {1, 2})
    {
        SCOPED_TRACE("GDK_SCALE=" + std::to_string(scale));
        setenv("GDK_SCALE", std::to_string(scale).c_str(), 1);
        auto client = StartClient("bob", "builder");
        ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
        const std::string window = MainWindow();
        ASSERT_FALSE(window.empty()) << client->Output();
        const Rect talk = ItemOnScreen(window, {{"main.xml", "pane"}, {"mainpane.xml", "talk"}}, scale);
        const Rect label = ItemOnScreen(window, {{"main.xml", "pane"}, {"mainpane.xml", "pttT"}}, scale);
        ASSERT_GT(talk.width, 0);
        const Picture& expected = scale == 2 ? fine : plain;
        // Drawn once the window has had its first turns.
        double mismatch = 1;
        std::string shotPath;
        WaitFor(
            [&] {
                shotPath = Screenshot("scale" + std::to_string(scale));
                mismatch = Mismatch(Picture(shotPath), talk.x, talk.y, expected);
                return mismatch < 0.01;
            },
            30);
        EXPECT_LT(mismatch, 0.01) << "the talk button is not its drawing at scale " << scale << ": " << shotPath;
        if (scale != 2)
            continue;
        // Pixels doubled would match the drawing within the tolerance almost everywhere too.
        const Picture shot(shotPath);
        EXPECT_GT(MixedBlocks(shot, talk), talk.width * talk.height / 4 / 4) << "the image's 1x pixels doubled";
        EXPECT_GT(MixedBlocks(shot, label), 30) << "the label's text has its 1x pixels doubled";
    }
}
