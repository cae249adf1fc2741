// vokeri-drag-source FILE X Y: a window a user drags a file from, for tests that drop a
// file on a program the way a file manager would. It shows a 96 x 96 square at X, Y
// (screen coordinates; there is no window manager on the tests' display) that offers
// FILE as a "text/uri-list" of one file URI to any drag with the first button, copy
// only. Driven with XTEST (press on the square, move onto the target, release), GTK
// does the XDND exchange with the target as it does for a real drag.
//
// It prints "ready" once the square is on screen, and after each drag "drop accepted"
// or "drop refused" (the target turned it down, or there was no target), and runs
// until SIGTERM, so a test can drag again after a refusal. A refused command line ends
// with status 2.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr int kSide = 96;

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void OnDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer uri)
{
    gchar* uris[] = {static_cast<gchar*>(uri), nullptr};
    gtk_selection_data_set_uris(data, uris);
}

void OnDragEnd(GtkWidget*, GdkDragContext* context, gpointer)
{
    Say(gdk_drag_drop_succeeded(context) ? "drop accepted" : "drop refused");
}

gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer)
{
    Say("ready");
    return FALSE;
}

gboolean OnDraw(GtkWidget*, cairo_t* cairo, gpointer)
{
    cairo_set_source_rgb(cairo, 0.9, 0.6, 0.1);
    cairo_paint(cairo);
    return FALSE;
}

bool ParseCoordinate(const char* text, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < 0 || number > 100000)
        return false;
    value = static_cast<int>(number);
    return true;
}
}

int main(int argc, char** argv)
{
    int x = 0, y = 0;
    if (argc != 4 || !ParseCoordinate(argv[2], x) || !ParseCoordinate(argv[3], y))
    {
        std::fprintf(stderr, "usage: vokeri-drag-source FILE X Y\n");
        return 2;
    }
    gchar* absolute = g_canonicalize_filename(argv[1], nullptr);
    gchar* uri = g_filename_to_uri(absolute, nullptr, nullptr);
    g_free(absolute);
    if (!uri || !gtk_init_check(&argc, &argv))
    {
        std::fprintf(stderr, "vokeri-drag-source: %s\n", uri ? "cannot open the display" : "not a file name");
        return 1;
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Drag source");
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), kSide, kSide);
    gtk_window_move(GTK_WINDOW(window), x, y);
    GtkWidget* square = gtk_event_box_new();
    gtk_widget_set_size_request(square, kSide, kSide);
    gtk_container_add(GTK_CONTAINER(window), square);
    GtkTargetEntry targets[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    gtk_drag_source_set(square, GDK_BUTTON1_MASK, targets, G_N_ELEMENTS(targets), GDK_ACTION_COPY);
    g_signal_connect(square, "drag-data-get", G_CALLBACK(OnDataGet), uri);
    g_signal_connect(square, "drag-end", G_CALLBACK(OnDragEnd), nullptr);
    g_signal_connect(square, "draw", G_CALLBACK(OnDraw), nullptr);
    g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    g_free(uri);
    return 0;
}
