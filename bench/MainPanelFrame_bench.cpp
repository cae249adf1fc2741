// One full repaint of the main panel, built from the client's own resources with a real
// engine (pointed at a closed loopback port, no sound device), as a share of the 1/30 s
// period of the panel's pump.
#include "ClientBench.h"
#include "ClientPanel.h"
#include "Figures.h"
#include "IClient.h"
#include "Settings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace
{
BenchApplication* application = nullptr;
VokeriApplication::ClientPanel* panel = nullptr;

void BM_MainPanelFullRepaint(benchmark::State& state)
{
    for (auto _ : state)
    {
        panel->Invalidate();
        benchmark::DoNotOptimize(panel);
    }
}
BENCHMARK(BM_MainPanelFullRepaint);
}

int main(int argc, char** argv)
{
    char folderPattern[] = "/tmp/vokeri-bench-panel-XXXXXX";
    const std::string folder = mkdtemp(folderPattern);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        setenv(variable, folder.c_str(), 1);
    setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("VOKERI_RESOURCES", VOKERI_RESOURCES_BUILT, 1);
    static const std::string preferences = folder + "/preferences.xml";
    std::ofstream(preferences) << "<settings>\r\n<archive>\r\n<item>\r\n<name>private.webapi.host</name>\r\n"
                                  "<data>127.0.0.1</data>\r\n</item>\r\n<item>\r\n<name>private.webapi.port</name>\r\n"
                                  "<data>9</data>\r\n</item>\r\n</archive>\r\n</settings>\r\n";
    gpAlternatePreferencesPath = preferences.c_str();

    application = new BenchApplication;
    std::string tried;
    if (!application->Init() || !application->LoadApplicationResources(tried))
    {
        std::fprintf(stderr, "cannot start the application with its resources (%s)\n", tried.c_str());
        return 1;
    }
    application->AdoptEngine(Vokeri::IClient::Create());
    application->LoadLocalizerDatabase();
    auto* surface = new BenchSurface<VokeriApplication::ClientPanel>;
    surface->Dynamic();
    surface->SetApplication(application);
    surface->SetSize(340, 620);
    panel = surface->SetupChildsFromFile("main.xml")
                ? dynamic_cast<VokeriApplication::ClientPanel*>(surface->FindItemNamed(kivCode("pane")))
                : nullptr;
    if (!panel)
    {
        std::fprintf(stderr, "no main panel from main.xml\n");
        return 1;
    }

    const auto times = RunBenchmarks(argc, argv);
    const double frame = TimeOf(times, "BM_MainPanelFullRepaint");
    PrintFigure("panel_frame_pct", frame / (VokeriApplication::ClientPanel::kUiPeriod * 1e9) * 100, "%");

    panel->OnClose();
    surface->Exit();
    application->Exit();
    delete application;
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
