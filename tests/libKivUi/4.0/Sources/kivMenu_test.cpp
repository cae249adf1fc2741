/*
 * Runs kivMenu against real GTK widgets: tests build a menu bar from an XML description, then
 * inspect the widgets or activate items and read what was recorded. The fixture starts the test
 * application, takes the menu service from it and exits it afterwards. A chosen command is
 * followed through the application's journal, from the front window to the application, and then
 * to the standard commands or an 'mHit' notification. Tests that need a window put the bar on one
 * and run the GTK loop until the widgets are mapped, because positions and clicks mean nothing
 * before that.
 */
#include "kivMenu.h"

#include "GtkWindowTest.h"
#include "WindowTestApplication.h"

#include "kivNotificationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wintest;

namespace
{
// The test application with a real menu service.
class MenuApplication : public TestApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        // Just this pair gets the real menu; other pairs go to the base class, which decides what
        // to create for them.
        if (family == kivCode("Appl") && kind == kivCode("Menu"))
            return new kivMenu;
        return TestApplication::OnNewObject(family, kind, param);
    }
    // Null when the application has no menu service or one of another type; SetUp turns that into
    // a failed test before a test body can use it.
    kivMenu* Menu() { return dynamic_cast<kivMenu*>(GetMenu()); }
};

// Counts the 'mHit' notifications it gets and keeps the value of the last.
class HitListener : public kivApplicationObject
{
public:
    void OnNotification(unsigned long code, kivApplicationObject*, unsigned long value) override
    {
        if (code != kivCode("mHit"))
            return;
        ++hits;
        lastValue = value;
    }
    // The routing test sets this to zero before each case but leaves lastValue alone, so the value
    // of an earlier hit can still be read after the loop.
    int hits = 0;
    unsigned long lastValue = 0;
};

// Tests rely on the order and the names here. Menus and nameless items draw from one counter: File
// is 1001, Edit 1002, More 1003, and Plain, having no name, gets command 1004. The separator takes
// no number. A new menu or nameless item ahead of these would shift the numbers the tests expect.
const char* const kMain =
    "<kiv><content><name>main</name><menulist>"
    "<item><text>File</text><menulist>"
    "<item><text>Open</text><name>open</name><shortcut><char>O</char></shortcut></item>"
    "<item><isseparator>1</isseparator></item>"
    "<item><text>Quit</text><name>quit</name>"
    "<shortcut><char>Q</char><modifiers><shift>1</shift></modifiers></shortcut></item>"
    "</menulist></item>"
    "<item><text>Edit</text><menulist>"
    "<item><text>Copy</text><name>ecpy</name></item>"
    "<item><text>More</text><name>more</name><menulist>"
    "<item><text>Plain</text><shortcut><char>P</char><modifiers><nocommand>1</nocommand></modifiers>"
    "</shortcut></item>"
    "</menulist></item>"
    "</menulist></item>"
    "</menulist></content></kiv>";

std::vector<GtkWidget*> Children(GtkWidget* container)
{
    std::vector<GtkWidget*> children;
    GList* list = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* at = list; at; at = at->next)
        children.push_back(GTK_WIDGET(at->data));
    // The caller owns the list cells but not the widgets in them, so the cells are freed while the
    // returned pointers stay valid as long as the container keeps its children.
    g_list_free(list);
    return children;
}

std::string LabelOf(GtkWidget* item)
{
    // GTK keeps ownership of the label text; returning a std::string makes a copy that outlives
    // the item.
    return gtk_menu_item_get_label(GTK_MENU_ITEM(item));
}

class kivMenuTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function just returns from that function, so the wrapper
        // is needed to stop here when the base class could not set up the display.
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        ASSERT_TRUE(app.Init());
        menu = app.Menu();
        ASSERT_NE(menu, nullptr);
    }
    // gtest runs this even when SetUp failed, so Exit can also follow an Init that returned false.
    void TearDown() override { app.Exit(); }

    // A shown window holding a GtkFixed, with the bar on it.
    GtkWidget* NewWindowWithBar()
    {
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // The content goes in before the bar is attached, because AttachTo is expected to
        // rearrange the child it finds in the window.
        gtk_container_add(GTK_CONTAINER(window), gtk_fixed_new());
        gtk_window_set_default_size(GTK_WINDOW(window), 300, 200);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this method has to
        // return the window.
        EXPECT_TRUE(menu->AttachTo(GTK_WINDOW(window)));
        gtk_widget_show_all(window);
        // Callers read allocations and screen positions straight away, so the window is handed out
        // once the bar is mapped.
        EXPECT_TRUE(windowtest::RunUntil([&] { return gtk_widget_get_mapped(menu->GetMenuBar()); }));
        return window;
    }

    // Activates the item as if it had been picked, without opening its menu. A missing item ends
    // this helper with a failure, but the calling test goes on.
    void Choose(unsigned long command)
    {
        GtkWidget* item = menu->FindItem(command);
        ASSERT_NE(item, nullptr);
        gtk_menu_item_activate(GTK_MENU_ITEM(item));
    }

    MenuApplication app;
    // Borrowed from the application's services, so it is for use between Init and Exit.
    kivMenu* menu = nullptr;
};

TEST_F(kivMenuTest, TheBarHoldsTheDescribedMenusWithIdsIndexesAndSubmenus)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    const std::vector<GtkWidget*> titles = Children(menu->GetMenuBar());
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(LabelOf(titles[0]), "File");
    GtkWidget* file = gtk_menu_item_get_submenu(GTK_MENU_ITEM(titles[0]));
    GtkWidget* edit = gtk_menu_item_get_submenu(GTK_MENU_ITEM(titles[1]));
    EXPECT_EQ(menu->GetMenuId(file), 1001);
    EXPECT_EQ(menu->GetMenuId(edit), 1002);

    const std::vector<GtkWidget*> fileItems = Children(file);
    ASSERT_EQ(fileItems.size(), 3u);
    // A named item is found by the code of its name, so 'open' is both its name in the description
    // and its command.
    EXPECT_EQ(fileItems[0], menu->FindItem(kivCode("open")));
    EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(fileItems[1]));
    EXPECT_EQ(fileItems[2], menu->FindItem(kivCode("quit")));

    // More plays two parts: as an item it has the command 'more', as a submenu it has the menu id
    // 1003.
    GtkWidget* more = gtk_menu_item_get_submenu(GTK_MENU_ITEM(menu->FindItem(kivCode("more"))));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(menu->GetMenuId(more), 1003);
    // The item without a name takes the counter's next value as its command.
    ASSERT_EQ(Children(more).size(), 1u);
    EXPECT_EQ(Children(more)[0], menu->FindItem(1004));
    EXPECT_EQ(LabelOf(Children(more)[0]), "Plain");
}

TEST_F(kivMenuTest, ShortcutsAreAcceleratorsOfTheGroup)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    const struct
    {
        const char* name;
        guint key;
        // The description writes the letters in upper case, but accelerators are registered under
        // the lower-case key, and Shift shows just in the mask. Control stands for the command
        // key, and nocommand takes it away, which leaves Plain with mask 0.
        unsigned mask;
    } cases[] = {
        {"Open: command O", GDK_KEY_o, GDK_CONTROL_MASK},
        {"Quit: command shift Q", GDK_KEY_q, GDK_CONTROL_MASK | GDK_SHIFT_MASK},
        {"Plain: P without the command key", GDK_KEY_p, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        guint found = 0;
        // The query writes the number of matching entries to found; 1 means the shortcut was
        // registered and not doubled. The returned array belongs to the group and must not be
        // freed.
        gtk_accel_group_query(menu->GetAccelGroup(), c.key, static_cast<GdkModifierType>(c.mask), &found);
        EXPECT_EQ(found, 1u);
    }
}

TEST_F(kivMenuTest, TranslateRenamesEveryTitleAndLabel)
{
    // A second menu next to the application's own one. It is not created through the fixture, so
    // the test itself gives it the application, calls Init and has to call Exit before the object
    // goes out of scope.
    class Upper : public kivMenu
    {
    public:
        void Translate(kivText& text) override { text.Uppercase(); }
    } upper;
    upper.SetApplication(&app);
    ASSERT_TRUE(upper.Init());
    ASSERT_TRUE(upper.CreateMenuFromText(kivText(kMain)));
    EXPECT_EQ(LabelOf(Children(upper.GetMenuBar())[1]), "EDIT");
    // The lookup still uses the lower-case name, which shows that translation changes the label
    // and leaves the command alone.
    EXPECT_EQ(LabelOf(upper.FindItem(kivCode("open"))), "OPEN");
    upper.Exit();
}

TEST_F(kivMenuTest, ADamagedDescriptionAddsNothing)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    // The text breaks off after a complete title, so a menu that added items while still parsing
    // would leave a third title on the bar, and the count of 2 below would fail.
    EXPECT_FALSE(menu->CreateMenuFromText(kivText("<kiv><content><menulist><item><text>Half</text>")));
    EXPECT_FALSE(menu->CreateMenuFromResource("missing.xml"));
    EXPECT_FALSE(menu->Create(kivCode("none")));
    EXPECT_EQ(Children(menu->GetMenuBar()).size(), 2u);
}

TEST_F(kivMenuTest, AChosenItemGoesToTheFrontWindowThenTheApplicationThenTheStandardCommands)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    app.CreateWindowNamed(kivCode("back"));
    // Created last and therefore the front window; 'back' must not show up in any expected
    // journal.
    app.CreateWindowNamed(kivCode("frnt"));
    HitListener listener;
    listener.SetApplication(&app);
    menu->NotificationAdd(kivCode("mHit"), &listener, 77);

    const struct
    {
        // Each journal lists who was asked, in order, up to the one that took the command. 'ecpy'
        // is refused by window and application yet gives no hit, because the menu handles it as a
        // standard command; 'open' refused by both ends as one 'mHit'.
        const char* name;
        unsigned long command;
        bool windowHandles;
        unsigned long applicationHandles;
        Journal journal;
        int hits;
    } cases[] = {
        {"the front window takes it", kivCode("open"), true, kivCode("open"), {"frnt menu open"}, 0},
        {"the application takes it",
         kivCode("open"),
         false,
         kivCode("open"),
         {"frnt menu open", "application menu open"},
         0},
        {"a standard command", kivCode("ecpy"), false, 0, {"frnt menu ecpy", "application menu ecpy"}, 0},
        {"nobody takes it", kivCode("open"), false, 0, {"frnt menu open", "application menu open"}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Journal, hit count and both handler settings are set anew for each case, since the
        // windows and the listener are shared by all of them.
        app.journal.clear();
        listener.hits = 0;
        app.Window(kivCode("frnt"))->handles =
            c.windowHandles ? std::vector<unsigned long>{c.command} : std::vector<unsigned long>{};
        app.handles = c.applicationHandles;
        Choose(c.command);
        EXPECT_EQ(app.journal, c.journal);
        EXPECT_EQ(listener.hits, c.hits);
    }
    long hitMenu = 0, hitItem = 0;
    // The last case chose Open, so the menu is File, 1001. Items count from 1, not from 0.
    EXPECT_TRUE(menu->ReadLastMenuHit(hitMenu, hitItem));
    EXPECT_EQ(hitMenu, 1001);
    EXPECT_EQ(hitItem, 1) << "Open is the first item";
    EXPECT_EQ(listener.lastValue, 77u) << "'mHit' carries the subscriber's data word";
    menu->NotificationRemove(kivCode("mHit"), nullptr);
}

// Quit is the application's: no window is asked, and AskQuit may veto it.
TEST_F(kivMenuTest, QuitAsksTheApplicationAndEndsTheLoopWhenAllowed)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    app.CreateWindowNamed(kivCode("frnt"));
    app.journal.clear();
    app.Manager()->allowQuit = false;
    // The veto must leave the loop running; the same command is then chosen again with quitting
    // allowed, so the answer is asked for anew each time.
    Choose(kivCode("quit"));
    EXPECT_EQ(app.Manager()->askQuitCalls, 1);
    EXPECT_TRUE(app.Manager()->IsRunning()) << "vetoed";
    app.Manager()->allowQuit = true;
    Choose(kivCode("quit"));
    EXPECT_FALSE(app.Manager()->IsRunning());
    // The journal was cleared once, before both choices, so being empty covers the vetoed and the
    // allowed Quit.
    EXPECT_EQ(app.journal, Journal{}) << "no window is asked";
}

// There is no system menu with Quit on Linux: the bar has one, once.
TEST_F(kivMenuTest, TheFirstMenuEndsWithQuitWhenTheDescriptionsHaveNone)
{
    ASSERT_TRUE(menu->CreateMenuFromText(
        kivText("<kiv><content><name>main</name><menulist><item><text>File</text><menulist>"
                "<item><text>Open</text><name>open</name></item></menulist></item>"
                "<item><text>Edit</text><menulist><item><text>Copy</text><name>ecpy</name></item></menulist></item>"
                "</menulist></content></kiv>")));
    GtkWidget* file = gtk_menu_item_get_submenu(GTK_MENU_ITEM(Children(menu->GetMenuBar())[0]));
    const std::vector<GtkWidget*> items = Children(file);
    // Open from the description, followed by an added separator and Quit.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(items[1]));
    EXPECT_EQ(items[2], menu->FindItem(kivCode("quit")));
    EXPECT_EQ(LabelOf(items[2]), "Quit");
    GtkWidget* window = NewWindowWithBar();
    // The bar must be on the window for this, because GTK looks for the shortcut in the
    // accelerator groups attached to it. The added Quit uses plain Ctrl+Q, unlike the one in
    // kMain, which needs Shift too.
    EXPECT_TRUE(gtk_accel_groups_activate(G_OBJECT(window), GDK_KEY_q, GDK_CONTROL_MASK));
    EXPECT_FALSE(app.Manager()->IsRunning()) << "Ctrl+Q quits";
    gtk_widget_destroy(window);

    // This description brings its own Quit. The first File menu, still held in file, must keep its
    // three items and get no second one.
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    EXPECT_EQ(Children(file).size(), 3u) << "one Quit is enough";
}

TEST_F(kivMenuTest, AnUnknownItemIsRecordedAndNotHandled)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    GtkWidget* file = gtk_menu_item_get_submenu(GTK_MENU_ITEM(Children(menu->GetMenuBar())[0]));
    // Item 2 is the separator, counted like any other position. The hit is recorded although the
    // call returns false.
    EXPECT_FALSE(menu->OnMenuRef(file, 2)) << "the separator has no entry";
    long hitMenu = 0, hitItem = 0;
    menu->ReadLastMenuHit(hitMenu, hitItem);
    EXPECT_EQ(hitMenu, 1001);
    EXPECT_EQ(hitItem, 2);
    // Without a menu there is no id to record, so the stored menu becomes 0 and does not keep the
    // earlier 1001.
    EXPECT_FALSE(menu->OnMenuRef(nullptr, 1));
    menu->ReadLastMenuHit(hitMenu, hitItem);
    EXPECT_EQ(hitMenu, 0);
}

TEST_F(kivMenuTest, TheBarSitsAboveTheWindowContentAndItsShortcutsRouteWhileEnabled)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    GtkWidget* window = NewWindowWithBar();
    // Attaching put a box between the window and its GtkFixed, with the bar as first child and the
    // old content as second.
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
    ASSERT_TRUE(GTK_IS_BOX(box));
    const std::vector<GtkWidget*> parts = Children(box);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], menu->GetMenuBar());
    EXPECT_TRUE(GTK_IS_FIXED(parts[1]));
    GtkAllocation bar, content;
    gtk_widget_get_allocation(parts[0], &bar);
    gtk_widget_get_allocation(parts[1], &content);
    EXPECT_GT(bar.height, 0);
    EXPECT_GE(content.y, bar.y + bar.height) << "the content sits below the bar";

    // Sends Ctrl+O to the window's accelerator groups and returns just what that one press
    // recorded.
    auto pressOpen = [&] {
        app.journal.clear();
        gtk_accel_groups_activate(G_OBJECT(window), GDK_KEY_o, GDK_CONTROL_MASK);
        return app.journal;
    };
    // No application window was created in this test, so the route starts at the application.
    EXPECT_EQ(pressOpen(), (Journal{"application menu open"}));
    gtk_widget_destroy(window);
}

// The centre of a widget on the screen.
void ScreenCentre(GtkWidget* widget, int& x, int& y)
{
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    // A widget without a window of its own has an allocation relative to the window it draws on,
    // so the window's origin and the allocation's offset are both added. With origin 100, offset
    // 10 and width 40 the centre is 130. The widget must be realized, or there is no window to
    // ask.
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    x += area.x + area.width / 2;
    y += area.y + area.height / 2;
}

bool ClickAt(GtkWidget* widget)
{
    int x = 0, y = 0;
    ScreenCentre(widget, x, y);
    // Moves the real pointer and presses button 1, so the event reaches GTK through the display
    // server and not through a direct call.
    return windowtest::RunProgram({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

TEST_F(kivMenuTest, ClickingATitleAndThenAnItemRoutesTheItemsCommand)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    GtkWidget* window = NewWindowWithBar();
    GtkWidget* title = Children(menu->GetMenuBar())[0];
    GtkWidget* file = gtk_menu_item_get_submenu(GTK_MENU_ITEM(title));
    ASSERT_TRUE(ClickAt(title));
    ASSERT_TRUE(windowtest::RunUntil([&] { return gtk_widget_get_mapped(file); })) << "the File menu opens";
    GtkWidget* open = menu->FindItem(kivCode("open"));
    // GTK gives a widget a size of 1 by 1 until its first layout; a click computed from that would
    // miss the item.
    ASSERT_TRUE(windowtest::RunUntil([&] { return gtk_widget_get_allocated_height(open) > 1; }));
    app.journal.clear();
    ASSERT_TRUE(ClickAt(open));
    // The click arrives as an event later, so the loop has to run until the command has been
    // recorded.
    EXPECT_TRUE(windowtest::RunUntil([&] { return !app.journal.empty(); }));
    EXPECT_EQ(app.journal, (Journal{"application menu open"}));
    gtk_widget_destroy(window);
}

TEST_F(kivMenuTest, TheBarOutlivesItsWindowAndMovesToTheNext)
{
    ASSERT_TRUE(menu->CreateMenuFromText(kivText(kMain)));
    // Destroying a window destroys the widgets inside it, so the bar survives just because it is
    // taken out or kept by the menu in time.
    gtk_widget_destroy(NewWindowWithBar());
    EXPECT_EQ(gtk_widget_get_parent(menu->GetMenuBar()), nullptr);
    EXPECT_EQ(Children(menu->GetMenuBar()).size(), 2u);

    GtkWidget* first = NewWindowWithBar();
    GtkWidget* second = NewWindowWithBar();
    EXPECT_EQ(gtk_widget_get_toplevel(menu->GetMenuBar()), second);
    // The box stays behind in the first window with the GtkFixed as its one child.
    EXPECT_EQ(Children(gtk_bin_get_child(GTK_BIN(first))).size(), 1u) << "the first keeps its content";
    app.journal.clear();
    gtk_accel_groups_activate(G_OBJECT(first), GDK_KEY_o, GDK_CONTROL_MASK);
    EXPECT_TRUE(app.journal.empty()) << "the shortcuts left with the bar";
    gtk_widget_destroy(first);
    gtk_widget_destroy(second);
}

TEST_F(kivMenuTest, StandardCommandsWorkOnTheFrontWindowsFocusedField)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* entry = gtk_entry_new();
    gtk_container_add(GTK_CONTAINER(window), entry);
    gtk_entry_set_text(GTK_ENTRY(entry), "hello");
    gtk_widget_show_all(window);
    // The standard commands act on the focused widget, so the entry needs the focus before they
    // are sent.
    gtk_window_set_focus(GTK_WINDOW(window), entry);
    app.CreateWindowNamed(kivCode("frnt"));
    app.Window(kivCode("frnt"))->nativeWindow = window;

    // Select all must come before clear: clearing removes the selection, which here is the whole
    // of "hello".
    EXPECT_TRUE(menu->OnStandardMenu(kivCode("eall")));
    EXPECT_TRUE(menu->OnStandardMenu(kivCode("ecle")));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "");
    EXPECT_TRUE(menu->OnStandardMenu(kivCode("undo"))) << "a standard command even without undo";
    EXPECT_FALSE(menu->OnStandardMenu(kivCode("abcd")));
    EXPECT_FALSE(menu->OnStandardMenu(kivCode("copy"))) << "system codes are no menu commands";

    bool closed = false;
    g_signal_connect(window, "destroy",
                     G_CALLBACK(+[](GtkWidget*, gpointer flag) { *static_cast<bool*>(flag) = true; }), &closed);
    EXPECT_TRUE(menu->OnStandardMenu(kivCode("clsw")));
    EXPECT_TRUE(windowtest::RunUntil([&] { return closed; }));
    // The GTK window is gone by now, so the pointer is dropped before TearDown can reach it.
    app.Window(kivCode("frnt"))->nativeWindow = nullptr;
}
}
