// A hit of the icons cache (a picture already decoded for its stamp), which windows ask
// for on every redraw, against a plain hash-map lookup of the same ids in the same run.
#include "Figures.h"
#include "Services/IconsCache.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr uint32_t kPictures = 200; // a long people list
constexpr uint32_t kStamp = 7;

// One small picture file for every id, removed at exit.
struct Pictures
{
    Pictures()
    {
        GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 16);
        gdk_pixbuf_fill(picture, 0x336699ff);
        const std::string file = folder / "picture.png";
        if (!gdk_pixbuf_save(picture, file.c_str(), "png", nullptr, nullptr))
            std::abort();
        g_object_unref(picture);
        for (uint32_t id = 0; id < kPictures; ++id)
        {
            ids.push_back(id * 7919 + 1000);
            paths.push_back(file);
        }
    }
    TempFolder folder;
    std::vector<uint32_t> ids;
    std::vector<std::string> paths;
};

Pictures& Files()
{
    static Pictures pictures;
    return pictures;
}

void BM_IconsCacheHit(benchmark::State& state)
{
    VokeriApplication::IconsCache cache;
    const Pictures& files = Files();
    for (uint32_t i = 0; i < kPictures; ++i)
        if (!cache.Get(files.ids[i], kStamp, files.paths[i]))
            state.SkipWithError("a picture did not load");
    uint32_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(cache.Get(files.ids[next], kStamp, files.paths[next]));
        next = next + 1 == kPictures ? 0 : next + 1;
    }
}
BENCHMARK(BM_IconsCacheHit);

void BM_MapLookup(benchmark::State& state)
{
    struct Entry
    {
        uint32_t stamp;
        int picture;
    };
    std::unordered_map<uint32_t, Entry> map;
    const Pictures& files = Files();
    for (uint32_t i = 0; i < kPictures; ++i)
        map[files.ids[i]] = Entry{kStamp, int(i)};
    uint32_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&map.find(files.ids[next])->second);
        next = next + 1 == kPictures ? 0 : next + 1;
    }
}
BENCHMARK(BM_MapLookup);
}

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    PrintFigure("icons_hit_over_map", TimeOf(times, "BM_IconsCacheHit") / TimeOf(times, "BM_MapLookup"), "x");
    return 0;
}
