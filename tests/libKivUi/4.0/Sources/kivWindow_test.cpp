/*
 * Drives kivWindow and its application, manager, menu and modal loop against a real GTK display.
 * Windows come mostly from small layout texts that the application turns into objects, and its
 * factory supplies a window class that writes its callbacks into a shared journal. A test then
 * acts on a window through the kiv calls, synthetic GDK events, xdotool or signals, and compares
 * the journal, the native window or a screenshot with what it expects. Much of what X and the
 * window manager do arrives later, so such checks are polled with RunUntil instead of being read
 * at once. Closing has two stages that many tests depend on: the native window goes at once, while
 * the object's Exit waits for the main loop or the end of the application.
 */
#include "kivWindow.h"

#include "GtkWindowTest.h"
#include "TempFolder.h"
#include "kivKeyboard.h"
#include "kivMenu.h"
#include "kivModalWindow.h"
#include "kivUiNativeKeys.h"
#include "kivWindowKeys.h"
#include "kivPath.h"
#include "kivWindowApplication.h"
#include "kivWindowManager.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <csignal>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using windowtest::Rgb;
using windowtest::RunProgram;
using windowtest::RunUntil;
using windowtest::Screenshot;

namespace
{
using Journal = std::vector<std::string>;

// A window that writes what reaches it into a journal, and may refuse to close.
class RecordingWindow : public kivWindow
{
public:
    // Holds the journal by reference and writes to it as late as Exit, so the journal has to
    // outlive the window.
    explicit RecordingWindow(Journal& journal) : journal(journal) {}
    void Exit() override
    {
        // Written before the base class runs, so the entry is there whatever the base exit does to
        // the object.
        journal.push_back("exit");
        kivWindow::Exit();
    }

    bool OnAskClose() override
    {
        // The request is noted even when it is refused, which lets a test tell a refused close
        // from one that was never asked.
        journal.push_back("ask close");
        return mayClose;
    }
    void OnOpenDocument(kivPath& path) override { journal.push_back(std::string("open ") + path.c_text()); }
    void OnDropDocument(kivPath& path, kivPoint& point) override
    {
        // The entry goes in before the base class handles the drop, and the base class is what
        // leads on to OnOpenDocument. A dropped file therefore gives "drop at 30,40" followed by
        // "open" and its path.
        journal.push_back("drop at " + std::to_string(point.h) + "," + std::to_string(point.v));
        kivWindow::OnDropDocument(path, point);
    }
    void OnSizeChanged() override { journal.push_back("size changed"); }
    void OnHitName(unsigned long name) override
    {
        // Turns the numeric code back into its text, so a button named Okay leaves "hit Okay". The
        // base class still gets the hit, so the window acts on it as usual.
        journal.push_back("hit " + std::string(kivText().FromSignature(name).c_text()));
        kivWindow::OnHitName(name);
    }
    void OnActivated() override
    {
        // The entry starts with the window's own signature, so a test with several windows can see
        // which one was activated, as in "frst activated".
        journal.push_back(kivText().FromSignature(GetSignature()).c_text() + std::string(" activated"));
    }

    // Tests clear this to play a window that refuses its close box. Destroy closes the window
    // whatever the value is.
    bool mayClose = true;

private:
    Journal& journal;
};

// A widget that fills itself and notes the presses that reach it.
class FilledChild : public kivUbo
{
public:
    FilledChild(Journal& journal, const kivColor& colour) : journal(journal), colour(colour)
    {
        // Made visible here so that a test only has to add the child and set its bounds.
        SetVisible(true, false);
    }
    // One flat colour over the whole local bounds, so a single pixel of a screenshot tells whether
    // the child or the background is there.
    void OnUpdate(const kivRect& area) override { DrawFill(GetLocBounds(), area, colour); }
    void OnMouseDown(const kivPoint& p) override
    {
        // The point is in the child's own coordinates, so an exact match of the entry also checks
        // the conversion from screen to window to child.
        journal.push_back("child down " + std::to_string(p.h) + "," + std::to_string(p.v));
    }

private:
    Journal& journal;
    kivColor colour;
};

// Windows of kind 'iWin' are recording windows; the services without a class of their
// own here are plain application objects.
class WindowApplication : public kivWindowApplication
{
public:
    // The factory through which layouts and the application get their objects. The family and kind
    // codes choose the class, and what is not handled here goes to the base class.
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iWin"))
        {
            // Each new window overwrites this pointer. A test that makes several windows has to
            // copy it before it makes the next one, and a timer inside a modal loop uses it to
            // reach a window that its creator has not yet returned.
            made = new RecordingWindow(journal);
            return made;
        }
        if (family == kivCode("Appl") && kind == kivCode("Menu"))
            return new kivMenu;
        if (family == kivCode("Appl") && kind == kivCode("Clip"))
            return new kivApplicationObject;
        return kivWindowApplication::OnNewObject(family, kind, param);
    }
    // The cast yields null if the manager is of another class, and the tests use the result
    // unchecked.
    kivWindowManager* Manager() { return dynamic_cast<kivWindowManager*>(GetWindowManager()); }

    Journal journal;
    RecordingWindow* made = nullptr;
};

// Wraps a window's content in the outer elements of a layout. The name becomes a four-character
// code, which is why the tests pad a short one with a space, as in "one ".
std::string Layout(const std::string& name, const std::string& inside)
{
    return "<kiv><content><name>" + name + "</name>" + inside + "</content></kiv>";
}

// One numeric setting. The caller puts the surrounding attributes element around it, so several of
// these can be joined by plain concatenation.
std::string Attribute(const char* code, long value)
{
    return std::string("<attribute><name>") + code + "</name><value>" + std::to_string(value) + "</value></attribute>";
}

GtkWindow* Native(kivUbo* window)
{
    return GTK_WINDOW(window->GetNativeWindowRef());
}

// The content's place and size on the screen.
kivRect ScreenRect(kivUbo* window)
{
    // GTK creates the GdkWindow when the widget is realized, so callers first wait for Shown or
    // otherwise know that the window is up.
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(Native(window)));
    gint x = 0, y = 0;
    // The origin is in root window coordinates, without the frame a window manager adds. Right and
    // bottom are exclusive: an origin of 200 and a width of 320 give a right edge of 520.
    gdk_window_get_origin(native, &x, &y);
    return kivRect(x, y, x + gdk_window_get_width(native), y + gdk_window_get_height(native));
}

bool Shown(kivUbo* window)
{
    // The reference is tested first because a closed window has none, and the cast and the mapped
    // test need a widget.
    return window->GetNativeWindowRef() && gtk_widget_get_mapped(GTK_WIDGET(Native(window)));
}

// What GDK makes of the window manager's close message.
void AskToClose(kivUbo* window)
{
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    // The event owns a reference to its window and gdk_event_free drops it, so one has to be taken
    // here. Without it the window would lose a reference that belongs to someone else.
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(Native(window)))));
    event->any.send_event = TRUE;
    // Dispatches synchronously, without going through the event queue, so the window's answer can
    // be checked as soon as this function returns.
    gtk_main_do_event(event);
    gdk_event_free(event);
}

std::string WindowId(kivUbo* window)
{
    // xdotool takes the X window id as a decimal number.
    return std::to_string(gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(Native(window)))));
}

bool Contains(const Journal& journal, const std::string& entry)
{
    // Compares whole entries, so "exit" does not match a longer line that contains it.
    for (const std::string& line : journal)
        if (line == entry)
            return true;
    return false;
}

std::string Attributes(const std::string& inside)
{
    // 'visi' is set to 1 first and the extra attributes follow. A test can therefore hide an item
    // by passing a second 'visi' of 0, which the hidden cancel case relies on to win over the
    // first.
    return "<attributes><attribute><name>visi</name><value>1</value></attribute>" + inside + "</attributes>";
}

// Like Attribute, but the value goes in as given text instead of a number.
std::string TextAttribute(const char* code, const char* value)
{
    return std::string("<attribute><name>") + code + "</name><value>" + value + "</value></attribute>";
}

// A system button; extra attributes after its 'visi'.
std::string Button(const char* name, const std::string& extra = "", int x = 10)
{
    // The name doubles as the button's caption. With the default x of 10 and a width of 80 a
    // button ends at 90, so a second one placed at 100 does not overlap it.
    return std::string("<item><name>") + name + "</name><kind>iSbt</kind><position>" + std::to_string(x) +
           ",60</position><size>80,24</size><text>" + name + "</text>" + Attributes(extra) + "</item>";
}

// A bitmap button: a behaviour, no native control.
std::string BitmapButton(const char* name, int x = 100)
{
    return std::string("<item><name>") + name + "</name><kind>iBbt</kind><position>" + std::to_string(x) +
           ",10</position><size>40,20</size>" + Attributes("") + "</item>";
}

std::string Field(const char* name, int height)
{
    // The height decides how the field behaves: the tests use 19 for a one-line field, where
    // Return goes on to the default button, and 60 for a multi-line field, which keeps Return as a
    // line break.
    return std::string("<item><name>") + name + "</name><kind>iSet</kind><position>10,10</position><size>180," +
           std::to_string(height) + "</size>" + Attributes("") + "</item>";
}

void SendKeyEvent(kivUbo* window, GdkEventType type, guint keyval, guint state)
{
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window->GetNativeWindowRef()));
    GdkEvent* event = gdk_event_new(type);
    // The event takes its own reference, which gdk_event_free releases below.
    event->key.window = GDK_WINDOW(g_object_ref(native));
    event->key.send_event = TRUE;
    event->key.keyval = keyval;
    event->key.state = state;
    event->key.hardware_keycode = 25;
    // GTK asks an event for its device while handling it, and a key event built by hand has none
    // until it is set, which GDK warns about. The keyboard comes from the default seat of the
    // window's own display.
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(native))));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// A key pressed and released as GDK gives it to the window, with the modifiers held.
void SendKey(kivUbo* window, guint keyval, guint state)
{
    // The native window is looked up again before the release because the press may have closed
    // the window, as Ctrl+W does. The release is then left out instead of being sent to a null
    // window.
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
        if (window->GetNativeWindowRef())
            SendKeyEvent(window, type, keyval, state);
}

// What the standard keys did: the hits and requests to close in the journal.
Journal KeyEffects(const Journal& journal)
{
    // Activations and size changes come whenever the window manager causes them, so they are
    // dropped here. What remains keeps its order and its duplicates, and a comparison with the
    // result also fails when a button is hit twice.
    Journal effects;
    for (const std::string& line : journal)
        if (line.rfind("hit ", 0) == 0 || line == "ask close")
            effects.push_back(line);
    return effects;
}

bool Closed(kivUbo* window)
{
    // Tells that the native window is gone, not that the object is. The object stays usable until
    // its deferred Exit, so tests may still ask a window they have just closed.
    return window->GetNativeWindowRef() == nullptr;
}

// Gives each test an initialised application on the test display. The application and its journal
// are members, so they are new for every test and still exist while TearDown lets the last windows
// exit.
class kivWindowTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in a called function returns from that function alone. This wrapper
        // carries it on, so the application is not initialised without a display.
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        ASSERT_TRUE(app.Init());
    }
    // Windows closed for good exit from the loop: they do before the application ends.
    void TearDown() override
    {
        // Does not block: the loop handles what is ready and stops once an iteration dispatches
        // nothing. It has to come before app.Exit, as the deferred exits belong to windows of that
        // application.
        while (g_main_context_iteration(nullptr, FALSE))
        {
        }
        app.Exit();
    }

    kivUbo* FromLayout(const std::string& name, const std::string& inside)
    {
        // For an ordinary window this returns as soon as the window is set up. For a layout with
        // 'Modl' set it returns only after the modal loop has ended, so whatever is to close that
        // window must be scheduled beforehand.
        return app.CreateWindowFromText(kivText(Layout(name, inside).c_str()));
    }

    // The window that holds the menu bar, whose File menu has Close with Ctrl+W.
    kivUbo* MainWindowWithCloseItem()
    {
        auto* menu = dynamic_cast<kivMenu*>(app.GetMenu());
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a pointer.
        EXPECT_TRUE(menu->CreateMenuFromText(kivText("<kiv><content><name>main</name><menulist><item><text>File"
                                                     "</text><menulist><item><text>Close</text><name>clsw</name>"
                                                     "<shortcut><char>W</char></shortcut></item></menulist></item>"
                                                     "</menulist></content></kiv>")));
        kivUbo* main = FromLayout("main", "<size>300,200</size>");
        // The menu has to have its content before it is attached, and attaching it makes this the
        // main window, the one that Ctrl+W and Escape leave open.
        EXPECT_TRUE(menu->AttachTo(Native(main)));
        return main;
    }

    WindowApplication app;
    TempFolder temp;
};
}

TEST_F(kivWindowTest, AWindowShowsAtItsPlaceAndSize)
{
    // 'aupo' is set to 0 wherever a test counts on the exact position that its layout names.
    kivUbo* placed = FromLayout("main", "<position>200,150</position><size>320,240</size><attributes>" +
                                            Attribute("aupo", 0) + "</attributes>");
    ASSERT_NE(placed, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(placed); }));
    const kivRect onScreen = ScreenRect(placed);
    // The right and bottom edges follow from the layout: 200 + 320 = 520 and 150 + 240 = 390.
    EXPECT_TRUE(onScreen.isEqual(200, 150, 520, 390))
        << onScreen.left << "," << onScreen.top << " " << onScreen.width() << "x" << onScreen.height();
    EXPECT_EQ(app.Manager()->FindWindowNamed(kivCode("main")), placed);
    // Places are the content's, moved and read back alike, whatever frame a window
    // manager adds.
    EXPECT_EQ(gtk_window_get_gravity(Native(placed)), GDK_GRAVITY_STATIC);
    // Moves the window by 30 and 20 and keeps its size: 550 - 230 = 320 and 410 - 170 = 240.
    placed->SetBounds(kivRect(230, 170, 550, 410));
    // The move is a request to the window manager and takes effect later, so the place on the
    // screen is polled first. The bounds are compared after that, to see that the answer from the
    // screen did not shift them.
    ASSERT_TRUE(RunUntil([&] { return ScreenRect(placed).isEqual(230, 170, 550, 410); }));
    EXPECT_TRUE(placed->GetGloBounds().isEqual(230, 170, 550, 410));

    // A window the user cannot resize keeps the size it is given.
    kivUbo* fixed =
        FromLayout("fixd", "<position>400,300</position><size>250,150</size><attributes>" + Attribute("aupo", 0) +
                               Attribute("RszX", 0) + Attribute("RszY", 0) + "</attributes>");
    ASSERT_NE(fixed, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(fixed); }));
    const kivRect fixedOnScreen = ScreenRect(fixed);
    // 400 + 250 = 650 and 300 + 150 = 450. With both resize attributes at 0, GTK could otherwise
    // shrink the window to what its content asks for.
    EXPECT_TRUE(fixedOnScreen.isEqual(400, 300, 650, 450)) << fixedOnScreen.left << "," << fixedOnScreen.top << " "
                                                           << fixedOnScreen.width() << "x" << fixedOnScreen.height();

    // All-zero bounds and the defaults: the next cascade position, 200 x 100.
    auto* cascaded = new RecordingWindow(app.journal);
    cascaded->Dynamic();
    // The zero bounds have to be in place before CompleteSetup, which settles the place and size
    // and shows the window.
    cascaded->SetBounds(kivRect(0, 0, 0, 0));
    // Read before CompleteSetup, while it is still the position that the new window will be given.
    // Read afterwards, it could already be the one for the window after.
    const kivPoint cascade = app.Manager()->GetCascadePosition();
    cascaded->CompleteSetup(&app, kivCode("casc"));
    ASSERT_TRUE(RunUntil([&] { return Shown(cascaded); }));
    const kivRect cascadedOnScreen = ScreenRect(cascaded);
    EXPECT_TRUE(cascadedOnScreen.isEqual(cascade.h, cascade.v, cascade.h + 200, cascade.v + 100))
        << cascadedOnScreen.left << "," << cascadedOnScreen.top << " " << cascadedOnScreen.width() << "x"
        << cascadedOnScreen.height();
}

TEST_F(kivWindowTest, FlagsShapeTheGtkWindow)
{
    kivUbo* parent = FromLayout("main", "<size>300,200</size>");
    ASSERT_NE(parent, nullptr);
    const struct
    {
        // Every row names the attributes to set and then the state expected of the GTK window. An
        // empty list of settings checks the defaults. The sheet row is the only one with a parent,
        // and there the dialog hint wins although 'isUt' is set as well.
        const char* name;
        std::vector<std::pair<const char*, long>> settings;
        GdkWindowTypeHint hint;
        bool decorated, deletable, resizable, modal, transient;
    } cases[] = {
        {"document", {}, GDK_WINDOW_TYPE_HINT_NORMAL, true, true, true, false, false},
        {"tool", {{"isUt", 1}, {"Mini", 0}}, GDK_WINDOW_TYPE_HINT_UTILITY, true, true, true, false, false},
        {"floating", {{"isFl", 1}}, GDK_WINDOW_TYPE_HINT_UTILITY, true, true, true, false, false},
        {"modal", {{"Modl", 1}}, GDK_WINDOW_TYPE_HINT_NORMAL, true, true, true, true, false},
        {"fixed size without close box",
         {{"RszX", 0}, {"RszY", 0}, {"Clsa", 0}},
         GDK_WINDOW_TYPE_HINT_NORMAL,
         true,
         false,
         false,
         false,
         false},
        {"plain", {{"Plai", 1}}, GDK_WINDOW_TYPE_HINT_NORMAL, false, false, false, false, false},
        {"sheet", {{"isUt", 1}, {"Shet", 1}}, GDK_WINDOW_TYPE_HINT_DIALOG, true, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built step by step instead of from a layout, because a layout would also show the
        // window. Attributes and parent are all set before Create, which turns them into
        // properties of the GTK window.
        auto* window = new kivWindow;
        window->Dynamic();
        window->Init();
        window->SetApplication(&app);
        for (const auto& setting : c.settings)
            window->SetAttribute(kivText(setting.first).ToSignature(), setting.second);
        if (c.transient)
            window->UseAsParent(dynamic_cast<kivWindow*>(parent));
        // Made and not shown: a modal window would run its loop when shown.
        window->Create();
        GtkWindow* native = Native(window);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(gtk_window_get_type_hint(native), c.hint);
        EXPECT_EQ(gtk_window_get_decorated(native), c.decorated);
        EXPECT_EQ(gtk_window_get_deletable(native), c.deletable);
        EXPECT_EQ(gtk_window_get_resizable(native), c.resizable);
        EXPECT_EQ(gtk_window_get_modal(native), c.modal);
        // Only the sheet is given a parent. The other rows must have none, so a window does not
        // become transient for the main window by accident.
        EXPECT_EQ(gtk_window_get_transient_for(native), c.transient ? Native(parent) : nullptr);
        EXPECT_NE(window->GetNativeContainerRef(), nullptr);
        // The window was never shown or closed, so no deferred exit is waiting for it and the test
        // ends it directly.
        window->Exit();
    }
}

TEST_F(kivWindowTest, TheCloseBoxAsksTheTreeAndTheLastWindowEndsTheProgram)
{
    kivUbo* first = FromLayout("one ", "<size>200,100</size>");
    ASSERT_NE(first, nullptr);
    // Taken now, because creating the second window points app.made at that one.
    auto* window = app.made;
    kivUbo* second = FromLayout("two ", "<size>200,100</size>");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(first) && Shown(second); }));

    window->mayClose = false;
    AskToClose(first);
    EXPECT_TRUE(Contains(app.journal, "ask close"));
    EXPECT_TRUE(Shown(first)) << "a window that refuses stays open";
    // The refused window also has to stay in the manager's list, not just on the screen.
    EXPECT_EQ(app.Manager()->GetCount(), 2);

    window->mayClose = true;
    AskToClose(first);
    // No loop runs between the request and this check: the native window and the manager's entry
    // go during the close itself, and just the object's exit is left for later.
    EXPECT_EQ(first->GetNativeWindowRef(), nullptr);
    EXPECT_EQ(app.Manager()->GetCount(), 1);
    EXPECT_TRUE(app.Manager()->IsRunning()) << "one window is still open";
    // Closed for good, the window exits once the close is over.
    ASSERT_TRUE(RunUntil([&] { return Contains(app.journal, "exit"); }));

    // This window keeps the default mayClose of true, so one request is enough.
    AskToClose(second);
    EXPECT_EQ(app.Manager()->GetCount(), 0);
    EXPECT_FALSE(app.Manager()->IsRunning()) << "closing the last window ends the program";
}

TEST_F(kivWindowTest, AClickReachesTheChildUnderItThroughTheWindow)
{
    kivUbo* window = FromLayout("main", "<position>100,80</position><size>300,200</size><attributes>" +
                                            Attribute("aupo", 0) + "</attributes>");
    ASSERT_NE(window, nullptr);
    auto* child = new FilledChild(app.journal, kivColor(0x20, 0xC0, 0x40, 255));
    child->Dynamic();
    ASSERT_TRUE(window->ChildsAdd(child));
    // Bounds are relative to the window's content, so with the content at 100,80 the child covers
    // 140,130 to 240,190 on the screen.
    child->SetBounds(kivRect(40, 50, 140, 110));
    ASSERT_TRUE(RunUntil([&] { return Shown(window); }));
    // Events of a window just mapped may be lost until it has the focus once.
    gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(Native(window))), GDK_CURRENT_TIME);
    ASSERT_TRUE(RunUntil([&] { return gtk_window_is_active(Native(window)); }));
    // A real click through the X server. The point 160,150 less the content's origin 100,80 and
    // the child's 40,50 gives 20,20 in the child.
    ASSERT_TRUE(RunProgram({"xdotool", "mousemove", "160", "150", "click", "1"}));
    EXPECT_TRUE(RunUntil([&] { return Contains(app.journal, "child down 20,20"); }));
}

// The content's place and size on the screen, wherever it lies in its window.
kivRect ContentOnScreen(kivUbo* window)
{
    // With a menu bar the container starts below the top of the GTK window. The window's origin on
    // the screen plus the container's offset inside the window gives the content's place, and
    // without a bar the offset is normally 0,0.
    auto* content = static_cast<GtkWidget*>(window->GetNativeContainerRef());
    gint x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(Native(window))), &x, &y);
    gint dx = 0, dy = 0;
    gtk_widget_translate_coordinates(content, GTK_WIDGET(Native(window)), 0, 0, &dx, &dy);
    return kivRect(x + dx, y + dy, x + dx + gtk_widget_get_allocated_width(content),
                   y + dy + gtk_widget_get_allocated_height(content));
}

// The main window is where the menu bar goes: the window grows by the bar, and the
// content keeps its place, its size and its points.
TEST_F(kivWindowTest, AMenuBarAddsToTheWindowAndTheContentKeepsItsSizeAndPoints)
{
    const struct
    {
        const char* name;
        std::string attributes;
    } cases[] = {{"resizable", ""}, {"fixed size", Attribute("RszX", 0) + Attribute("RszY", 0)}};
    // The application has a single menu object. It is filled once and then attached to a new
    // window in each round.
    kivMenu& bar = *dynamic_cast<kivMenu*>(app.GetMenu());
    ASSERT_TRUE(bar.CreateMenuFromText(kivText("<kiv><content><name>main</name><menulist><item><text>File</text>"
                                               "<menulist><item><text>Open</text><name>open</name></item>"
                                               "</menulist></item></menulist></content></kiv>")));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Entries left from the previous round, above all "exit" and the child's press, would
        // satisfy the waits below at once.
        app.journal.clear();
        kivUbo* window = FromLayout("main", "<position>100,80</position><size>300,200</size><attributes>" +
                                                Attribute("aupo", 0) + c.attributes + "</attributes>");
        ASSERT_NE(window, nullptr);
        auto* child = new FilledChild(app.journal, kivColor(0x20, 0xC0, 0x40, 255));
        child->Dynamic();
        ASSERT_TRUE(window->ChildsAdd(child));
        child->SetBounds(kivRect(40, 150, 140, 200));
        ASSERT_TRUE(bar.AttachTo(Native(window)));
        // A GTK widget reports a height of 1 until it has been laid out, so being mapped is not
        // enough. The bar's height is used in the checks that follow and has to be the real one.
        ASSERT_TRUE(RunUntil([&] {
            return Shown(window) && gtk_widget_get_mapped(bar.GetMenuBar()) &&
                   gtk_widget_get_allocated_height(bar.GetMenuBar()) > 1;
        }));
        const int barHeight = gtk_widget_get_allocated_height(bar.GetMenuBar());
        ASSERT_GT(barHeight, 0);
        ASSERT_TRUE(RunUntil([&] { return ContentOnScreen(window).isEqual(100, 80, 400, 280); }))
            << ContentOnScreen(window).left << "," << ContentOnScreen(window).top << " "
            << ContentOnScreen(window).width() << "x" << ContentOnScreen(window).height();
        EXPECT_TRUE(window->GetGloBounds().isEqual(100, 80, 400, 280));
        // The window grows upwards while the content stays put. With a bar 25 pixels high, for
        // example, the window would reach from 55 to 280 and be 225 high.
        EXPECT_TRUE(ScreenRect(window).isEqual(100, 80 - barHeight, 400, 280)) << "the window grows by the bar";
        gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(Native(window))), GDK_CURRENT_TIME);
        ASSERT_TRUE(RunUntil([&] { return gtk_window_is_active(Native(window)); }));
        // The child's lowest row, at the bottom of the content.
        ASSERT_TRUE(RunProgram({"xdotool", "mousemove", "150", "279", "click", "1"}));
        EXPECT_TRUE(RunUntil([&] { return Contains(app.journal, "child down 10,49"); }));
        window->Destroy();
        // Waits for the object itself to be finished, so that the bar's next attachment does not
        // meet a window still on its way out.
        ASSERT_TRUE(RunUntil([&] { return Contains(app.journal, "exit"); }));
    }
}

// Menu shortcuts work in every window, not only in the one holding the bar.
TEST_F(kivWindowTest, MenuShortcutsWorkInEveryWindow)
{
    kivUbo* main = MainWindowWithCloseItem();
    kivUbo* second = FromLayout("scnd", "<size>200,100</size>");
    kivUbo* sheet = FromLayout("shet", "<size>200,100</size><attributes>" + Attribute("Shet", 1) + "</attributes>");
    ASSERT_TRUE(RunUntil([&] { return Shown(main) && Shown(second) && Shown(sheet); }));
    for (kivUbo* window : {sheet, second})
    {
        // Tells the manager directly which window is active, so the Close command finds its target
        // without depending on the focus the window manager gives.
        app.Manager()->OnWindowActivated(window);
        // Runs the accelerators attached to this window without a key event. It returns true just
        // when one of them matched, which shows that the menu's shortcuts were also given to a
        // window without the bar.
        EXPECT_TRUE(gtk_accel_groups_activate(G_OBJECT(Native(window)), GDK_KEY_w, GDK_CONTROL_MASK));
        EXPECT_TRUE(RunUntil([&] { return window->GetNativeWindowRef() == nullptr; })) << "Ctrl+W closes it";
    }
    // The shortcut must have closed the active window each time, not the one that holds the menu.
    EXPECT_TRUE(Shown(main));
}

TEST_F(kivWindowTest, AnActivatedWindowComesToTheFrontOfTheManager)
{
    kivUbo* first = FromLayout("frst", "<size>200,100</size>");
    kivUbo* second = FromLayout("scnd", "<size>200,100</size>");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(RunUntil([&] { return Shown(first) && Shown(second); }));
    // The window made last starts at the front, so the change below can only come from the
    // activation.
    ASSERT_EQ(app.Manager()->GetFrontWindow(false), second);
    // Asks for the focus through the window system, as a user's click would, so the activation
    // takes the whole way through GTK into the manager.
    gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(Native(first))), GDK_CURRENT_TIME);
    EXPECT_TRUE(RunUntil([&] { return Contains(app.journal, "frst activated"); }));
    EXPECT_EQ(app.Manager()->GetFrontWindow(false), first);
}

TEST_F(kivWindowTest, TheTreeDrawsOverTheBackground)
{
    // With 'grBl' at 1 the background is black in the screenshot, which gives a known colour
    // around the child.
    kivUbo* window = FromLayout("main", "<position>100,80</position><size>300,200</size><attributes>" +
                                            Attribute("aupo", 0) + Attribute("grBl", 1) + "</attributes>");
    ASSERT_NE(window, nullptr);
    auto* child = new FilledChild(app.journal, kivColor(0x33, 0x99, 0xCC, 255));
    child->Dynamic();
    ASSERT_TRUE(window->ChildsAdd(child));
    child->SetBounds(kivRect(40, 50, 140, 110));
    ASSERT_TRUE(RunUntil([&] { return Shown(window); }));
    const Rgb teal{0x33, 0x99, 0xCC};
    const Rgb black{0, 0, 0};
    const std::string file = temp / "shot.png";
    // The sync makes the X server finish the drawing requests sent so far before the picture is
    // taken. Painting may still come later, so the shot is repeated until the child's first pixel
    // has its colour.
    ASSERT_TRUE(RunUntil([&] {
        gdk_display_sync(gdk_display_get_default());
        Screenshot shot(file);
        return shot.Taken() && shot.At(140, 130) == teal;
    }));
    Screenshot shot(file);
    ASSERT_TRUE(shot.Taken());
    // The child covers 140 up to but not including 240 and 130 up to but not including 190. So
    // 239,189 is its last pixel, while 240,189 and 139,130 are the first ones outside it.
    EXPECT_TRUE(shot.At(239, 189) == teal);
    EXPECT_TRUE(shot.At(240, 189) == black);
    EXPECT_TRUE(shot.At(139, 130) == black);
    EXPECT_TRUE(shot.At(101, 81) == black);
    // The last pixel of the content, 100 + 300 - 1 and 80 + 200 - 1, so the background has to
    // reach the very corner.
    EXPECT_TRUE(shot.At(399, 279) == black);
}

TEST_F(kivWindowTest, LockedUpdatesRedrawOnceTheLastLockGoes)
{
    kivUbo* window = FromLayout("main", "<size>200,100</size>");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(window); }));
    auto* events = dynamic_cast<kivUiEventsBase*>(window);
    GdkWindow* pane = gtk_widget_get_window(events->GetNativeControlRef());
    // Drawn once, nothing is waiting to be drawn.
    ASSERT_TRUE(RunUntil([&] {
        // This GDK call hands the pending region to the caller and clears it in the window, so
        // looking also takes the region away. The caller owns the region and has to destroy it.
        // Null means that nothing is waiting.
        cairo_region_t* waiting = gdk_window_get_update_area(pane);
        if (waiting)
            cairo_region_destroy(waiting);
        return waiting == nullptr;
    }));
    // Every call uses up what is waiting, so a second look needs a new Invalidate first.
    auto waitsForDraw = [&] {
        cairo_region_t* waiting = gdk_window_get_update_area(pane);
        if (waiting)
            cairo_region_destroy(waiting);
        return waiting != nullptr;
    };
    // Locks are counted: two are taken, so two releases are needed before anything is drawn.
    window->LockUpdates(true);
    window->LockUpdates(true);
    window->Invalidate(kivRect(5, 5, 20, 20));
    EXPECT_FALSE(waitsForDraw());
    window->LockUpdates(false);
    EXPECT_FALSE(waitsForDraw()) << "one lock is still held";
    window->LockUpdates(false);
    // The area invalidated under the locks was not lost. It reaches GDK with the last release,
    // without another Invalidate.
    EXPECT_TRUE(waitsForDraw());
    window->LockUpdates(false); // one release too many changes nothing
    // If the extra release had taken the count below zero, updates could count as locked or the
    // next lock could fail to hold. A fresh Invalidate has to go straight through.
    window->Invalidate(kivRect(5, 5, 20, 20));
    EXPECT_TRUE(waitsForDraw());
}

TEST_F(kivWindowTest, MovesAndResizesReachTheBoundsWithinTheLimits)
{
    // 'MszY' sets the least height, 150, that the resize below is held to.
    kivUbo* window = FromLayout("main", "<position>100,80</position><size>300,200</size><attributes>" +
                                            Attribute("aupo", 0) + Attribute("MszY", 150) + "</attributes>");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(window); }));
    // Moved by someone else than the window: the bounds follow the window.
    gtk_window_move(Native(window), 300, 200);
    // The move went to GTK directly, past SetBounds, so the bounds can only have learned of it
    // from the window's own events. The size stays: 300 + 300 = 600 and 200 + 200 = 400.
    EXPECT_TRUE(RunUntil([&] { return window->GetGloBounds().isEqual(300, 200, 600, 400); }));
    // Asks for 260 x 120. The width is accepted and the height is raised to 150, which gives a
    // right edge of 300 + 260 = 560 and a bottom edge of 200 + 150 = 350.
    ASSERT_TRUE(RunProgram({"xdotool", "windowsize", WindowId(window), "260", "120"}));
    EXPECT_TRUE(RunUntil([&] {
        const kivRect onScreen = ScreenRect(window);
        // Bounds and screen are both compared, as limiting just one of them would leave the two
        // apart.
        return window->GetGloBounds().isEqual(300, 200, 560, 350) && onScreen.height() == 150;
    })) << window->GetGloBounds().width()
        << "x" << window->GetGloBounds().height();
    EXPECT_TRUE(Contains(app.journal, "size changed"));
}

TEST_F(kivWindowTest, AModalWindowReturnsOnceItIsClosed)
{
    // Closes the given window, or else the one the factory made last.
    struct Closing
    {
        // Passed to the timer by address and filled in by it. It may live on the stack because the
        // call that shows the modal window does not return before the timer has closed it.
        WindowApplication* app = nullptr;
        kivWindow* window = nullptr;
        bool loopRan = false;
    };
    // Runs inside the modal loop, since the code that created the window is still waiting for that
    // loop to end.
    auto closeLater = [](gpointer data) -> gboolean {
        auto* closing = static_cast<Closing*>(data);
        // A window from a layout has not been returned yet when this runs, so the factory's
        // pointer is used. The modal window class does not pass through the factory and is handed
        // over explicitly.
        kivWindow* window = closing->window ? closing->window : closing->app->made;
        closing->loopRan = window->IsModalLoopRunning() && Shown(window);
        // A close box the window refuses leaves the loop running.
        if (auto* refusing = dynamic_cast<RecordingWindow*>(window))
        {
            // It stays refused from here on, so the Destroy below also shows that destroying a
            // window does not depend on its consent to close. A kivModalWindow fails the cast and
            // skips this step.
            refusing->mayClose = false;
            AskToClose(window);
            closing->loopRan = closing->loopRan && window->IsModalLoopRunning() && Shown(window);
        }
        window->Destroy();
        return G_SOURCE_REMOVE;
    };
    const struct
    {
        const char* name;
        bool byClass;
    } cases[] = {{"attribute of a layout", false}, {"modal window class", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        app.journal.clear();
        Closing closing;
        closing.app = &app;
        kivUbo* returned = nullptr;
        if (c.byClass)
        {
            auto* modal = new kivModalWindow;
            modal->Dynamic();
            closing.window = modal;
            // Scheduled before CompleteSetup, which runs the modal loop and would otherwise never
            // return.
            g_timeout_add(100, closeLater, &closing);
            modal->CompleteSetup(&app, kivCode("dlog"));
            returned = modal;
        }
        else
        {
            g_timeout_add(100, closeLater, &closing);
            returned = FromLayout("dlog", "<size>200,100</size><attributes>" + Attribute("Modl", 1) + "</attributes>");
            EXPECT_EQ(returned, app.made);
        }
        ASSERT_NE(returned, nullptr);
        EXPECT_TRUE(closing.loopRan) << "the loop ran while the window showed";
        // The object is still there after the loop, for the caller to read results from, but its
        // native window is gone and the manager no longer finds it.
        EXPECT_EQ(returned->GetNativeWindowRef(), nullptr);
        EXPECT_EQ(app.Manager()->FindWindowNamed(kivCode("dlog")), nullptr);
        EXPECT_FALSE(dynamic_cast<kivWindow*>(returned)->IsModalLoopRunning());
        // Only the window from the factory is a recording one, so only its exit can be seen in the
        // journal.
        if (!c.byClass)
        {
            EXPECT_TRUE(RunUntil([&] { return Contains(app.journal, "exit"); }));
        }
    }
}

// A modal loop ends when its window goes, shown or hidden, and when the program is
// asked to quit (a SIGTERM here). Should the loop not end, a late rescue shows and
// destroys the window, and the test fails instead of hanging.
TEST_F(kivWindowTest, AModalLoopEndsWhenItsWindowGoesHiddenOrWhenTheProgramQuits)
{
    struct Ending
    {
        // Shared by both timers and the test. It lives on the stack, so neither timer may still be
        // pending when a round is over.
        WindowApplication* app = nullptr;
        bool bySignal = false;
        bool hidden = false;
        bool rescued = false;
    };
    auto hideThenEnd = [](gpointer data) -> gboolean {
        auto* ending = static_cast<Ending*>(data);
        kivWindow* window = ending->app->made;
        window->Hide();
        // Hiding must not end the loop by itself. The state is recorded here, inside the loop,
        // because it can no longer be seen once the loop has ended.
        ending->hidden = window->IsModalLoopRunning() && !Shown(window);
        // The signal goes to the test's own process, and the application has to turn it into a
        // quit that also ends the modal loop. The other round ends the loop through the window
        // alone.
        if (ending->bySignal)
            kill(getpid(), SIGTERM);
        else
            window->Destroy();
        return G_SOURCE_REMOVE;
    };
    auto rescue = [](gpointer data) -> gboolean {
        auto* ending = static_cast<Ending*>(data);
        ending->rescued = true;
        ending->app->made->Show();
        ending->app->made->Destroy();
        return G_SOURCE_REMOVE;
    };
    for (bool bySignal : {false, true})
    {
        SCOPED_TRACE(bySignal ? "quit signal" : "destroyed");
        Ending ending;
        ending.app = &app;
        ending.bySignal = bySignal;
        g_timeout_add(100, hideThenEnd, &ending);
        // Armed before the window is made, like the timer above, because the next call blocks
        // until the loop ends.
        const guint rescueSource = g_timeout_add_seconds(30, rescue, &ending);
        kivUbo* returned =
            FromLayout("dlog", "<size>200,100</size><attributes>" + Attribute("Modl", 1) + "</attributes>");
        EXPECT_FALSE(ending.rescued) << "the loop did not end";
        // A rescue that has fired has already removed its own source, and removing that again is
        // an error in GLib. One that has not fired must go now, as it points to this round's
        // Ending.
        if (!ending.rescued)
            g_source_remove(rescueSource);
        ASSERT_NE(returned, nullptr);
        EXPECT_TRUE(ending.hidden) << "the loop ran on while hidden";
        EXPECT_FALSE(dynamic_cast<kivWindow*>(returned)->IsModalLoopRunning());
        // After the signal the loop is over but the window is merely hidden, so it still has to be
        // destroyed. In the other round this is a second Destroy.
        returned->Destroy();
    }
}

TEST_F(kivWindowTest, DroppedFilesOpenAsDocumentsOrNotAtAll)
{
    kivUbo* window = FromLayout("main", "<size>200,100</size><attributes>" + Attribute("ReDr", 1) + "</attributes>");
    ASSERT_NE(window, nullptr);
    auto* receiver = dynamic_cast<kivWindow*>(window);
    const struct
    {
        // A drop is taken whole or not at all. In the row with a web page the local file comes
        // first and still must not be opened, so all addresses have to be checked before the first
        // one is handed on. Accepted files are handled one after the other, each with its drop and
        // then its open, and "%20" has become a space in the path.
        const char* name;
        std::vector<const char*> uris;
        bool accepted;
        Journal expected;
    } cases[] = {
        {"two files",
         {"file:///tmp/a%20b.wav", "file:///tmp/c.jpg"},
         true,
         {"drop at 30,40", "open /tmp/a b.wav", "drop at 30,40", "open /tmp/c.jpg"}},
        {"a web page among them", {"file:///tmp/a.wav", "http://example.com/x.wav"}, false, {}},
        {"another host's file", {"file://elsewhere/tmp/a.wav"}, false, {}},
        {"nothing", {}, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        app.journal.clear();
        std::vector<const char*> uris = c.uris;
        // The list ends with a null pointer, as GTK's own lists of addresses do, so the row with
        // no files is a list holding just that end mark.
        uris.push_back(nullptr);
        EXPECT_EQ(receiver->ReceiveDrop(uris.data(), kivPoint(30, 40)), c.accepted);
        EXPECT_EQ(app.journal, c.expected);
    }
    // No list at all is refused as well, which is a different case from the empty list above.
    EXPECT_FALSE(receiver->ReceiveDrop(nullptr, kivPoint(0, 0)));
}

TEST_F(kivWindowTest, PlacementFollowsTheParentWindowAndTheDisplay)
{
    kivUbo* parent = FromLayout("main", "<position>100,100</position><size>500,400</size><attributes>" +
                                            Attribute("aupo", 0) + "</attributes>");
    ASSERT_NE(parent, nullptr);
    kivUbo* made = FromLayout("pref", "<size>300,200</size>");
    auto* window = dynamic_cast<kivWindow*>(made);
    ASSERT_NE(window, nullptr);
    // Centres the window over the one named 'main'. That one's centre is 100 + 250 = 350 and 100 +
    // 200 = 300, so a window of 300 x 200 starts at 200,200 and ends at 500,400.
    window->RepositionWindow(kivCode("paCe"), kivCode("main"), 0, 0);
    EXPECT_TRUE(window->GetGloBounds().isEqual(200, 200, 500, 400));
    ASSERT_TRUE(RunUntil([&] { return Shown(window) && ScreenRect(window).isEqual(200, 200, 500, 400); }));
    // A placement code that is not known leaves the window where it is.
    window->RepositionWindow(kivCode("abcd"), kivCode("main"), 0, 0);
    EXPECT_TRUE(window->GetGloBounds().isEqual(200, 200, 500, 400));
    // Without such a window: the display, 10 pixels inside its right edge.
    const kivRect& display = app.Manager()->GetGloBounds();
    // No window is called 'none', so the placement falls back to the display's bounds.
    window->RepositionWindow(kivCode("paRT"), kivCode("none"), 0, 0);
    EXPECT_EQ(window->GetGloBounds().right, display.right - 10);
}

// What Escape, Return and Enter do in windows of every shape.
TEST_F(kivWindowTest, EscapeCancelsAndReturnPressesTheDefaultButton)
{
    const std::string okayAndCancel = Button("Canc") + Button("Okay", "", 100);
    const struct Case
    {
        // Each row gives the items of a window, one key, the exact effects and whether the window
        // is closed afterwards. An empty list of effects means that nothing was hit and no close
        // was asked for. A hidden cancel counts as absent, so Escape goes on to close the window,
        // while an inactive one still takes the key and nothing happens.
        const char* name;
        std::string items;
        unsigned long key;
        Journal expected;
        bool closed;
    } cases[] = {
        {"Escape hits Cancel", okayAndCancel, kivUiNativeKeys::kEscape, {"hit Canc"}, false},
        {"Return hits Okay", okayAndCancel, kivUiNativeKeys::kReturn, {"hit Okay"}, false},
        {"Enter hits Okay", okayAndCancel, kivUiNativeKeys::kEnter, {"hit Okay"}, false},
        {"a lower-case cancel counts", Button("canc"), kivUiNativeKeys::kEscape, {"hit canc"}, false},
        {"a bitmap cancel button counts", BitmapButton("Canc"), kivUiNativeKeys::kEscape, {"hit Canc"}, false},
        {"a marked default beats Okay, hit once",
         Button("Okay") + Button("GoRe", TextAttribute("defa", "1"), 100),
         kivUiNativeKeys::kReturn,
         {"hit GoRe"},
         false},
        {"a marked cancel beats Canc, hit once",
         Button("Canc") + Button("Stop", TextAttribute("defa", "2"), 100),
         kivUiNativeKeys::kEscape,
         {"hit Stop"},
         false},
        {"without a cancel Escape closes", Button("Okay"), kivUiNativeKeys::kEscape, {"ask close"}, true},
        {"a hidden cancel does not count",
         Button("Canc", TextAttribute("visi", "0")),
         kivUiNativeKeys::kEscape,
         {"ask close"},
         true},
        {"an inactive cancel takes Escape and does nothing",
         Button("Canc", TextAttribute("enab", "0")),
         kivUiNativeKeys::kEscape,
         {},
         false},
        {"an inactive default takes Return and does nothing",
         Button("Okay", TextAttribute("enab", "0")),
         kivUiNativeKeys::kReturn,
         {},
         false},
        {"without a default Return does nothing", Button("Canc"), kivUiNativeKeys::kReturn, {}, false},
        {"Return in a one-line field hits the default",
         Field("name", 19) + Button("Okay", "", 100),
         kivUiNativeKeys::kReturn,
         {"hit Okay"},
         false},
        {"Return in a multi-line field is a line break",
         Field("text", 60) + Button("Okay", "", 100),
         kivUiNativeKeys::kReturn,
         {},
         false},
        {"Escape in a field still cancels",
         Field("name", 19) + Button("Canc", "", 100),
         kivUiNativeKeys::kEscape,
         {"hit Canc"},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        app.journal.clear();
        kivUbo* window = FromLayout("keys", "<size>300,100</size><itemslist>" + c.items + "</itemslist>");
        ASSERT_NE(window, nullptr);
        // Given to the window directly, without a GDK event, so the effects are complete when the
        // call returns and no loop has to run.
        window->PassKeyDown(c.key);
        // The whole list is compared, so a button that is hit twice fails the row just as one that
        // is not hit at all.
        EXPECT_EQ(KeyEffects(app.journal), c.expected);
        EXPECT_EQ(Closed(window), c.closed);
        // A row that closed its window leaves nothing to destroy. The others must remove theirs,
        // as all rows use the same window name.
        if (!Closed(window))
            window->Destroy();
    }
}

// Return presses the default button, once, whichever button has the focus: GTK does
// not press the focused one besides.
TEST_F(kivWindowTest, ReturnPressesTheDefaultButtonOverTheFocusedOne)
{
    kivUbo* window = FromLayout("keys", "<size>300,100</size><itemslist>" + Button("Canc") + Button("Okay", "", 100) +
                                            "</itemslist>");
    app.journal.clear();
    // Puts the GTK focus on the other button, the one that GTK's own key handling would press.
    gtk_widget_grab_focus(static_cast<GtkWidget*>(window->GetItemNamed(kivCode("Canc"))->GetNativeContainerRef()));
    SendKey(window, GDK_KEY_Return, 0);
    // Lets everything that is queued run, so that a second press arriving late would still be in
    // the journal when it is compared.
    RunUntil([] { return !g_main_context_pending(nullptr); });
    EXPECT_EQ(KeyEffects(app.journal), Journal{"hit Okay"});
    window->Destroy();
}

// Ctrl+W closes the window it is typed in, once, also where the menu has a Close item
// with the same shortcut; the window that holds the menu bar stays, on Escape too.
TEST_F(kivWindowTest, CtrlWClosesASecondaryWindowOnly)
{
    kivUbo* main = MainWindowWithCloseItem();
    kivUbo* other = FromLayout("scnd", "<size>300,100</size>");
    kivUbo* front = FromLayout("frnt", "<size>300,100</size>");
    app.journal.clear();

    // The shortcut can be handled by the window itself and by the menu's Close item. If both
    // acted, the second would hit the next window in front, which is why the other window is
    // checked right after.
    SendKey(front, GDK_KEY_w, GDK_CONTROL_MASK);
    EXPECT_TRUE(Closed(front));
    EXPECT_FALSE(Closed(other)) << "the menu's Close closed the next window too";
    SendKey(other, GDK_KEY_W, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_FALSE(Closed(other)) << "Ctrl+Shift+W is another shortcut";

    SendKey(main, GDK_KEY_w, GDK_CONTROL_MASK);
    main->PassKeyDown(kivUiNativeKeys::kEscape);
    EXPECT_FALSE(Closed(main));
    // The journal was cleared after the windows were made, so the single entry is the one from the
    // front window. The main window was not even asked, neither by Ctrl+W nor by Escape.
    EXPECT_EQ(KeyEffects(app.journal), Journal{"ask close"});
    other->Destroy();
    main->Destroy();
}

namespace
{
// Its windows write into a journal that outlives the application.
class OuterJournalApplication : public WindowApplication
{
public:
    explicit OuterJournalApplication(Journal& outer) : outer(outer) {}
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        // Handled before the base class, whose own branch would tie the window to the
        // application's inner journal. 'made' is still set, so code that uses it keeps working.
        if (family == kivCode("GrUi") && kind == kivCode("iWin"))
            return made = new RecordingWindow(outer);
        return WindowApplication::OnNewObject(family, kind, param);
    }

private:
    Journal& outer;
};

using kivWindowLifetimeTest = windowtest::GtkDisplayTest;
}

// A window closed just before its application ends exits with it: its deferred exit
// must not fire in a later application's loop, into the freed manager and application.
TEST_F(kivWindowLifetimeTest, AClosedWindowExitsWithItsApplicationNotInALaterLoop)
{
    // Declared before the application, so it is still there to be written to when a window exits
    // during or after that application's end.
    Journal journal;
    const kivText layout(Layout("one ", "<size>200,100</size>").c_str());
    // Held by pointer so that the test can free it halfway through, before the second application
    // runs its loop.
    auto first = std::make_unique<OuterJournalApplication>(journal);
    ASSERT_TRUE(first->Init());
    kivUbo* window = first->CreateWindowFromText(layout);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(window); }));
    AskToClose(window);
    ASSERT_TRUE(Closed(window));
    EXPECT_EQ(window->GetParent(), nullptr) << "the closed window still names its manager";
    // No loop has run since the close, so the deferred exit is still pending at this point. That
    // is the state the rest of the test needs.
    EXPECT_FALSE(Contains(journal, "exit")) << "the exit waits for the loop";

    // Ends the application without running the loop first, unlike the fixture's TearDown, so the
    // exit has to come from the application itself.
    first->Exit();
    EXPECT_TRUE(Contains(journal, "exit")) << "the application's end exits its closed window";
    first.reset();

    // A copy to compare with later, since the journal itself would change if the first window were
    // reached again.
    const Journal ended = journal;
    Journal later;
    OuterJournalApplication second(later);
    ASSERT_TRUE(second.Init());
    kivUbo* other = second.CreateWindowFromText(layout);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(other); }));
    // Runs everything that is ready in the main context, which both applications share. A deferred
    // exit left over from the first one would fire here and add to the first journal.
    while (g_main_context_iteration(nullptr, FALSE))
    {
    }
    EXPECT_EQ(journal, ended) << "the first application's window was reached in the second's loop";
    second.Exit();
}

namespace
{
gboolean FillPurple(GtkWidget*, cairo_t* context, gpointer)
{
    // Cairo takes colour parts from 0 to 1, so the byte values are divided by 255. They have to
    // match the purple that the screenshots look for.
    cairo_set_source_rgb(context, 0x80 / 255.0, 0x20 / 255.0, 0x90 / 255.0);
    cairo_paint(context);
    // TRUE stops GTK from running further draw handlers, so nothing is painted over the fill.
    return TRUE;
}
}

// Without a compositor, what a closing window uncovers is drawn again by its owner: the
// native child widgets too (a web view has a window of its own, maybe a native one).
TEST_F(kivWindowTest, ANativeChildIsDrawnAgainWhereAClosedWindowUncoversIt)
{
    // Both rounds do the same with a child that shares its parent's X window and with one that has
    // an X window of its own, as a closing window uncovers the two in different ways.
    for (const bool nativeWindow : {false, true})
    {
        SCOPED_TRACE(nativeWindow ? "native X window" : "GDK child window");
        kivUbo* window = FromLayout(nativeWindow ? "natv" : "csid", "<position>100,80</position><size>300,200</size>"
                                                                    "<attributes>" +
                                                                        Attribute("aupo", 0) + Attribute("grBl", 1) +
                                                                        "</attributes>");
        ASSERT_NE(window, nullptr);
        GtkWidget* child = gtk_drawing_area_new();
        g_signal_connect(child, "draw", G_CALLBACK(FillPurple), nullptr);
        // The child covers 200 x 120 from 50,40 in the content, which is 150,120 to 350,240 on the
        // screen. The pixel probed below, 250,180, is its centre.
        gtk_widget_set_size_request(child, 200, 120);
        gtk_fixed_put(GTK_FIXED(window->GetNativeContainerRef()), child, 50, 40);
        gtk_widget_show(child);
        ASSERT_TRUE(RunUntil([&] { return Shown(window) && gtk_widget_get_mapped(child); }));
        // Done after the wait because the child's GdkWindow exists only once it is realized.
        if (nativeWindow)
            gdk_window_ensure_native(gtk_widget_get_window(child));
        const Rgb purple{0x80, 0x20, 0x90};
        const std::string file = temp / "shot.png";
        // Waits until the probed pixel is purple, or with false until it is something else. It
        // takes a new picture each time, since covering and redrawing both happen some time after
        // the call that causes them.
        auto shows = [&](bool wanted) {
            return RunUntil([&] {
                gdk_display_sync(gdk_display_get_default());
                Screenshot shot(file);
                return shot.Taken() && (shot.At(250, 180) == purple) == wanted;
            });
        };
        ASSERT_TRUE(shows(true)) << "the child is drawn";
        // A popup is not managed by the window manager, so it lands exactly where it is put:
        // 200,150 to 320,230, over the probed pixel and inside the child.
        GtkWidget* over = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_window_move(GTK_WINDOW(over), 200, 150);
        gtk_window_resize(GTK_WINDOW(over), 120, 80);
        gtk_widget_show(over);
        ASSERT_TRUE(shows(false)) << "the other window covers the child";
        gtk_widget_destroy(over);
        // Nothing in the test asks for a redraw, so the purple can only come back if the
        // uncovering itself leads to the child being drawn.
        EXPECT_TRUE(shows(true)) << "the uncovered part of the child is not drawn again";
    }
}
