// Loading and saving the two large caches, each against the time to read the same
// file's bytes from disk in the same run. The people file is loaded as the engine
// stores it, in name order, and once scrambled.
#include "ChannelsList.h"
#include "Documents.h"
#include "Figures.h"
#include "TempFolder.h"
#include "People.h"
#include "WholeFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

using namespace Vokeri;

namespace
{
// Private XDG folders for the whole run, removed at exit.
struct BenchFolder
{
    BenchFolder() { documents.Init(); }

    TempFolder folder{true};
    Documents documents;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

void FillPeople(People& people, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Appended directly: GetOrAdd's linear lookup would make the set-up quadratic.
        PeopleEntry* entry = new PeopleEntry;
        entry->id = i + 1;
        people.push_back(entry);
        entry->name.SetStdFormat("Person number %d", (i * 7919) % count);
        entry->ts = 1600000000 + i;
        entry->picture.timestamp = i % 5;
        entry->dnd = i % 3 == 0;
        entry->loaded = true;
    }
}

void FillChannels(ChannelsList& channels, int count)
{
    for (int i = 0; i < count; ++i)
    {
        ChannelElement* element = new ChannelElement;
        element->number = 1000 + i;
        channels.push_back(element);
        element->description = "A channel for people who like to talk about things";
        element->descriptionDesktop = "The desktop description of this channel";
        element->details = "Some details";
        element->address = "push.example.com";
        element->port = 5100;
        element->timestamp = 1600000000 + i;
        element->images[Documents::ChannelIcon].path = Folder().documents.PathForName(1, 1000 + i);
        element->images[Documents::ChannelIcon].timestamp = i;
    }
}

// The order of the entries in a people file. The engine sorts the cache after every
// fetch and load, so the files it stores are in name order; a file in another order
// (written by hand, or by another version) costs a sort, timed on its own.
enum class PeopleOrder
{
    Stored,
    Scrambled
};

// The people file of this size and order, written when the last one differs.
std::string PeopleFile(int count, PeopleOrder order = PeopleOrder::Stored)
{
    const std::string path = Folder().documents.BasePath() + "UsersList.txt";
    static std::pair<int, PeopleOrder> written(0, PeopleOrder::Stored);
    if (written != std::make_pair(count, order))
    {
        People people;
        FillPeople(people, count);
        if (order == PeopleOrder::Stored)
            people.Sort();
        people.Save(Folder().documents);
        written = std::make_pair(count, order);
    }
    return path;
}

// An empty channel list on the bench's folders: Init takes the cache folder from the
// environment, so the folders come first (a filtered run may start here).
void InitEmpty(ChannelsList& channels)
{
    Folder();
    channels.Init();
    channels.EraseAll();
}

std::string ChannelsFile(int count)
{
    static int written = 0;
    if (written != count)
    {
        ChannelsList channels;
        InitEmpty(channels);
        FillChannels(channels, count);
        channels.Flush();
        written = count;
    }
    return Folder().documents.BasePath() + "channelslist.xml";
}

void ReadBytes(benchmark::State& state, const std::string& path)
{
    for (auto _ : state)
    {
        std::string bytes;
        if (!WholeFile::Read(path, bytes))
            state.SkipWithError("cannot read the cache file");
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_PeopleRead(benchmark::State& state)
{
    ReadBytes(state, PeopleFile(static_cast<int>(state.range(0))));
}

// A loaded list is freed outside the timed part: freeing is not loading (the program
// frees a cache at exit or when the user empties it, never as part of a load), and
// freeing 100 000 entries sorted from a scrambled file, in random heap order, took
// about 40 % of the old loop. BM_PeopleFree times it on its own, so the cost stays
// shown; loaded from a file in stored order, the entries lie in list order and free
// several times faster.
template <class List>
void Untimed(benchmark::State& state, std::unique_ptr<List>& list)
{
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
}

void LoadPeople(benchmark::State& state, PeopleOrder order)
{
    PeopleFile(static_cast<int>(state.range(0)), order);
    for (auto _ : state)
    {
        auto people = std::make_unique<People>();
        if (!people->Load(Folder().documents) || people->size() != static_cast<size_t>(state.range(0)))
        {
            state.SkipWithError("the people cache did not load");
            break;
        }
        Untimed(state, people);
    }
}

void BM_PeopleLoad(benchmark::State& state)
{
    LoadPeople(state, PeopleOrder::Stored);
}

void BM_PeopleLoadScrambled(benchmark::State& state)
{
    LoadPeople(state, PeopleOrder::Scrambled);
}

void BM_PeopleFree(benchmark::State& state)
{
    PeopleFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto people = std::make_unique<People>();
        if (!people->Load(Folder().documents))
            state.SkipWithError("the people cache did not load");
        state.ResumeTiming();
        people.reset();
    }
}

void BM_PeopleSave(benchmark::State& state)
{
    People people;
    FillPeople(people, static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!people.Save(Folder().documents))
            state.SkipWithError("the people cache did not save");
}

void BM_ChannelsRead(benchmark::State& state)
{
    ReadBytes(state, ChannelsFile(static_cast<int>(state.range(0))));
}

void BM_ChannelsLoad(benchmark::State& state)
{
    ChannelsFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        auto channels = std::make_unique<ChannelsList>();
        channels->Init();
        if (channels->size() != static_cast<size_t>(state.range(0)))
        {
            state.SkipWithError("the channel list did not load");
            break;
        }
        Untimed(state, channels);
    }
}

void BM_ChannelsSave(benchmark::State& state)
{
    ChannelsList channels;
    InitEmpty(channels);
    FillChannels(channels, static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!channels.Flush())
            state.SkipWithError("the channel list did not save");
}
}

BENCHMARK(BM_PeopleRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeopleLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeopleLoadScrambled)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeopleFree)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeopleSave)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelsRead)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelsLoad)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelsSave)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const auto times = RunBenchmarks(argc, argv);
    PrintFigure("people_load_vs_read", TimeOf(times, "BM_PeopleLoad/100000") / TimeOf(times, "BM_PeopleRead/100000"),
                "x");
    PrintFigure("people_load_scrambled_vs_read",
                TimeOf(times, "BM_PeopleLoadScrambled/100000") / TimeOf(times, "BM_PeopleRead/100000"), "x");
    PrintFigure("channels_load_vs_read",
                TimeOf(times, "BM_ChannelsLoad/10000") / TimeOf(times, "BM_ChannelsRead/10000"), "x");
    PrintFigure("people_free_vs_read", TimeOf(times, "BM_PeopleFree/100000") / TimeOf(times, "BM_PeopleRead/100000"),
                "x");
    PrintFigure("people_save_vs_read", TimeOf(times, "BM_PeopleSave/100000") / TimeOf(times, "BM_PeopleRead/100000"),
                "x");
    PrintFigure("channels_save_vs_read",
                TimeOf(times, "BM_ChannelsSave/10000") / TimeOf(times, "BM_ChannelsRead/10000"), "x");
    PrintFigure("people_load_scaling_100k_10k",
                TimeOf(times, "BM_PeopleLoad/100000") / TimeOf(times, "BM_PeopleLoad/10000"), "x");
    return 0;
}
