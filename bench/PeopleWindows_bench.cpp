// The people windows' work against their periods, built from the client's own layouts on
// a fake engine: one keystroke of the people search over 10,000 people on the channel
// (the key and the filter it settles into, the rows relabelled) against the 33 ms frame,
// and one repaint of the people wheel with 200 pictured people against its 40 ms tick.
#include "ClientBench.h"
#include "Figures.h"
#include "Localizer.h"
#include "PeoplePane.h"
#include "PeoplePane_people.h"
#include "PeopleSearch.h"
#include "PeopleWheelDisplay.h"
#include "PeopleWheelPane.h"

#include "../tests/support/RecordingClient.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr double kFrameNanoseconds = 1e9 / 30;
constexpr double kWheelTickNanoseconds = 40e6;
constexpr int kChannelPeople = 10000;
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

RecordingClient* NewEngine(int count, const std::string& picture)
{
    auto* engine = new RecordingClient;
    RecordingClient::StoredGroup channel{1, "Channel", {}};
    for (int id = 1; id <= count; ++id)
    {
        Vokeri::UserInfo& person = engine->people[id];
        person.id = id;
        person.name = NameOf(id);
        person.code = "c" + std::to_string(id);
        person.image = {picture, 1};
        channel.users.push_back(id);
    }
    engine->groups = {{0, "All", channel.users}, channel};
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

// A letter, then a backspace: each a keystroke with the filter it settles into.
void BM_PeopleSearchKeystroke(benchmark::State& state)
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
BENCHMARK(BM_PeopleSearchKeystroke);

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
    char folderPattern[] = "/tmp/vokeri-bench-people-XXXXXX";
    const std::string folder = mkdtemp(folderPattern);
    setenv("VOKERI_RESOURCES", VOKERI_RESOURCES_BUILT, 1);
    application = new BenchApplication;
    std::string tried;
    if (!application->Init() || !application->LoadApplicationResources(tried))
    {
        std::fprintf(stderr, "cannot start the application with its resources (%s)\n", tried.c_str());
        return 1;
    }
    const std::string picture = std::string(VOKERI_RESOURCES_BUILT) + "/images/ic_talking.png";

    RecordingClient* channel = NewEngine(kChannelPeople, picture);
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
    channel->groups[1].users.resize(kWheelPeople);
    kivUbo* wheelWindow = Open<VokeriApplication::PeopleWheelPane>("peWi.xml", 420, 420);
    wheel = dynamic_cast<VokeriApplication::PeopleWheelDisplay*>(
        wheelWindow->GetItemNamed(kivCode("pane"), kivCode("disp")));
    if (!wheel || wheel->OuterRing().size() + wheel->InnerRing().size() != kWheelPeople)
    {
        std::fprintf(stderr, "the wheel does not show the channel\n");
        return 1;
    }

    const auto times = RunBenchmarks(argc, argv);
    PrintFigure("people_filter_10k_pct", 100 * TimeOf(times, "BM_PeopleSearchKeystroke") / kFrameNanoseconds, "pct");
    PrintFigure("wheel_frame_pct", 100 * TimeOf(times, "BM_PeopleWheelRepaint") / kWheelTickNanoseconds, "pct");

    wheelWindow->Exit();
    peopleWindow->Exit();
    application->Exit();
    delete application;
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
