// The benchmarks' yardstick: a minimal GTK 3 program that opens one window and runs
// until it is terminated. With --pumps it also wakes as the client must when nothing
// happens, doing nothing each time: a 1/30 s timer on the main loop (the panel's pump)
// and a thread running a GLib loop of its own with a 1/30 s timer (the engine's step).
#include <gtk/gtk.h>

#include <cstring>
#include <thread>

namespace
{
constexpr guint kPumpMilliseconds = 1000 / 30;

gboolean Nothing(gpointer)
{
    return G_SOURCE_CONTINUE;
}

void StepThread()
{
    GMainContext* context = g_main_context_new();
    GSource* timer = g_timeout_source_new(kPumpMilliseconds);
    g_source_set_callback(timer, Nothing, nullptr, nullptr);
    g_source_attach(timer, context);
    for (;;)
        g_main_context_iteration(context, TRUE);
}
}

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "yardstick");
    gtk_window_set_default_size(GTK_WINDOW(window), 340, 640);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    if (argc > 1 && std::strcmp(argv[1], "--pumps") == 0)
    {
        g_timeout_add(kPumpMilliseconds, Nothing, nullptr);
        std::thread(StepThread).detach();
    }
    gtk_main();
    return 0;
}
