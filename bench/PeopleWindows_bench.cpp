// The people windows' work against their periods, built from the client's own layouts on
// a fake engine: one keystroke of the people search over 10,000 people on the channel
// (the key and the filter it settles into, the rows relabelled) against the 33 ms frame,
// and one repaint of the people wheel with 200 pictured people against its 40 ms tick;
// the same keystroke over 100,000 people against the one over 10,000 (a list that
// builds only the rows in view costs the filter, not the rows); and the resident memory
// after 1,000 refills of the search, each one a callback of the event loop as a typed
// key is, against the memory after 10.
#include "ClientBench.h"
#include "EventLoop.h"
#include "Figures.h"
#include "Application/Localizer.h"
#include "Windows/People/PeoplePane.h"
#include "Windows/People/PeoplePane_people.h"
#include "Windows/People/PeopleSearch.h"
#include "Windows/People/PeopleWheelDisplay.h"
#include "Windows/People/PeopleWheelPane.h"

#include "../tests/support/RecordingClient.h"
#include "RecordingClient.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double kFrameNanoseconds = 1e9 / 30;
constexpr double kWheelTickNanoseconds = 40e6;
constexpr int kChannelPeople = 10000;
constexpr int kCrowdPeople = 100000;
constexpr unsigned long kChannelPosition = 1; // the groups' positions in the engine's list
constexpr unsigned long kCrowdPosition = 2;
constexpr int kWheelPeople = 200;

BenchApplication* application = nullptr;
VokeriApplication::PeoplePane_people* people = nullptr;
VokeriApplication::PeopleWheelDisplay* wheel = nullptr;

// Names of letters and digits, so that a one-letter search keeps part of them.
std::string NameOf(int n)
{
    static const char* const first[] = {"Anna", "Bruno", "Carla", "Dario", "Elena", "Fabio", "Gina", "Hugo"};
    return std::string(first[n % 8]) + " " + std::to_string(n);
}

// The channel holds the first channelCount of everybody; the crowd, a group, everybody.
RecordingClient* NewEngine(int channelCount, int everybody, const std::string& picture)
{
    auto* engine = new RecordingClient;
    RecordingClient::StoredGroup channel{1, "Channel", {}};
    RecordingClient::StoredGroup crowd{100, "Crowd", {}};
    for (int id = 1; id <= everybody; ++id)
    {
        Vokeri::UserInfo& person = engine->people[id];
        person.id = id;
        person.name = NameOf(id);
        person.code = "c" + std::to_string(id);
        person.image = {picture, 1};
        if (id <= channelCount)
            channel.users.push_back(id);
        crowd.users.push_back(id);
    }
    engine->groups = {{0, "All", channel.users}, channel, crowd};
    engine->channel.adminid = 1;
    return engine;
}

template <typename Pane>
kivUbo* Open(const char* layout, long w, long h)
{
    auto* surface = new BenchSurface<Pane>;
    surface->Dynamic();
    surface->SetApplication(application);
    surface->SetSize(w, h);
    if (!surface->SetupChildsFromFile(layout))
    {
        std::fprintf(stderr, "no pane from %s\n", layout);
        std::exit(1);
    }
    return surface;
}

void ShowGroup(unsigned long position, size_t members)
{
    if (people->Selection().size() == members)
        return;
    people->OnCommand(kivCode("reft"), position, nullptr);
    if (people->Selection().size() != members)
    {
        std::fprintf(stderr, "the people pane lists %zu people, not the group of %zu\n", people->Selection().size(),
                     members);
        std::exit(1);
    }
}

// A letter, then a backspace: each a keystroke with the filter it settles into.
void TypeKeystrokes(benchmark::State& state)
{
    bool typed = false;
    for (auto _ : state)
    {
        people->OnKeyDown(typed ? VokeriApplication::PeopleSearch::kBackspace : 'a');
        people->OnTimerCallback();
        typed = !typed;
        benchmark::DoNotOptimize(people->Selection().size());
    }
}

void BM_PeopleSearchKeystroke(benchmark::State& state)
{
    ShowGroup(kChannelPosition, kChannelPeople);
    TypeKeystrokes(state);
}
BENCHMARK(BM_PeopleSearchKeystroke);

void BM_PeopleSearchKeystroke100k(benchmark::State& state)
{
    ShowGroup(kCrowdPosition, kCrowdPeople);
    TypeKeystrokes(state);
}
BENCHMARK(BM_PeopleSearchKeystroke100k);

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Each refill a callback of the event loop, as a settled search is; the loop turns
// until the refill is done and its trash is gone.
void RefillThroughTheLoop(int times)
{
    EventLoop loop;
    for (int i = 0; i < times; ++i)
    {
        bool done = false;
        EventLoopTimers::Timer* refill = loop.Add(0, 0, [&] {
            people->OnKeyDown(i % 2 ? VokeriApplication::PeopleSearch::kBackspace : 'a');
            people->OnTimerCallback();
            done = true;
        });
        while (!done)
            EventLoop::Iterate(true);
        while (EventLoop::Iterate(false))
        {
        }
        loop.Remove(refill);
    }
}

double RefillGrowth()
{
    ShowGroup(kChannelPosition, kChannelPeople);
    RefillThroughTheLoop(10);
    const double early = static_cast<double>(ResidentBytes());
    RefillThroughTheLoop(990);
    return static_cast<double>(ResidentBytes()) / early;
}

void BM_PeopleWheelRepaint(benchmark::State& state)
{
    for (auto _ : state)
    {
        wheel->Invalidate();
        benchmark::DoNotOptimize(wheel);
    }
}
BENCHMARK(BM_PeopleWheelRepaint);
}

int main(int argc, char** argv)
{
    const TempFolder folder(true);
    setenv("VOKERI_RESOURCES", VOKERI_RESOURCES_BUILT, 1);
    application = new BenchApplication;
    std::string tried;
    if (!application->Init() || !application->LoadApplicationResources(tried))
    {
        std::fprintf(stderr, "cannot start the application with its resources (%s)\n", tried.c_str());
        return 1;
    }
    const std::string picture = std::string(VOKERI_RESOURCES_BUILT) + "/images/ic_talking.png";

    RecordingClient* channel = NewEngine(kChannelPeople, kCrowdPeople, picture);
    application->AdoptEngine(channel);
    application->Localizer()->SetClient(channel);
    kivUbo* peopleWindow = Open<VokeriApplication::PeoplePane>("peLi.xml", 330, 440);
    people = dynamic_cast<VokeriApplication::PeoplePane_people*>(
        peopleWindow->GetItemNamed(kivCode("pane"), kivCode("peop")));
    if (!people || people->Selection().size() != kChannelPeople)
    {
        std::fprintf(stderr, "the people pane does not list the channel\n");
        return 1;
    }
    const double refillGrowth = RefillGrowth();
    const std::vector<int> channelUsers = channel->groups[1].users;
    channel->groups[1].users.resize(kWheelPeople);
    kivUbo* wheelWindow = Open<VokeriApplication::PeopleWheelPane>("peWi.xml", 420, 420);
    wheel = dynamic_cast<VokeriApplication::PeopleWheelDisplay*>(
        wheelWindow->GetItemNamed(kivCode("pane"), kivCode("disp")));
    if (!wheel || wheel->OuterRing().size() + wheel->InnerRing().size() != kWheelPeople)
    {
        std::fprintf(stderr, "the wheel does not show the channel\n");
        return 1;
    }
    channel->groups[1].users = channelUsers; // the search keeps its 10,000

    const auto times = RunBenchmarks(argc, argv);
    PrintFigure("people_filter_10k_pct", 100 * TimeOf(times, "BM_PeopleSearchKeystroke") / kFrameNanoseconds, "pct");
    PrintFigure("people_filter_100k_over_10k",
                TimeOf(times, "BM_PeopleSearchKeystroke100k") / TimeOf(times, "BM_PeopleSearchKeystroke"), "ratio");
    PrintFigure("ui_refill_rss_growth", refillGrowth, "ratio");
    PrintFigure("wheel_frame_pct", 100 * TimeOf(times, "BM_PeopleWheelRepaint") / kWheelTickNanoseconds, "pct");

    wheelWindow->Exit();
    peopleWindow->Exit();
    application->Exit();
    delete application;
    return 0;
}
