/*
 * Drives a user pane in a real GTK window on an X display and checks both directions: input events
 * on their way into the object tree, and drawing on its way out to the screen. Input comes from
 * xdotool and ends up as text lines in the pane's journal; drawing comes from functions the pane
 * runs in its update and is read back from screenshots. Both take effect only while the GTK loop
 * runs, so the tests wait with RunUntil before they look. A test adds its paints, child widgets
 * and switches first, then creates the pane, in most cases through Open, which also waits for the
 * keyboard focus.
 */
#include "kivUiEventsBase.h"

#include "FontTestResources.h"
#include "GtkWindowTest.h"
#include "InputTestObjects.h"
#include "TempFolder.h"
#include "kivBitmap.h"
#include "kivGraphicPrimitive.h"
#include "kivKeyboard.h"
#include "kivResources.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using windowtest::Rgb;
using windowtest::RunProgram;
using windowtest::RunUntil;
using windowtest::Screenshot;

namespace
{
// Where the test window's content lies on the screen: without a window manager GTK
// places it exactly.
constexpr int kWindowX = 100, kWindowY = 80;
constexpr int kWindowWidth = 300, kWindowHeight = 200;
// The pane's bounds in the window's content.
const kivRect kPaneBounds(20, 30, 220, 130);

// These are hooked on the window and not on the pane's control, which is why points outside the
// pane are reported too.
const int kWindowEvents[] = {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE, GDK_MOTION_NOTIFY,
                             GDK_SCROLL,       GDK_KEY_PRESS,      GDK_KEY_RELEASE};

// A user pane in a window of its own that takes the window's pointer and key events,
// as a window does, and writes what reaches the tree into a journal.
class RecordingPane : public kivUiEventsBase
{
public:
    // Only the window and its container are built here; the pane's own control comes with Create.
    // The destructor does not destroy the window, so whoever deletes the pane has to deal with the
    // window as well.
    RecordingPane()
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), kWindowWidth, kWindowHeight);
        gtk_window_move(GTK_WINDOW(window), kWindowX, kWindowY);
        fixed = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(window), fixed);
        SetVisible(true, false);
        SetBounds(kPaneBounds);
    }

    // The window is shown last, so that gtk_widget_show_all also reaches what was put into the
    // container before.
    void Create() override
    {
        CreateUserPane(fixed);
        InstallEventHandlers(window, kWindowEvents, sizeof kWindowEvents / sizeof kWindowEvents[0]);
        gtk_widget_show_all(window);
    }

    bool HasChilds() override { return true; }
    bool needsMoveAndDrag() override { return wantsMoves; }
    bool needsKeyRelease() override { return wantsReleases; }

    // The handlers write the point down as it comes and pass nothing on, so an entry tells exactly
    // which call was made, with which arguments.
    void OnMouseDown(const kivPoint& p) override { Note("down", p); }
    void OnMouseUp(const kivPoint& p) override { Note("up", p); }
    void OnMouseMoved(const kivPoint& p) override { Note("moved", p); }
    void OnMouseDragged(const kivPoint& p) override { Note("dragged", p); }
    void OnMouseWheel(const kivPoint& p, long delta) override { Note("wheel " + std::to_string(delta), p); }
    // The character is written as a decimal number: the key a gives "keydown 97".
    void PassKeyDown(unsigned long c) override { journal.push_back("keydown " + std::to_string(c)); }
    void PassKeyRepeat(unsigned long c) override { journal.push_back("keyrepeat " + std::to_string(c)); }
    void PassKeyUp(unsigned long c) override { journal.push_back("keyup " + std::to_string(c)); }

    void OnUpdate(const kivRect& area) override
    {
        // The paints run in the order they were added, so a later one covers an earlier one, and
        // all of them run before the update that kivUbo does itself.
        ++draws;
        for (const Paint& paint : paints)
            paint(*this);
        kivUbo::OnUpdate(area);
    }

    // The journal entries that begin with the word.
    std::vector<std::string> Only(const std::string& word) const
    {
        // The match is on the start of the entry: "up" does not find "keyup 97", while "key" finds
        // presses, repeats and releases alike. A word may include the point, as in "moved 40,50".
        std::vector<std::string> picked;
        for (const std::string& entry : journal)
            if (entry.compare(0, word.size(), word) == 0)
                picked.push_back(entry);
        return picked;
    }

    using Paint = std::function<void(kivUbo&)>;
    GtkWidget* window = nullptr;
    GtkWidget* fixed = nullptr;
    std::vector<std::string> journal;
    std::vector<Paint> paints;
    // Counts updates, so that a test can wait for the first drawing or for one more after a
    // change.
    int draws = 0;
    // The answers to needsMoveAndDrag and needsKeyRelease. Tests that switch one off do so before
    // Open.
    bool wantsMoves = true;
    bool wantsReleases = true;

private:
    void Note(const std::string& what, const kivPoint& p)
    {
        journal.push_back(what + " " + std::to_string(p.h) + "," + std::to_string(p.v));
    }
};

// A widget that fills itself; its drawing climbs the tree to the pane.
class FilledWidget : public kivUbo
{
public:
    explicit FilledWidget(const kivColor& colour) : colour(colour) { SetVisible(true, false); }
    // The widget fills its own local bounds and knows nothing of its place in the pane; the way up
    // the tree has to add that offset.
    void OnUpdate(const kivRect& area) override { DrawFill(GetLocBounds(), area, colour); }

private:
    kivColor colour;
};

// Gives each test an initialised application and a pane that is set up but not yet created. The
// order matters at both ends: the application is there before the pane is tied to it, and it exits
// after the pane is gone.
class kivUiEventsBaseTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the wrapper makes
        // this one stop too.
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        ASSERT_TRUE(app.Init());
        pane = new RecordingPane;
        pane->SetApplication(&app);
    }

    void TearDown() override
    {
        // The pane is null when SetUp stopped early or when a test deleted it and cleared the
        // pointer. In the latter case the test must destroy the window itself.
        if (pane)
            gtk_widget_destroy(pane->window);
        delete pane;
        app.Exit();
    }

    // Gives null if the application's keyboard service is not a kivKeyboard.
    kivKeyboard* Keyboard() { return dynamic_cast<kivKeyboard*>(app.GetKeyboard()); }

    // Creates the pane and waits until its window shows and has the keyboard.
    void Open()
    {
        pane->Create();
        ASSERT_TRUE(RunUntil([&] { return pane->draws > 0 && gtk_widget_get_mapped(pane->window); }));
        // The window gets the keyboard focus directly, as there is no window manager to hand it
        // over. Without it, the keys xdotool sends would go elsewhere.
        gdk_window_focus(gtk_widget_get_window(pane->window), GDK_CURRENT_TIME);
        ASSERT_TRUE(RunUntil([&] { return gtk_window_is_active(GTK_WINDOW(pane->window)); }));
        // The first key after the focus moved can come with a passing focus change
        // out and back in: a modifier key lets it pass before the test's own keys.
        kivKeyboard* keyboard = Keyboard();
        ASSERT_TRUE(RunProgram({"xdotool", "keydown", "shift"}));
        ASSERT_TRUE(RunUntil([&] { return keyboard->IsModifiersShiftPressed(); }));
        // The release is awaited as well, or the first key of a test could arrive shifted. Shift
        // leaves no entry in the journal, so tests may still compare the whole of it.
        ASSERT_TRUE(RunProgram({"xdotool", "keyup", "shift"}));
        ASSERT_TRUE(RunUntil([&] { return !keyboard->IsModifiersShiftPressed(); }));
    }

    // Runs xdotool with the arguments and the GTK loop until the journal holds count
    // entries beginning with the word.
    bool Do(std::vector<std::string> arguments, const std::string& word, size_t count)
    {
        // The count is a total over the whole journal, which is not cleared between calls: a
        // second click has to wait for "up" with 2, not with 1. A failing xdotool run gives false
        // without waiting.
        arguments.insert(arguments.begin(), "xdotool");
        if (!RunProgram(arguments))
            return false;
        return RunUntil([&] { return pane->Only(word).size() >= count; });
    }

    // Moves the pointer to a point of the window's content.
    static std::vector<std::string> MoveTo(int x, int y)
    {
        // xdotool takes screen positions: the content point 150,70 becomes 250,150.
        return {"mousemove", std::to_string(kWindowX + x), std::to_string(kWindowY + y)};
    }

    InputTestApplication app;
    RecordingPane* pane = nullptr;
    TempFolder temp;
};

// Joins commands into one xdotool call, which carries them out in order. A bare braced list cannot
// stand beside an operator in C++, so callers spell out the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const kivColor kTeal(0x33, 0x99, 0xCC, 255);
const kivColor kOrange(0xFF, 0x80, 0x00, 255);
const kivColor kGreen(0x20, 0xC0, 0x40, 255);
const kivColor kPurple(0x80, 0x20, 0xA0, 255);
}

TEST_F(kivUiEventsBaseTest, PressesAndReleasesArriveInWindowContentCoordinates)
{
    // The pane begins at 20,30, so coordinates of its own would turn the second click into 130,40.
    // The first click lies outside the pane and must arrive all the same.
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Do(MoveTo(0, 0) + std::vector<std::string>{"click", "1"}, "up", 1));
    ASSERT_TRUE(Do(MoveTo(150, 70) + std::vector<std::string>{"click", "1"}, "up", 2));
    EXPECT_EQ(pane->Only("down"), (std::vector<std::string>{"down 0,0", "down 150,70"}));
    EXPECT_EQ(pane->Only("up"), (std::vector<std::string>{"up 0,0", "up 150,70"}));
}

TEST_F(kivUiEventsBaseTest, MovesWithAButtonHeldAreDragsAndTheWheelGivesSteps)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Do(MoveTo(40, 50), "moved 40,50", 1));
    // The button goes down before the pointer moves, in one call, so the motion happens with the
    // button held.
    ASSERT_TRUE(Do(std::vector<std::string>{"mousedown", "1"} + MoveTo(60, 55), "dragged 60,55", 1));
    ASSERT_TRUE(Do({"mouseup", "1"}, "up 60,55", 1));
    EXPECT_TRUE(pane->Only("moved 60,55").empty());

    // X reports the wheel as buttons 4 and 5; they must come out as steps of 1 and -1 at the
    // pointer's last place.
    ASSERT_TRUE(Do({"click", "4"}, "wheel 1 60,55", 1));
    ASSERT_TRUE(Do({"click", "5"}, "wheel -1 60,55", 1));
    EXPECT_EQ(pane->Only("down").size(), 1u) << "wheel clicks are no presses";
}

TEST_F(kivUiEventsBaseTest, MovesAreDroppedWhenTheObjectDoesNotWantThem)
{
    pane->wantsMoves = false;
    ASSERT_NO_FATAL_FAILURE(Open());
    // A dropped move leaves nothing to wait for. The click after it does: once its release is in
    // the journal, the earlier motion has been handled too.
    ASSERT_TRUE(Do(MoveTo(30, 30) + std::vector<std::string>{"click", "1"}, "up 30,30", 1));
    EXPECT_TRUE(pane->Only("moved").empty());
}

TEST_F(kivUiEventsBaseTest, KeysGiveDownRepeatAndUpWithTheirCharacters)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Held down, the key repeats: the system's presses while it is down.
    ASSERT_TRUE(Do({"keydown", "a"}, "keyrepeat", 1));
    ASSERT_TRUE(Do({"keyup", "a"}, "keyup", 1));
    ASSERT_TRUE(Do({"key", "Return"}, "keyup", 2));
    // How often the key repeats depends on timing, so the expected list takes over the number of
    // repeats seen. It still checks that they all carry 97 and lie between the press and the
    // release.
    std::vector<std::string> expected = {"keydown 97"};
    expected.insert(expected.end(), pane->Only("keyrepeat").size(), "keyrepeat 97");
    expected.insert(expected.end(), {"keyup 97", "keydown 13", "keyup 13"});
    EXPECT_EQ(pane->journal, expected);
}

TEST_F(kivUiEventsBaseTest, ModifierKeysOnlyChangeTheKeyboardService)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    kivKeyboard* keyboard = Keyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(RunProgram({"xdotool", "keydown", "shift"}));
    EXPECT_TRUE(RunUntil([&] { return keyboard->IsModifiersShiftPressed(); }));
    // Alt is the key the keyboard service reports as Option.
    ASSERT_TRUE(RunProgram({"xdotool", "keydown", "alt"}));
    EXPECT_TRUE(RunUntil([&] { return keyboard->IsModifiersOptionPressed(); }));
    // Both releases go out in one call, so the wait is for the moment when neither is reported any
    // more.
    ASSERT_TRUE(RunProgram({"xdotool", "keyup", "shift", "keyup", "alt"}));
    EXPECT_TRUE(
        RunUntil([&] { return !keyboard->IsModifiersShiftPressed() && !keyboard->IsModifiersOptionPressed(); }));
    // The modifier keys reached no key handler; a later key does.
    ASSERT_TRUE(Do({"key", "b"}, "keyup", 1));
    EXPECT_EQ(pane->journal, (std::vector<std::string>{"keydown 98", "keyup 98"}));
}

TEST_F(kivUiEventsBaseTest, PointerAndKeysStillReachTheWindowsOwnWidgets)
{
    // The entry lies at 230,150, to the right of and below the pane, whose far corner is 220,130.
    // It is added before Open so that showing the window shows it as well.
    GtkWidget* entry = gtk_entry_new();
    gtk_widget_set_size_request(entry, 60, 30);
    gtk_fixed_put(GTK_FIXED(pane->fixed), entry, 230, 150);
    ASSERT_NO_FATAL_FAILURE(Open());
    // GTK's own click handling gives the entry the keyboard focus.
    ASSERT_TRUE(Do(MoveTo(250, 160) + std::vector<std::string>{"click", "1"}, "up 250,160", 1));
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_has_focus(entry); }));
    // The pane's handlers sit on the window and must let the events through: the same keys have to
    // turn up in the journal and in the entry.
    ASSERT_TRUE(Do({"type", "ok"}, "keyup", 2));
    EXPECT_TRUE(RunUntil([&] { return std::string(gtk_entry_get_text(GTK_ENTRY(entry))) == "ok"; }))
        << "entry holds [" << gtk_entry_get_text(GTK_ENTRY(entry)) << "]";
    // The click left pointer entries in the journal, so only the key entries are compared; 111 and
    // 107 are the characters o and k.
    EXPECT_EQ(pane->Only("key"), (std::vector<std::string>{"keydown 111", "keyup 111", "keydown 107", "keyup 107"}));
}

TEST_F(kivUiEventsBaseTest, KeyReleasesAreDroppedWhenTheObjectDoesNotWantThem)
{
    // Open still works with this switched off, although it waits for Shift to go up: the keyboard
    // service follows modifier releases whether or not the object wants releases.
    pane->wantsReleases = false;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Do({"key", "c"}, "keydown", 1));
    // The release is dropped and still counts: the next press is no repeat.
    ASSERT_TRUE(Do({"key", "c"}, "keydown", 2));
    EXPECT_EQ(pane->journal, (std::vector<std::string>{"keydown 99", "keydown 99"}));
}

TEST_F(kivUiEventsBaseTest, AKeyReleasedWhileTheWindowHadNoFocusIsNoLongerDown)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Do({"keydown", "d"}, "keydown", 1));
    // A second window takes the focus, so that the release goes there and the pane's window gets
    // no sign of it. It has to be mapped first, since X does not give the focus to a window that
    // is not viewable.
    GtkWidget* other = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show(other);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(other); }));
    gdk_window_focus(gtk_widget_get_window(other), GDK_CURRENT_TIME);
    ASSERT_TRUE(RunUntil([&] { return gtk_window_is_active(GTK_WINDOW(other)); }));
    ASSERT_TRUE(RunProgram({"xdotool", "keyup", "d"}));
    gdk_window_focus(gtk_widget_get_window(pane->window), GDK_CURRENT_TIME);
    ASSERT_TRUE(RunUntil([&] { return gtk_window_is_active(GTK_WINDOW(pane->window)); }));
    // If the pane still held d to be down, this press would come as a repeat and the second
    // "keydown" would not appear.
    ASSERT_TRUE(Do({"keydown", "d"}, "keydown", 2));
    EXPECT_TRUE(pane->Only("keyrepeat").empty());
    // The key is let go at the end because the X server would otherwise keep it down beyond this
    // test.
    ASSERT_TRUE(RunProgram({"xdotool", "keyup", "d"}));
    gtk_widget_destroy(other);
}

TEST_F(kivUiEventsBaseTest, DrawingsPaintThePaneAtTheirPlaceOnTheScreen)
{
    // Right and bottom edges are exclusive: this fill covers columns 30 to 89 and rows 40 to 79,
    // which the checks below test on both sides of the edge.
    pane->paints.push_back([](kivUbo& ubo) { ubo.DrawFill(kivRect(30, 40, 90, 80), ubo.GetLocBounds(), kTeal); });
    // A fill through a clip that holds its top half.
    pane->paints.push_back([](kivUbo& ubo) { ubo.DrawFill(kivRect(0, 85, 20, 99), kivRect(0, 85, 20, 92), kOrange); });
    // An oval outline three pixels thick, and a filled oval inside it.
    pane->paints.push_back([](kivUbo& ubo) {
        kivGraphicPrimitive frame;
        frame.kind = kivGraphicPrimitive::kOvalFrame;
        const kivRect area(100, 10, 140, 50);
        // The primitive holds pointers to its rectangle and colour, so both must live until
        // DrawPrimitive returns.
        frame.rect = &area;
        frame.colour = &kOrange;
        frame.lineWidth = 3;
        ubo.DrawPrimitive(&frame);
        kivGraphicPrimitive oval;
        oval.kind = kivGraphicPrimitive::kOvalFill;
        const kivRect inside(105, 15, 135, 45);
        oval.rect = &inside;
        oval.colour = &kTeal;
        ubo.DrawPrimitive(&oval);
    });
    // A bitmap drawn through a clip that holds its left half.
    kivBitmap bitmap;
    // The paint captures the bitmap by reference, so it has to exist whenever the pane draws.
    ASSERT_TRUE(bitmap.CreateBitmap(20, 20, false));
    bitmap.DrawFill(kGreen, nullptr);
    pane->paints.push_back([&bitmap](kivUbo& ubo) {
        ubo.DrawBitmap(&bitmap, bitmap.GetRect(), kivRect(150, 60, 170, 80), kivRect(150, 0, 160, 100));
    });
    // A widget of the tree inside the pane.
    FilledWidget widget(kPurple);
    // The bounds are in the pane's coordinates, so the widget's local 0,0 must show up at 160,10
    // of the pane.
    widget.SetBounds(kivRect(160, 10, 190, 40));
    ASSERT_TRUE(pane->ChildsAdd(&widget));
    ASSERT_NO_FATAL_FAILURE(Open());

    // Screen position of a pane point.
    auto screenX = [](int x) { return kWindowX + kPaneBounds.left + x; };
    // For example, the pane point 30,40 lies on the screen at 100 + 20 + 30 = 150 and 80 + 30 + 40
    // = 150.
    auto screenY = [](int y) { return kWindowY + kPaneBounds.top + y; };
    const Rgb teal{kTeal.red, kTeal.green, kTeal.blue};
    const Rgb orange{kOrange.red, kOrange.green, kOrange.blue};
    const Rgb green{kGreen.red, kGreen.green, kGreen.blue};
    const Rgb purple{kPurple.red, kPurple.green, kPurple.blue};
    const std::string file = temp / "shot.png";
    // The frame reaches the screen after the draw handler: look until it shows.
    ASSERT_TRUE(RunUntil([&] {
        // The sync makes the X server work off the requests sent so far before the picture is
        // taken. Each round takes a new one, until both the first fill and the oval's edge are
        // visible.
        gdk_display_sync(gdk_display_get_default());
        Screenshot shot(file);
        return shot.Taken() && shot.At(screenX(30), screenY(40)) == teal &&
               shot.At(screenX(101), screenY(30)) == orange;
    }));
    Screenshot shot(file);
    ASSERT_TRUE(shot.Taken());
    EXPECT_TRUE(shot.At(screenX(89), screenY(79)) == teal);
    EXPECT_FALSE(shot.At(screenX(29), screenY(40)) == teal);
    EXPECT_FALSE(shot.At(screenX(90), screenY(79)) == teal);
    EXPECT_FALSE(shot.At(screenX(89), screenY(80)) == teal);
    // Row 30 is the middle of the oval, where its left side is upright: three pixels of line cover
    // columns 100 to 102. Column 103 lies in the gap before the filled oval, which begins at 105.
    EXPECT_TRUE(shot.At(screenX(102), screenY(30)) == orange);
    EXPECT_FALSE(shot.At(screenX(103), screenY(30)) == orange);
    EXPECT_FALSE(shot.At(screenX(100), screenY(10)) == orange) << "an oval leaves its corners free";
    EXPECT_TRUE(shot.At(screenX(120), screenY(12)) == orange) << "the oval's top";
    EXPECT_TRUE(shot.At(screenX(120), screenY(30)) == teal) << "the filled oval";
    EXPECT_FALSE(shot.At(screenX(106), screenY(16)) == teal) << "the filled oval's corner";
    // The fill runs to row 98 but its clip ends before 92, so 91 is the last row painted.
    EXPECT_TRUE(shot.At(screenX(10), screenY(91)) == orange);
    EXPECT_FALSE(shot.At(screenX(10), screenY(92)) == orange) << "the fill's clip";
    EXPECT_TRUE(shot.At(screenX(150), screenY(60)) == green);
    EXPECT_TRUE(shot.At(screenX(159), screenY(79)) == green);
    EXPECT_FALSE(shot.At(screenX(160), screenY(70)) == green) << "the clip was not applied to the bitmap";
    EXPECT_TRUE(shot.At(screenX(160), screenY(10)) == purple);
    EXPECT_TRUE(shot.At(screenX(189), screenY(39)) == purple);
    EXPECT_FALSE(shot.At(screenX(190), screenY(39)) == purple);
    // The widget is a local variable, so it has to leave the tree before it goes out of scope; the
    // pane lives on until TearDown.
    pane->ChildsRemove(&widget, false);
}

namespace
{
// The input application with real resources, whose factory makes bitmaps.
class FontApplication : public InputTestApplication
{
public:
    // Two kinds of object are made here as the real classes; every other request goes on to
    // InputTestApplication.
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("Appl") && kind == kivCode("Rsrc"))
            return new kivResources;
        if (family == kivCode("GrUi") && kind == kivCode("iBmp"))
            return new kivBitmap;
        return InputTestApplication::OnNewObject(family, kind, param);
    }
};
}

TEST_F(kivUiEventsBaseTest, TextBoxesPaintWithTheFontsOfTheResources)
{
    // The checks below expect this strip to give an A of 3 columns and 8 rows, all ink.
    fonttest::Strip strip(3);
    strip.ink['A'] = 3;
    const std::string folder = temp / "Res.frs";
    std::filesystem::create_directories(folder + "/fonts");
    TempFolder::WriteFile(folder + "/kiv.frs", "");
    TempFolder::WriteFile(folder + "/fonts/fontstrip_strp.png", strip.Png());
    TempFolder::WriteFile(folder + "/fonts/fontsystem_syst.xml",
                          fonttest::SystemDescription("<family>DejaVu Sans</family><size>16</size>"));
    // The pane is moved to this application before it is created, and the resources are loaded by
    // then, so its first drawing already has the fonts.
    FontApplication fonts;
    ASSERT_TRUE(fonts.Init());
    ASSERT_TRUE(dynamic_cast<kivResources*>(fonts.GetResources())->Load(folder.c_str()));
    pane->SetApplication(&fonts);
    const kivColorWhite white;
    // White goes down first, so that any pixel of another colour in the pane counts as text.
    pane->paints.push_back([&white](kivUbo& ubo) {
        ubo.DrawFill(ubo.GetLocBounds(), ubo.GetLocBounds(), white);
        ubo.DrawTextBox(kivCode("strp"), 0, kivRect(10, 10, 100, 30), ubo.GetLocBounds(), kivText("AA"), kTeal);
        ubo.DrawTextBox(kivCode("syst"), 2, kivRect(20, 50, 190, 90), ubo.GetLocBounds(), kivText("Text"), kPurple);
    });
    pane->Create();
    ASSERT_TRUE(RunUntil([&] { return pane->draws > 0 && gtk_widget_get_mapped(pane->window); }));

    auto at = [](const Screenshot& shot, int x, int y) {
        return shot.At(kWindowX + kPaneBounds.left + x, kWindowY + kPaneBounds.top + y);
    };
    const Rgb teal{kTeal.red, kTeal.green, kTeal.blue};
    const Rgb blank{255, 255, 255};
    const std::string file = temp / "text.png";
    ASSERT_TRUE(RunUntil([&] {
        gdk_display_sync(gdk_display_get_default());
        Screenshot shot(file);
        return shot.Taken() && at(shot, 10, 10) == teal;
    }));
    Screenshot shot(file);
    ASSERT_TRUE(shot.Taken());
    // Two glyphs of 3 columns starting at 10,10 fill columns 10 to 15 and rows 10 to 17; this is
    // their last pixel, and the next checks lie just outside.
    EXPECT_TRUE(at(shot, 15, 17) == teal);
    EXPECT_TRUE(at(shot, 16, 12) == blank) << "the strip text is wider than two glyphs";
    EXPECT_TRUE(at(shot, 12, 18) == blank) << "the glyphs are higher than 8 rows";
    EXPECT_TRUE(at(shot, 9, 12) == blank);
    // Counts the pixels that are not pure white, softened glyph edges included, in rows 40 to 99.
    // That leaves out the strip text, which ends at row 17. The split at column 100 is the middle
    // of the pane.
    int inkRight = 0, inkLeft = 0;
    for (int y = 40; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (!(at(shot, x, y) == blank))
                ++(x >= 100 ? inkRight : inkLeft);
    EXPECT_GT(inkRight, 20) << "the system font drew nothing";
    EXPECT_EQ(inkLeft, 0) << "right-aligned text reached the box's left half";
    // The pane outlives this local application, so it is handed back to the fixture's before the
    // local one exits.
    pane->SetApplication(&app);
    fonts.Exit();
}

namespace
{
// Stores the clip of a drawing as left, top, right and bottom in the four doubles behind the
// pointer. Returning FALSE lets the remaining draw handlers run.
gboolean NoteClip(GtkWidget*, cairo_t* context, gpointer clip)
{
    double* box = static_cast<double*>(clip);
    cairo_clip_extents(context, &box[0], &box[1], &box[2], &box[3]);
    return FALSE;
}
}

TEST_F(kivUiEventsBaseTest, InvalidatingAnyAreaRedrawsTheWholeControl)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    double clip[4] = {};
    g_signal_connect(pane->GetNativeControlRef(), "draw", G_CALLBACK(NoteClip), clip);
    const int before = pane->draws;
    // A single pixel is invalidated. A redraw limited to it would leave a clip of 5,5,6,6 instead
    // of 0,0,200,100.
    pane->Invalidate(kivRect(5, 5, 6, 6));
    ASSERT_TRUE(RunUntil([&] { return pane->draws > before; }));
    EXPECT_EQ(clip[0], 0);
    EXPECT_EQ(clip[1], 0);
    EXPECT_EQ(clip[2], kPaneBounds.width());
    EXPECT_EQ(clip[3], kPaneBounds.height());
}

TEST_F(kivUiEventsBaseTest, TheControlFollowsBoundsVisibilityAndActivity)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    GtkWidget* control = pane->GetNativeControlRef();
    ASSERT_NE(control, nullptr);
    pane->SetBounds(kivRect(50, 60, 130, 100));
    // GTK hands out the new place while its loop runs, so this has to be awaited, unlike the
    // visibility and sensitivity below. The size follows from the bounds: 130 - 50 = 80 and 100 -
    // 60 = 40.
    ASSERT_TRUE(RunUntil([&] {
        GtkAllocation place;
        gtk_widget_get_allocation(control, &place);
        return place.x == 50 && place.y == 60 && place.width == 80 && place.height == 40;
    }));
    pane->SetVisible(false, true);
    EXPECT_FALSE(gtk_widget_get_visible(control));
    pane->SetVisible(true, true);
    EXPECT_TRUE(gtk_widget_get_visible(control));
    pane->SetActive(false);
    EXPECT_FALSE(gtk_widget_get_sensitive(control));
    pane->SetActive(true);
    EXPECT_TRUE(gtk_widget_get_sensitive(control));
}

TEST_F(kivUiEventsBaseTest, WidgetsAndObjectsMayGoFirst)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The window is remembered on its own, since the pane that points to it is deleted below.
    GtkWidget* window = pane->window;
    // The object goes first: the window keeps delivering events and drawing, to nobody.
    bool pressed = false;
    // A handler of the test's own shows that the click was delivered after the object went. The
    // swapped form passes the flag as the first argument, and the unary plus turns the lambda into
    // the plain function pointer G_CALLBACK needs.
    g_signal_connect_swapped(window, "button-press-event", G_CALLBACK(+[](bool* flag) {
                                 *flag = true;
                                 return FALSE;
                             }),
                             &pressed);
    delete pane;
    pane = nullptr;
    gtk_widget_queue_draw(window);
    // Screen point 150,150 is 50,70 in the window's content, which lies inside the area the pane
    // covered.
    ASSERT_TRUE(RunProgram({"xdotool", "mousemove", "150", "150", "click", "1"}));
    EXPECT_TRUE(RunUntil([&] { return pressed; }));

    // The widgets go first: the object forgets them and its native calls do nothing.
    RecordingPane* second = new RecordingPane;
    second->Create();
    gtk_widget_destroy(second->window);
    // Destroying the window destroys the control in it, so the object must have cleared its
    // reference by now.
    EXPECT_EQ(second->GetNativeControlRef(), nullptr);
    second->SetBounds(kivRect(1, 1, 5, 5));
    second->SetVisible(false, true);
    second->Invalidate();
    delete second;
    // TearDown skips a null pane, so the first window is destroyed here.
    gtk_widget_destroy(window);
}
