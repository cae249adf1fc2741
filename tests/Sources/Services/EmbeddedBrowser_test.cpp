#include "Services/EmbeddedBrowser.h"

#include "GtkWindowTest.h"
#include "Services/JavaScriptCall.h"
#include "StandIn.h"
#include "TempFolder.h"
#include "kivUbo.h"

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

using VokeriApplication::EmbeddedBrowser;
using VokeriApplication::JavaScriptCall;

namespace
{
// A window as far as the browser sees one: an item with children whose native container
// is a GtkFixed in a real GTK window.
class FakeWindow : public kivUbo
{
public:
    FakeWindow()
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
        gtk_window_move(GTK_WINDOW(window), 0, 0);
        fixed = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(window), fixed);
        gtk_widget_show_all(window);
    }
    // Destroying the window also destroys the GtkFixed and any view still in it.
    ~FakeWindow() override { gtk_widget_destroy(window); }
    bool HasChilds() override { return true; }
    void* GetNativeContainerRef() override { return fixed; }

    GtkWidget* window;
    GtkWidget* fixed;
};

class EmbeddedBrowserTest : public windowtest::GtkDisplayTest
{
protected:
    // The folder has to exist before GTK and WebKit are first used, and it is deleted after the
    // GTK part has been taken down.
    static void SetUpTestSuite()
    {
        // WebKit makes its cache and data folders under these on first use.
        home = new TempFolder(true);
        GtkDisplayTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        GtkDisplayTest::TearDownTestSuite();
        delete home;
    }

    void SetUp() override
    {
        GtkDisplayTest::SetUp();
        ASSERT_TRUE(standIn.Running()) << standIn.Error();
        window = std::make_unique<FakeWindow>();
        ASSERT_TRUE(window->ChildsAdd(&host));
        // Gives the view a place of 400 by 300 at 20,30, which the test of its bounds relies on.
        host.SetBounds(kivRect(20, 30, 420, 330));
    }
    void TearDown() override
    {
        // The browser goes first, while the host and window it is attached to still exist. The
        // host is a member of the fixture, so it is taken out of the window before the window is
        // destroyed. The window may be null, because TearDown also runs when SetUp stopped early.
        browser.reset();
        if (window)
            window->ChildsRemove(&host, false);
        window.reset();
    }

    std::string MapPage() const { return "http://127.0.0.1:" + std::to_string(standIn.Port()) + "/app/geo2.php"; }

    // Looks at the first child of the container and gives null when there is none or it is not a
    // web view. Freeing the list leaves the widgets alone.
    GtkWidget* WebView() const
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(window->fixed));
        GtkWidget* found = children && WEBKIT_IS_WEB_VIEW(children->data) ? GTK_WIDGET(children->data) : nullptr;
        g_list_free(children);
        return found;
    }

    // Writes a text on failure too, as RecordedCalls waits for the string to become non-empty.
    static void OnEvaluated(GObject* view, GAsyncResult* result, gpointer text)
    {
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
        char* answer = value ? jsc_value_to_string(value) : nullptr;
        *static_cast<std::string*>(text) = answer ? answer : "(failed)";
        g_free(answer);
        if (value)
            g_object_unref(value);
    }

    // The page's record of the calls it received, as JSON.
    std::string RecordedCalls()
    {
        std::string answer;
        // Returns at once; the answer is filled in by the callback while the main loop runs below.
        webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(WebView()), "JSON.stringify(recordedCalls)", -1, nullptr,
                                            nullptr, nullptr, OnEvaluated, &answer);
        windowtest::RunUntil([&] { return !answer.empty(); });
        return answer;
    }

    // Needs an attached browser, since OpenUrl does nothing without a view.
    bool OpenMapPage()
    {
        browser->OpenUrl(kivText(MapPage().c_str()));
        return windowtest::RunUntil([&] { return browser->IsPageLoaded(); });
    }

    static inline TempFolder* home = nullptr;
    StandIn standIn;
    std::unique_ptr<FakeWindow> window;
    kivUbo host;
    std::unique_ptr<EmbeddedBrowser> browser = std::make_unique<EmbeddedBrowser>();
};

TEST_F(EmbeddedBrowserTest, ScriptArgumentsWithQuotesAndLineBreaksArriveAsText)
{
    browser->Attach(&host);
    ASSERT_NE(nullptr, WebView());
    ASSERT_TRUE(OpenMapPage());
    // Both kinds of quote, a line break, a backslash and the end of a call: put into the script
    // unescaped, they would end the literal early. The page must receive them as one argument.
    const char* name = "O'Brien \"Bob\"\nsecond line\\');alert(1);//";
    browser->ExecJavascript(JavaScriptCall("updateMarkerPosition")
                                .Argument("0")
                                .Argument(name)
                                .Argument("45.07")
                                .Argument(" 7.68")
                                .Argument("map_pin_me_gps.png")
                                .Script());
    browser->ExecJavascript(JavaScriptCall("setMapCenter").Argument("45.07").Argument(" 7.68").Script());
    // The record is JSON, so the name is expected in the form StringLiteral gives it, which has to
    // agree with what JSON.stringify writes.
    const std::string expected = "[[\"updateMarkerPosition\",\"0\"," + JavaScriptCall::StringLiteral(name) +
                                 ",\"45.07\",\" 7.68\",\"map_pin_me_gps.png\"],[\"setMapCenter\",\"45.07\",\" 7.68\"]]";
    std::string recorded;
    // Asks again until the record matches, because the script calls may not have run at the first
    // look. On a timeout the last answer is shown.
    EXPECT_TRUE(windowtest::RunUntil([&] { return (recorded = RecordedCalls()) == expected; })) << recorded;
    // The page reports them to the stand-in as well, for tests that cannot reach the view.
    std::vector<std::string> reported;
    EXPECT_TRUE(windowtest::RunUntil([&] { return (reported = standIn.MapCalls()).size() >= 2; }));
    // Both entries are indexed next, so the count has to be certain first.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ("[" + reported[0] + "," + reported[1] + "]", expected);
}

TEST_F(EmbeddedBrowserTest, CallsBeforeThePageHasLoadedAreDropped)
{
    browser->ExecJavascript(kivText("setMapCenter('1','2')")); // not attached: nothing to act on
    // Without a view this opens nothing, and the address is not kept for later: it is given again
    // after Attach.
    browser->OpenUrl(kivText(MapPage().c_str()));
    browser->Attach(&host);
    browser->OpenUrl(kivText(MapPage().c_str()));
    // The main loop has not run since OpenUrl, so the page cannot have loaded yet. The record
    // expected below lacks this call, which shows that it is dropped and not queued.
    browser->ExecJavascript(JavaScriptCall("setMapCenter").Argument("early").Argument("call").Script());
    ASSERT_TRUE(windowtest::RunUntil([&] { return browser->IsPageLoaded(); }));
    browser->ExecJavascript(
        JavaScriptCall("setMapFit").Argument("1").Argument("2").Argument("3").Argument("4").Script());
    const std::string expected = "[[\"setMapFit\",\"1\",\"2\",\"3\",\"4\"]]";
    std::string recorded;
    EXPECT_TRUE(windowtest::RunUntil([&] { return (recorded = RecordedCalls()) == expected; })) << recorded;
}

TEST_F(EmbeddedBrowserTest, TheViewCoversItsHostAndFollowsItWhenResized)
{
    browser->Attach(&host);
    GtkWidget* view = WebView();
    ASSERT_NE(nullptr, view);
    // Being mapped is part of the condition, as a hidden view can have the right size. For the
    // first bounds it asks for x 20, y 30, width 400 and height 300.
    auto covers = [&](const kivRect& bounds) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(view, &allocation);
        return gtk_widget_get_mapped(view) && allocation.x == bounds.left && allocation.y == bounds.top &&
               allocation.width == bounds.width() && allocation.height == bounds.height();
    };
    EXPECT_TRUE(windowtest::RunUntil([&] { return covers(kivRect(20, 30, 420, 330)); }));

    host.SetBounds(kivRect(50, 60, 250, 160));
    // Lets the pending events run out first, so that a view which followed by itself would have
    // moved by now.
    windowtest::RunUntil([] { return !gtk_events_pending(); });
    EXPECT_FALSE(covers(host.GetGloBounds())) << "the view followed before Resized";
    browser->Resized();
    EXPECT_TRUE(windowtest::RunUntil([&] { return covers(kivRect(50, 60, 250, 160)); }));
}

TEST_F(EmbeddedBrowserTest, AHostInNoWindowGetsNoView)
{
    // This item was never added to a window, so there is no native container to put a view into.
    kivUbo alone;
    testing::internal::CaptureStdout();
    browser->Attach(&alone);
    EXPECT_EQ("no web view: its item is in no window\n", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(browser->IsAttached());
    // The three calls have no expectation of their own: without a view they must simply return.
    browser->OpenUrl(kivText(MapPage().c_str()));
    browser->ExecJavascript(kivText("setMapCenter('1','2')"));
    browser->Resized();
}
}
