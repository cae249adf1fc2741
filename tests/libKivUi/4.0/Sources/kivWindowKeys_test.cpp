/*
 * Sends Escape, Return and Ctrl+W to real GTK windows and compares what the windows were told with
 * an expected journal. The helpers write layout text, Open has the application build a window from
 * it, and KeysWindow writes to the journal that KeysApplication owns. Keys go in by two routes:
 * PassKeyDown hands a key straight to the window, while SendKey sends GDK events through GTK, so
 * that focus and shortcuts take part. The journal has to be cleared before the keys under test, as
 * the comparison covers the order and number of entries.
 */
#include "kivWindowKeys.h"

#include "GtkWindowTest.h"
#include "kivMenu.h"
#include "kivUiNativeKeys.h"
#include "kivWindow.h"
#include "kivWindowApplication.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

using windowtest::RunUntil;

namespace
{
using Journal = std::vector<std::string>;

// Notes the hits that reach it and the requests to close.
class KeysWindow : public kivWindow
{
public:
    explicit KeysWindow(Journal& journal) : journal(journal) {}
    void OnHitName(unsigned long name) override
    {
        journal.push_back("hit " + std::string(kivText().FromSignature(name).c_text()));
    }
    // Answering true lets the close go ahead, so the tests can expect a closed window after 'ask
    // close'.
    bool OnAskClose() override
    {
        journal.push_back("ask close");
        return true;
    }

private:
    // Refers to the application's journal, so the application has to outlive its windows.
    Journal& journal;
};

class KeysApplication : public kivWindowApplication
{
public:
    // Supplies the test's own objects by family and kind and leaves other pairs to the base class.
    // The window shares the journal, and the kivMenu is what the Ctrl+W test gets from GetMenu.
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iWin"))
            return new KeysWindow(journal);
        if (family == kivCode("Appl") && kind == kivCode("Menu"))
            return new kivMenu;
        if (family == kivCode("Appl") && kind == kivCode("Clip"))
            return new kivApplicationObject;
        return kivWindowApplication::OnNewObject(family, kind, param);
    }

    Journal journal;
};

// Puts 'visi' 1 first and the extra attributes after it. A later entry for the same code wins:
// with 'visi' 0 inside, the button ends up hidden.
std::string Attributes(const std::string& inside)
{
    return "<attributes><attribute><name>visi</name><value>1</value></attribute>" + inside + "</attributes>";
}

std::string Attribute(const char* code, const char* value)
{
    return std::string("<attribute><name>") + code + "</name><value>" + value + "</value></attribute>";
}

// A system button; extra attributes after its 'visi'.
std::string Button(const char* name, const std::string& extra = "", int x = 10)
{
    return std::string("<item><name>") + name + "</name><kind>iSbt</kind><position>" + std::to_string(x) +
           ",60</position><size>80,24</size><text>" + name + "</text>" + Attributes(extra) + "</item>";
}

// A bitmap button: a behaviour, no native control.
std::string BitmapButton(const char* name, int x = 100)
{
    return std::string("<item><name>") + name + "</name><kind>iBbt</kind><position>" + std::to_string(x) +
           ",10</position><size>40,20</size>" + Attributes("") + "</item>";
}

// The height decides the kind of field: the tests use 19 for one line and 60 for several lines.
std::string Field(const char* name, int height)
{
    return std::string("<item><name>") + name + "</name><kind>iSet</kind><position>10,10</position><size>180," +
           std::to_string(height) + "</size>" + Attributes("") + "</item>";
}

std::string WindowLayout(const std::string& items)
{
    return "<kiv><content><name>keys</name><size>300,100</size><itemslist>" + items +
           "</itemslist></content></kiv>";
}

void SendKeyEvent(kivUbo* window, GdkEventType type, guint keyval, guint state)
{
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window->GetNativeWindowRef()));
    GdkEvent* event = gdk_event_new(type);
    // gdk_event_free releases the window held by the event, so the event needs a reference of its
    // own; without it the GdkWindow would lose one that belongs to somebody else.
    event->key.window = GDK_WINDOW(g_object_ref(native));
    event->key.send_event = TRUE;
    event->key.keyval = keyval;
    event->key.state = state;
    event->key.hardware_keycode = 25;
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(native))));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// A key pressed and released as GDK gives it to the window, with the modifiers held.
void SendKey(kivUbo* window, guint keyval, guint state)
{
    // The native window is looked up again before the release, because the press may already have
    // closed it, as Ctrl+W does.
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
        if (window->GetNativeWindowRef())
            SendKeyEvent(window, type, keyval, state);
}

class kivWindowKeysTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        ASSERT_TRUE(app.Init());
    }
    void TearDown() override
    {
        // Handles what is still queued, without waiting for more, while the application is still
        // running.
        while (g_main_context_iteration(nullptr, FALSE))
        {
        }
        app.Exit();
    }

    kivUbo* Open(const std::string& items)
    {
        app.journal.clear();
        return app.CreateWindowFromText(kivText(WindowLayout(items).c_str()));
    }

    // The kivUbo is still read after its GTK window has gone; a null native reference is the sign
    // of a closed window.
    static bool Closed(kivUbo* window) { return window->GetNativeWindowRef() == nullptr; }

    KeysApplication app;
};
}

// What Escape, Return and Enter do in windows of every shape.
TEST_F(kivWindowKeysTest, EscapeCancelsAndReturnPressesTheDefaultButton)
{
    const std::string okayAndCancel = Button("Canc") + Button("Okay", "", 100);
    // The rows fix who gets a key: a button with 'defa' 1 comes before one named Okay, and 'defa'
    // 2 before one named Canc. An inactive button still takes its key, so Escape neither hits it
    // nor closes the window, whereas a hidden one counts as absent and Escape asks to close. The
    // field rows do not set the focus and rely on the field having it.
    const struct Case
    {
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
        {"a marked default beats Okay, hit once", Button("Okay") + Button("GoRe", Attribute("defa", "1"), 100),
         kivUiNativeKeys::kReturn, {"hit GoRe"}, false},
        {"a marked cancel beats Canc, hit once", Button("Canc") + Button("Stop", Attribute("defa", "2"), 100),
         kivUiNativeKeys::kEscape, {"hit Stop"}, false},
        {"without a cancel Escape closes", Button("Okay"), kivUiNativeKeys::kEscape, {"ask close"}, true},
        {"a hidden cancel does not count", Button("Canc", Attribute("visi", "0")), kivUiNativeKeys::kEscape, {"ask close"},
         true},
        {"an inactive cancel takes Escape and does nothing", Button("Canc", Attribute("enab", "0")),
         kivUiNativeKeys::kEscape, {}, false},
        {"an inactive default takes Return and does nothing", Button("Okay", Attribute("enab", "0")),
         kivUiNativeKeys::kReturn, {}, false},
        {"without a default Return does nothing", Button("Canc"), kivUiNativeKeys::kReturn, {}, false},
        {"Return in a one-line field hits the default", Field("name", 19) + Button("Okay", "", 100),
         kivUiNativeKeys::kReturn, {"hit Okay"}, false},
        {"Return in a multi-line field is a line break", Field("text", 60) + Button("Okay", "", 100),
         kivUiNativeKeys::kReturn, {}, false},
        {"Escape in a field still cancels", Field("name", 19) + Button("Canc", "", 100), kivUiNativeKeys::kEscape,
         {"hit Canc"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivUbo* window = Open(c.items);
        ASSERT_NE(window, nullptr);
        window->PassKeyDown(c.key);
        EXPECT_EQ(app.journal, c.expected);
        EXPECT_EQ(Closed(window), c.closed);
        if (!Closed(window))
            window->Destroy();
    }
}

// Return presses the default button, once, whichever button has the focus: GTK does
// not press the focused one besides.
TEST_F(kivWindowKeysTest, ReturnPressesTheDefaultButtonOverTheFocusedOne)
{
    kivUbo* window = Open(Button("Canc") + Button("Okay", "", 100));
    // The focus goes on Canc, the wrong button, because GTK by itself presses the focused button
    // on Return.
    gtk_widget_grab_focus(static_cast<GtkWidget*>(window->GetItemNamed(kivCode("Canc"))->GetNativeContainerRef()));
    SendKey(window, GDK_KEY_Return, 0);
    // Empties the main loop first, so that a second hit still queued would show up in the journal.
    RunUntil([] { return !g_main_context_pending(nullptr); });
    EXPECT_EQ(app.journal, Journal{"hit Okay"});
    window->Destroy();
}

// Ctrl+W closes the window it is typed in, once, also where the menu has a Close item
// with the same shortcut; the window that holds the menu bar stays, on Escape too.
TEST_F(kivWindowKeysTest, CtrlWClosesASecondaryWindowOnly)
{
    auto* menu = dynamic_cast<kivMenu*>(app.GetMenu());
    ASSERT_TRUE(menu->CreateMenuFromText(kivText("<kiv><content><name>main</name><menulist><item><text>File</text>"
                                                 "<menulist><item><text>Close</text><name>clsw</name><shortcut>"
                                                 "<char>W</char></shortcut></item></menulist></item></menulist>"
                                                 "</content></kiv>")));
    // The opening order matters: front is the newest, and other is the one that a second close
    // from the menu shortcut would take.
    kivUbo* main = Open("");
    ASSERT_TRUE(menu->AttachTo(GTK_WINDOW(main->GetNativeWindowRef())));
    kivUbo* other = Open("");
    kivUbo* front = Open("");
    app.journal.clear();

    SendKey(front, GDK_KEY_w, GDK_CONTROL_MASK);
    EXPECT_TRUE(Closed(front));
    EXPECT_FALSE(Closed(other)) << "the menu's Close closed the next window too";
    SendKey(other, GDK_KEY_W, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_FALSE(Closed(other)) << "Ctrl+Shift+W is another shortcut";

    SendKey(main, GDK_KEY_w, GDK_CONTROL_MASK);
    main->PassKeyDown(kivUiNativeKeys::kEscape);
    EXPECT_FALSE(Closed(main));
    // The single entry comes from front; neither key sent to main got as far as asking.
    EXPECT_EQ(app.journal, Journal{"ask close"});
    other->Destroy();
    main->Destroy();
}

