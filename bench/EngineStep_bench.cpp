// The communication engine's step with nothing to do: no command, no push link, no
// voice, no timer due, no channel event and no outgoing message. The engine runs it 30
// times a second whatever happens, so its cost is the engine's floor.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Client.h"
#include "CommunicationEngine.h"
#include "Figures.h"
#include "TempFolder.h"
#include "Manager.h"

using namespace Vokeri;

namespace
{

void BM_IdleStep(benchmark::State& state)
{
    Client* client = static_cast<Client*>(IClient::Create());
    CommunicationEngine* engine = Manager::Get()->GetCE();
    for (auto _ : state)
        engine->ThreadStep();
    delete client;
}
BENCHMARK(BM_IdleStep);

} // namespace

int main(int argc, char** argv)
{
    // The facade reads and writes its caches under the XDG folders: keep them private.
    const TempFolder folder(true);
    const auto times = RunBenchmarks(argc, argv);
    PrintFigure("idle_step_us", TimeOf(times, "BM_IdleStep") / 1000.0, "us");
    return 0;
}
