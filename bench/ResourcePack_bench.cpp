// Serving 1,000 resources by name from an open pack against loading the same files
// from a folder tree, in the same run.
#include "Figures.h"
#include "TempFolder.h"

#include "kivFileDump.h"
#include "kivPath.h"
#include "kivResourcePack.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Builds one temporary resource tree and its pack on first use, then times fetching the same names
// two ways: from a pack opened once before the timed loop, and from separate files. Both
// benchmarks share the tree, and main divides their times into one figure.
constexpr int kResources = 1000;

// A layout-like resource tree: 10 folders of 100 files of 200 bytes to 8 KiB.
class ResourceTree
{
public:
    ResourceTree()
    {
        for (int i = 0; i < kResources; ++i)
        {
            const std::string name = "/folder" + std::to_string(i / 100) + "/res" + std::to_string(i) + ".xml";
            // The search from index 1 skips the leading slash, so /folder3/res345.xml yields
            // /folder3.
            std::filesystem::create_directories(root + "/res" + name.substr(0, name.find('/', 1)));
            // The temporary stream closes as the statement ends, so each file is complete before
            // Pack runs. For i = 345 the size is 200 + 12765 % 8000 = 4965 bytes.
            std::ofstream(root + "/res" + name, std::ios::binary) << std::string(200 + (i * 37) % 8000, 'x');
            names.push_back(name);
        }
        kivResourcePack packer;
        packer.Pack(kivPath((root + "/res").c_str()), kivPath((root + "/res.prs").c_str()));
    }
    TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    const std::string root = folder.Path();
    std::vector<std::string> names;
};

const ResourceTree& Tree()
{
    static const ResourceTree tree;
    return tree;
}

void BM_PackServe(benchmark::State& state)
{
    const ResourceTree& tree = Tree();
    kivResourcePack pack;
    if (!pack.Open(kivPath((tree.root + "/res.prs").c_str())))
    {
        state.SkipWithError("cannot open the pack");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < state.range(0); ++i)
        {
            kivFileDump dump;
            benchmark::DoNotOptimize(pack.GetResource(kivPath(tree.names[i].c_str()), dump));
        }
}
// The argument bounds the index into names and gives the /1000 suffix that main looks up.
BENCHMARK(BM_PackServe)->Arg(kResources);

void BM_FilesServe(benchmark::State& state)
{
    const ResourceTree& tree = Tree();
    const std::string folder = tree.root + "/res";
    for (auto _ : state)
        for (int i = 0; i < state.range(0); ++i)
        {
            kivFileDump dump;
            benchmark::DoNotOptimize(dump.Load(kivPath((folder + tree.names[i]).c_str())));
        }
}
BENCHMARK(BM_FilesServe)->Arg(kResources);
}

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    // File time over pack time: above 1 the pack is faster.
    PrintFigure("pack_vs_files", TimeOf(times, "BM_FilesServe/1000") / TimeOf(times, "BM_PackServe/1000"), "x");
    return 0;
}
