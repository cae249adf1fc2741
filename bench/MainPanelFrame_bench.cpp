// One full repaint of the main panel, built from the client's own resources with a real
// engine (pointed at a closed loopback port, no sound device), as a share of the 1/30 s
// period of the panel's pump.
#include "Figures.h"
#include "HeadlessMainPanel.h"
#include "Settings.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace
{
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
    const TempFolder folder(true);
    setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("VOKERI_RESOURCES", VOKERI_RESOURCES_BUILT, 1);
    static const std::string preferences = folder / "preferences.xml";
    std::ofstream(preferences) << "<settings>\r\n<archive>\r\n<item>\r\n<name>private.webapi.host</name>\r\n"
                                  "<data>127.0.0.1</data>\r\n</item>\r\n<item>\r\n<name>private.webapi.port</name>\r\n"
                                  "<data>9</data>\r\n</item>\r\n</archive>\r\n</settings>\r\n";
    gpAlternatePreferencesPath = preferences.c_str();

    {
        HeadlessMainPanel mainPanel(Vokeri::IClient::Create());
        panel = mainPanel.Panel();
        if (!panel)
        {
            std::fprintf(stderr, "%s\n", mainPanel.Error().c_str());
            return 1;
        }
        const auto times = RunBenchmarks(argc, argv);
        const double frame = TimeOf(times, "BM_MainPanelFullRepaint");
        PrintFigure("panel_frame_pct", frame / (VokeriApplication::ClientPanel::kUiPeriod * 1e9) * 100, "%");
    }
    return 0;
}
