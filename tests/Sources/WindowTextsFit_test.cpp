// A lint of every secondary window of the client's window factory: each bitmap text it
// shows on opening, and each text button's label, fits its box when measured with the
// window's own fonts. A one-line box must be as wide as its text; a box of several
// lines must hold the lines the text needs at its width. The texts GTK draws (fields,
// static and scrolling texts) must have boxes that hold whole lines of their fonts. With VOKERI_SCREENSHOTS naming
// a folder (`make screenshots`), the same run saves each window's picture there as
// <code>.png, with a contact sheet index.html.
#include "Application/ClientWindowFactory.h"
#include "Windows/WindowFixture.h"
#include "kivFonts.h"

#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using VokeriApplication::ClientWindowFactory;
using windowtest::NativeControlsWindowFixture;

// Windows with a shell of their own, whose texts are drawn by custom widgets.
const unsigned long kSkipped[] = {kivCode("main"), kivCode("blnd")};

bool IsText(kivUbo& item)
{
    const unsigned long kind = item.GetName();
    return kind == kivCode("iBst") || kind == kivCode("iBwt") || kind == kivCode("iBct");
}

// Texts GTK draws: edit fields, static texts and scrolling texts.
bool IsNativeText(kivUbo& item)
{
    const unsigned long kind = item.GetName();
    return kind == kivCode("iSet") || kind == kivCode("iSst") || kind == kivCode("iSrt");
}

// The widget that lays out a native text: the control, or the text view or label that a
// scrolled box holds (a label through a viewport).
GtkWidget* TextWidget(kivUbo& item)
{
    auto* control = static_cast<GtkWidget*>(item.GetNativeContainerRef());
    if (!control || !GTK_IS_SCROLLED_WINDOW(control))
        return control;
    GtkWidget* inner = gtk_bin_get_child(GTK_BIN(control));
    return inner && GTK_IS_VIEWPORT(inner) ? gtk_bin_get_child(GTK_BIN(inner)) : inner;
}

// The height of one line of the widget's font, as GTK lays it out.
int LineHeight(GtkWidget* widget)
{
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, "Xg");
    int height = 0;
    pango_layout_get_pixel_size(layout, nullptr, &height);
    g_object_unref(layout);
    return height;
}

// A strip this high under a box's last whole line shows no more than the tips of the next
// line's tallest letters.
constexpr int kPartialLineAllowance = 2;

// Empty when the native text's box holds whole lines of its font, else why not. A field or
// label that does not scroll must be as high as GTK needs for it; a scrolling box must not
// show a part of a line under its last whole one.
std::string NativeTextFault(kivUbo& item)
{
    GtkWidget* widget = TextWidget(item);
    if (!widget)
        return "";
    const int height = static_cast<int>(item.GetLocBounds().height());
    const int line = LineHeight(widget);
    auto* control = static_cast<GtkWidget*>(item.GetNativeContainerRef());
    if (!GTK_IS_SCROLLED_WINDOW(control))
    {
        int needed = 0;
        gtk_widget_get_preferred_height_for_width(control, static_cast<int>(item.GetLocBounds().width()), &needed,
                                                  nullptr);
        needed = std::max(needed, line);
        return needed <= height ? "" : "needs " + std::to_string(needed) + " px, has " + std::to_string(height);
    }
    const int partial = height % line;
    if (height >= line && partial <= kPartialLineAllowance)
        return "";
    return std::to_string(height) + " px show " + std::to_string(height / line) + " lines of " + std::to_string(line) +
           " px and " + std::to_string(partial) + " px of the next";
}

class WindowTextsFit : public NativeControlsWindowFixture
{
protected:
    // Every shown text of the tree that does not fit, as "window item: text".
    void Lint(kivUbo& item, const std::string& window, std::vector<std::string>& faults)
    {
        for (long i = 0; i < item.GetCount(); ++i)
        {
            kivUbo* child = item.GetItemIndex(i);
            if (!child || !child->IsVisible())
                continue;
            const std::string where = window + " " + windowtest::CodeText(child->GetSignature());
            if (IsText(*child) && !Fits(*child))
                faults.push_back(where + ": \"" + Text(child) + "\"");
            if (IsNativeText(*child))
                if (const std::string fault = NativeTextFault(*child); !fault.empty())
                    faults.push_back(where + " (drawn by GTK): " + fault);
            Lint(*child, window, faults);
        }
    }

    bool Fits(kivUbo& item)
    {
        kivFonts* fonts = kivFonts::Of(item.GetResources());
        kivText text, font;
        item.GetText(text);
        if (!fonts || text.IsEmpty() || !item.GetAttribute(kivCode("teFo"), font))
            return true;
        const unsigned long id = font.ToSignature();
        const long lineHeight = fonts->GetLineHeight(id);
        const kivRect box = item.GetLocBounds();
        if (lineHeight <= 0 || box.width() <= 0)
            return true;
        const long linesHeld = std::max<long>(1, box.height() / lineHeight);
        // Labels of buttons and one-line boxes take one line, as wide as it is.
        if (linesHeld == 1 || item.GetName() != kivCode("iBst"))
            return text.LinesCount() == 1 && fonts->GetTextWidth(&item, id, 0, text) <= box.width() &&
                   lineHeight <= box.height() + 2;
        // At least as many lines as each line of the text is wide (words wrap whole).
        long linesNeeded = 0;
        for (long n = 0; n < text.LinesCount(); ++n)
        {
            const long width = fonts->GetTextWidth(&item, id, 0, text.Line(n));
            linesNeeded += std::max<long>(1, (width + box.width() - 1) / box.width());
        }
        return linesNeeded <= linesHeld;
    }

    // The window as drawn, as PNG in the folder; false when it has no picture.
    static bool SavePicture(kivUbo& window, const std::string& folder, const std::string& code)
    {
        auto* native = static_cast<GtkWidget*>(window.GetNativeWindowRef());
        GdkWindow* shown = native ? gtk_widget_get_window(native) : nullptr;
        if (!shown)
            return false;
        GdkPixbuf* picture =
            gdk_pixbuf_get_from_window(shown, 0, 0, gdk_window_get_width(shown), gdk_window_get_height(shown));
        const bool saved =
            picture && gdk_pixbuf_save(picture, (folder + "/" + code + ".png").c_str(), "png", nullptr, nullptr);
        if (picture)
            g_object_unref(picture);
        return saved;
    }

    void WriteContactSheet(const std::string& folder)
    {
        std::ofstream sheet(folder + "/index.html");
        sheet << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Vokeri windows</title></head>"
                 "<body>\n<h1>Vokeri windows</h1>\n";
        for (const auto& [code, title] : pictures)
            sheet << "<figure><img src=\"" << code << ".png\" alt=\"" << code << "\"><figcaption>" << code << ": "
                  << title << "</figcaption></figure>\n";
        sheet << "</body></html>\n";
    }

    // The window's texts are linted from the event loop, where a modal window's loop
    // runs too, and the window is closed after.
    static gboolean LintFrontWindow(gpointer fixture)
    {
        auto* self = static_cast<WindowTextsFit*>(fixture);
        kivUbo* window = self->app.Manager()->FindWindowNamed(self->opening);
        // Drawn once GTK has had a few turns of the loop and the engine's answers the window
        // asked for off the UI thread have come (their tasks hand them over on the clock).
        self->app.clock.Advance(VokeriApplication::EngineTask::kPollSeconds);
        if (!window || ++self->turns < kTurnsBeforePicture || VokeriApplication::EngineTask::ThreadsRunning())
            return G_SOURCE_CONTINUE;
        const std::string code = windowtest::CodeText(self->opening);
        self->Lint(*window, code, self->faults);
        if (!self->pictureFolder.empty() && SavePicture(*window, self->pictureFolder, code))
            self->pictures.emplace_back(code, Text(window));
        self->linted = true;
        window->Destroy();
        return G_SOURCE_REMOVE;
    }

    static constexpr int kTurnsBeforePicture = 20; // of 10 ms
    unsigned long opening = 0;
    int turns = 0;
    bool linted = false;
    std::string pictureFolder;
    std::vector<std::pair<std::string, std::string>> pictures; // code, title
    std::vector<std::string> faults;
};
}

TEST_F(WindowTextsFit, EveryWindowsTextsFitTheirBoxes)
{
    // The fixture started on the test copy of the layouts: the lint wants the built ones.
    app.Exit();
    app.nativeEditFields = true;
    ASSERT_TRUE(app.StartWith(VOKERI_RESOURCES_BUILT));
    if (const char* folder = std::getenv("VOKERI_SCREENSHOTS"))
        pictureFolder = folder;
    for (unsigned long code : ClientWindowFactory::CodesWithClass())
    {
        if (std::find(std::begin(kSkipped), std::end(kSkipped), code) != std::end(kSkipped))
            continue;
        app.MakeWindowsWith(windowtest::CodeText(code).c_str(),
                            [code] { return ClientWindowFactory::NewWindow(code); });
        opening = code;
        linted = false;
        turns = 0;
        const guint source = g_timeout_add(10, LintFrontWindow, this);
        app.Manager()->SetFocusOrCreate(code);
        EXPECT_TRUE(windowtest::RunUntil([&] { return linted; })) << windowtest::CodeText(code) << " did not open";
        if (!linted)
            g_source_remove(source);
    }
    if (!pictureFolder.empty())
        WriteContactSheet(pictureFolder);
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const std::string& fault : faults)
            all += fault + "\n";
        return all;
    }();
}
