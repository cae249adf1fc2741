// The message windows' work on the user-interface thread against the 1/30 s period of
// the main panel's pump: one talk event recorded by a talk history that holds 100 events,
// and the 90 s renewal of the ages of a message box of 100 rows, every age changed, each
// with GTK painting what changed on the window (the "paints" counter: one a round). Real windows of the client's resources on a private virtual
// display, the engine a recording fake.
#include "Application/ClientApplication.h"
#include "Shell/ClientPanel.h"
#include "Figures.h"
#include "Windows/Messages/MessagesBoxPane.h"
#include "Windows/Channels/TalkHistoryWindow.h"
#include "RecordingClient.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"
#include "kivWindowManager.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace VokeriApplication;

namespace
{
constexpr int kRows = 100;

// The talk history without its modal loop, so that the benchmark keeps the thread.
class OpenTalkHistory : public TalkHistoryWindow
{
public:
    void OnCreatePrepare() override { SetAttribute(kivCode("Modl"), 0L); }
};

class BenchApplication : public ClientApplication
{
public:
    BenchApplication() { AdoptEngine(engine); }
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iWin") && param == kivCode("tahi"))
            return new OpenTalkHistory;
        return ClientApplication::OnNewObject(family, kind, param);
    }
    RecordingClient* engine = new RecordingClient; // owned by the application
};

BenchApplication* application = nullptr;

int draws = 0; // paints of the windows' contents by GTK

// GTK paints what the window invalidated now, as its next frame would: the one call that
// paints at once, deprecated for programs (which should wait for the frame clock), is
// what a measurement of the paint wants.
void Paint(kivWindow& window)
{
    GtkWidget* native = static_cast<GtkWidget*>(window.GetNativeWindowRef());
    GdkWindow* surface = native ? gtk_widget_get_window(native) : nullptr;
    if (!surface)
        return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(surface, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

kivWindow* OpenWindow(const char* code)
{
    auto* windows = dynamic_cast<kivWindowManager*>(application->GetWindowManager());
    auto* window = dynamic_cast<kivWindow*>(windows->SetFocusOrCreate(kivText(code).ToSignature()));
    while (gtk_events_pending())
        gtk_main_iteration();
    if (window)
        g_signal_connect(window->GetNativeWindowRef(), "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer) {
                             ++draws;
                             return FALSE;
                         }),
                         nullptr);
    return window;
}

void BM_TalkHistoryEvent(benchmark::State& state)
{
    auto* history = dynamic_cast<TalkHistoryWindow*>(OpenWindow("tahi"));
    if (!history)
    {
        state.SkipWithError("no talk history window");
        return;
    }
    const kivText name("somebody"), marks(" staff"), code("0A1B");
    for (int i = 0; i < kRows; ++i)
        history->EventStart(name, marks, code, i % 10 == 0, history->Now());
    Paint(*history);
    bool yield = false;
    for (auto _ : state)
    {
        history->EventStart(name, marks, code, yield = !yield, history->Now());
        Paint(*history);
    }
    state.counters["paints"] = draws;
    draws = 0;
    history->Destroy();
}

void BM_MessagesBoxAges(benchmark::State& state)
{
    RecordingClient& engine = *application->engine;
    engine.userId = 3;
    engine.people[3].name = "me";
    engine.people[8].name = "bob";
    for (int i = 0; i < kRows; ++i)
    {
        Vokeri::UserMessageData message;
        message.senderId = i % 3 == 0 ? 3 : 8;
        message.userId = i % 3 == 0 ? 8 : 3;
        message.text = i % 4 == 0 ? "www.vokeri.test/page more" : "See you on channel 12.34 tonight";
        message.timeText = "5 min";
        engine.messages.push_back(message);
    }
    kivWindow* box = OpenWindow("mebx");
    auto* pane = box ? dynamic_cast<MessagesBoxPane*>(box->GetItemNamed(kivCode("pane"))) : nullptr;
    if (!pane)
    {
        state.SkipWithError("no message box");
        return;
    }
    Paint(*box);
    bool older = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        older = !older;
        for (Vokeri::UserMessageData& message : engine.messages)
            message.timeText = older ? "6 min" : "5 min";
        state.ResumeTiming();
        pane->OnTimerCallback();
        Paint(*box);
    }
    state.counters["paints"] = draws;
    draws = 0;
    box->Destroy();
}
}

BENCHMARK(BM_TalkHistoryEvent);
BENCHMARK(BM_MessagesBoxAges);

int main(int argc, char** argv)
{
    VirtualDisplay display;
    if (!display.Running())
    {
        std::fprintf(stderr, "no virtual display: %s\n", display.Error().c_str());
        return 1;
    }
    const TempFolder folder(true);
    setenv("VOKERI_RESOURCES", VOKERI_RESOURCES_BUILT, 1);
    gtk_init(nullptr, nullptr);
    application = new BenchApplication;
    std::string tried;
    if (!application->Init() || !application->LoadApplicationResources(tried))
    {
        std::fprintf(stderr, "cannot start the application with its resources (%s)\n", tried.c_str());
        return 1;
    }
    application->Localizer()->SetClient(application->engine);

    const auto times = RunBenchmarks(argc, argv);
    const double frame = ClientPanel::kUiPeriod * 1e9;
    PrintFigure("history_update_pct", 100 * TimeOf(times, "BM_TalkHistoryEvent") / frame, "pct");
    PrintFigure("mebx_refresh_pct", 100 * TimeOf(times, "BM_MessagesBoxAges") / frame, "pct");

    application->Exit();
    delete application;
    return 0;
}
