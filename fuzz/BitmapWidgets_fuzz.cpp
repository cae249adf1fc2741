// Builds the bitmap widgets of arbitrary bytes taken as a layout, through the real class
// factory and a resource folder of a few faces, films and a glyph strip, then works
// every widget built: values, presses, drags, releases, the wheel, timer ticks, what a
// click opens, disabling and redrawing into a bitmap view. Whatever the attributes say, nothing may crash or
// draw outside the view's bitmap.
#include "WidgetWork.h"
#include "kivUbo.h"
#include "kivUiLayoutChecker.h"
#include "kivXmlChunk.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// A picture of w x h; pixel (x, y) is given as 0xRRGGBB by the function.
template <class Colour>
void WritePng(const std::string& path, int w, int h, Colour colour)
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            guchar* to = gdk_pixbuf_get_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) + x * 3;
            const uint32_t c = colour(x, y);
            to[0] = static_cast<guchar>(c >> 16);
            to[1] = static_cast<guchar>(c >> 8);
            to[2] = static_cast<guchar>(c);
        }
    if (!gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr))
        std::abort();
    g_object_unref(picture);
}

// A glyph strip of 3-pixel cells, every glyph inked in its first column: a dark marker
// before each cell on row 10, bright rows 8 to 11.
void WriteStrip(const std::string& path)
{
    const int width = 1 + 256 * 4 + 1;
    WritePng(path, width, 12, [](int x, int y) -> uint32_t {
        if (y == 10 && x % 4 == 0)
            return 0x00000F;
        if (y >= 8)
            return 0xFFFF80;
        return x % 4 == 1 ? 0xFFFFFF : 0x000000;
    });
}

std::string& TemporaryFolder()
{
    static std::string folder;
    return folder;
}

// A folder of its own, removed when the run ends.
std::string MakeResources()
{
    char pattern[] = "/tmp/bitmapwidgets-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    TemporaryFolder() = pattern;
    std::atexit([] { std::filesystem::remove_all(TemporaryFolder()); });
    const std::string root = std::string(pattern) + "/Fuzz.frs";
    std::filesystem::create_directories(root + "/images");
    std::filesystem::create_directories(root + "/fonts");
    if (FILE* marker = std::fopen((root + "/kiv.frs").c_str(), "w"))
        std::fclose(marker);
    WritePng(root + "/images/a.png", 10, 10, [](int, int) { return 0xFF0000u; });
    WritePng(root + "/images/b.png", 4, 4, [](int, int) { return 0x00FF00u; });
    WritePng(root + "/images/film.png", 10, 50, [](int, int y) { return static_cast<uint32_t>(y * 5); });
    WritePng(root + "/images/wide.png", 100, 10, [](int, int) { return 0x0000FFu; });
    WriteStrip(root + "/fonts/fontstrip_gen9.png");
    WriteStrip(root + "/fonts/fontstrip_AB10.png");
    return root;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refusals are reported on standard output; libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DisplaylessApplication& app = ApplicationOver(MakeResources);
    kivText layout;
    layout.SetRaw(static_cast<long>(size), reinterpret_cast<const char*>(data));

    auto* surface = new FuzzSurface;
    surface->Dynamic();
    surface->SetApplication(&app);
    surface->SetSize(200, 200);
    kivUbo* view = surface->CreateAndAdd(kivCode("iBco"), kivCode("view"), 0, 0, 120, 100, 0, 0, "", true);
    if (!view)
        std::abort();
    kivText error;
    if (kivUiLayoutChecker::Check(layout, error))
    {
        kivXmlChunk whole;
        whole.get(layout);
        view->SetupChildsFromDescription(whole.chunkOf("kiv").chunkOf("content"));
        view->DoUpdate();
        for (long i = 0; i < view->GetCount(); ++i)
            WorkWidget(*surface, *view->GetItemIndex(i));
        view->Invalidate();
    }
    surface->Exit();
    app.EmptyTrash();
    return 0;
}
