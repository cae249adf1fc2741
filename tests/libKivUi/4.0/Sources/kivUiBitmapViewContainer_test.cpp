/*
 * Follows a picture from child widgets through the view's own bitmap to the surface, and at the
 * end to a real window. Children paint into the kept bitmap, then the changed part is copied to
 * the parent; locks gather changes into one later copy. Most tests use a recording surface that
 * notes copies and redraw requests as text, in surface coordinates offset by the view's position.
 * The on-screen test lets GTK draw and reads a screenshot, driving the button with xdotool. The
 * last test sets the display scale to 2 and compares the double-size rendition with the normal
 * one.
 */
#include "kivUiBitmapViewContainer.h"

#include "GtkWindowTest.h"
#include "WidgetTestObjects.h"
#include "kivUiEventsBase.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "DoubleScaleDisplay.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace widgettest;

namespace
{
const char* const kRed = "255,0,0,255";
const char* const kGreen = "0,255,0,255";
const char* const kBlue = "0,0,255,255";

// A 40 x 20 view at (5, 5) of the surface, blue underneath: red A (0, 0, 20, 20),
// green B over it at (10, 0, 30, 20), hidden white C at (30, 0, 40, 20).
class BitmapViewContainerTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The offset of 5, 5 keeps view and surface coordinates apart, so a copy that mixes them
        // up shows in the noted rectangles.
        view = AddView(5, 5, 40, 20);
        ASSERT_NE(view, nullptr);
        view->SetBackgroundColor(kivColor(0, 0, 255, 255));
        a = AddPainted("a", 0, kivColor(255, 0, 0, 255));
        b = AddPainted("b", 10, kivColor(0, 255, 0, 255));
        c = AddPainted("c", 30, kivColor(255, 255, 255, 255));
        c->Hide();
        // Drops what building the view caused. No update has run yet, so a test that needs a
        // composed picture calls DoUpdate first.
        Forget();
    }

    PaintedWidget* AddPainted(const char* name, long x, const kivColor& colour)
    {
        // The width works out to 20, except for the child at x 30, which gets 10 and so ends at
        // the view's right edge.
        kivUbo* made = view->CreateAndAdd(kivCode("pant"), kivText(name).ToSignature(), x, 0, 20 - (x == 30) * 10, 20,
                                          0, 0, "", true);
        auto* painted = dynamic_cast<PaintedWidget*>(made);
        painted->colour = colour;
        return painted;
    }

    // Clears what the children and the surface noted.
    void Forget()
    {
        for (PaintedWidget* child : {a, b, c})
            child->updates.clear();
        surface->drawn.clear();
        surface->invalidated.clear();
    }

    // Returns the noted copies as \"source -> destination clip clip\", and checks on the way that
    // each one came from the view's own bitmap.
    std::vector<std::string> Copies() const
    {
        std::vector<std::string> copies;
        for (const RecordingSurface::Drawn& drawn : surface->drawn)
        {
            EXPECT_EQ(drawn.bitmap, view->getViewBitmap());
            copies.push_back(drawn.what);
        }
        return copies;
    }

    // Samples one pixel per zone: A alone, A under B, B alone, and the place of the hidden C.
    std::string Row()
    {
        return Pixel(view->getViewBitmap(), 5, 5) + " " + Pixel(view->getViewBitmap(), 15, 5) + " " +
               Pixel(view->getViewBitmap(), 25, 5) + " " + Pixel(view->getViewBitmap(), 35, 5);
    }

    kivUiBitmapViewContainer* view = nullptr;
    PaintedWidget* a = nullptr;
    PaintedWidget* b = nullptr;
    PaintedWidget* c = nullptr;
};
}

TEST_F(BitmapViewContainerTest, TheFirstUpdateComposesTheChildrenInOrderOverTheBackground)
{
    view->DoUpdate();
    EXPECT_EQ(Row(), std::string(kRed) + " " + kGreen + " " + kGreen + " " + kBlue);
    EXPECT_TRUE(c->updates.empty()) << "a hidden child is skipped";
    // The source is in the view's coordinates; destination and clip are moved by its position 5,
    // 5.
    EXPECT_EQ(Copies(), (std::vector<std::string>{"0,0,40,20 -> 5,5,45,25 clip 5,5,45,25"}));
    EXPECT_TRUE(surface->invalidated.empty()) << "the parent is drawing already";
    kivUbo* drawable = nullptr;
    // A child's drawable is the container, not the surface: that is what makes children paint into
    // the kept bitmap.
    a->GetWidestDrawable(&drawable, nullptr);
    EXPECT_EQ(drawable, view);
}

TEST_F(BitmapViewContainerTest, AChildsChangeRepaintsOnlyWhatItCovers)
{
    view->DoUpdate();
    Forget();
    a->Invalidate();
    EXPECT_EQ(a->updates, (std::vector<std::string>{"0,0,20,20"}));
    // B lies over A and has to be painted again where they overlap, x 10 to 20 of the view. In B's
    // own coordinates that is 0 to 10.
    EXPECT_EQ(b->updates, (std::vector<std::string>{"0,0,10,20"}));
    EXPECT_EQ(Copies(), (std::vector<std::string>{"0,0,20,20 -> 5,5,25,25 clip 5,5,45,25"}));
    // Copying alone would not reach a window outside its draw, so the surface is also asked to
    // redraw that part.
    EXPECT_EQ(surface->invalidated, (std::vector<std::string>{"5,5,25,25"})) << "a window redraws the part";

    Forget();
    view->OnUpdate(kivRect(0, 0, 40, 20)); // the window draws: the kept picture is copied
    EXPECT_TRUE(a->updates.empty());
    EXPECT_TRUE(b->updates.empty());
    EXPECT_EQ(Copies(), (std::vector<std::string>{"0,0,40,20 -> 5,5,45,25 clip 5,5,45,25"}));
    EXPECT_EQ(Row(), std::string(kRed) + " " + kGreen + " " + kGreen + " " + kBlue);
}

// Changes made under a lock are gathered and composed when the lock count returns to zero. Each
// case lists the source rectangles it should copy; an empty list means no copy.
TEST_F(BitmapViewContainerTest, LockedUpdatesComposeOnceAtTheLastUnlock)
{
    const struct
    {
        const char* name;
        std::function<void(kivUiBitmapViewContainer& view, kivUbo& a, RecordingSurface& surface)> steps;
        std::vector<std::string> copies; // source rectangles copied to the surface, in order
    } cases[] = {
        {"two rectangles: their union",
         [](kivUiBitmapViewContainer& view, kivUbo&, RecordingSurface&) {
             view.LockUpdates(true);
             view.Invalidate(kivRect(0, 0, 5, 5));
             // The union spans the gap between both rectangles: 0,0,5,5 and 30,10,35,15 give
             // 0,0,35,15.
             view.Invalidate(kivRect(30, 10, 35, 15));
             view.LockUpdates(false);
         },
         {"0,0,35,15"}},
        {"nested: only the outer unlock",
         [](kivUiBitmapViewContainer& view, kivUbo& a, RecordingSurface& surface) {
             view.LockUpdates(true);
             view.LockUpdates(true);
             a.Invalidate();
             view.LockUpdates(false);
             // One lock is still held here, so A's change has to wait.
             EXPECT_TRUE(surface.drawn.empty());
             view.LockUpdates(false);
         },
         {"0,0,20,20"}},
        {"an update while locked: the whole",
         [](kivUiBitmapViewContainer& view, kivUbo&, RecordingSurface&) {
             view.LockUpdates(true);
             // Asks for 5 x 5 pixels, yet the unlock copies the whole view.
             view.OnUpdate(kivRect(0, 0, 5, 5));
             view.LockUpdates(false);
         },
         {"0,0,40,20"}},
        {"a resize while locked: the whole",
         [](kivUiBitmapViewContainer& view, kivUbo&, RecordingSurface&) {
             view.LockUpdates(true);
             view.SetSize(30, 20);
             view.LockUpdates(false);
         },
         {"0,0,30,20"}},
        {"nothing pending: nothing",
         [](kivUiBitmapViewContainer& view, kivUbo&, RecordingSurface&) {
             view.LockUpdates(true);
             view.LockUpdates(false);
         },
         {}},
        {"an unlock without its lock holds nothing back later",
         [](kivUiBitmapViewContainer& view, kivUbo& a, RecordingSurface&) {
             // The count must not drop below zero, or the lock and unlock that follow would not
             // balance and A's later change could be held back.
             view.LockUpdates(false);
             view.LockUpdates(true);
             view.LockUpdates(false);
             a.Invalidate();
         },
         {"0,0,20,20"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One case leaves the view 30 wide, so size and picture are restored before each case and
        // the notes cleared after that.
        view->SetSize(40, 20);
        view->DoUpdate();
        Forget();
        c.steps(*view, *a, *surface);
        std::vector<std::string> sources;
        // Keeps the text before the first space, which is the source rectangle.
        for (const std::string& copy : Copies())
            sources.push_back(copy.substr(0, copy.find(' ')));
        EXPECT_EQ(sources, c.copies);
        EXPECT_FALSE(view->IsLocked());
    }
}

TEST_F(BitmapViewContainerTest, AResizeKeepsOrRemakesThePicture)
{
    view->DoUpdate();
    kivBitmap* bitmap = view->getViewBitmap();
    view->SetPosition(0, 0);
    // Moving the view does not touch its picture, so the same bitmap stays in use.
    EXPECT_EQ(view->getViewBitmap(), bitmap);
    EXPECT_EQ(Pixel(bitmap, 5, 5), kRed);
    view->SetSize(50, 30);
    // The bitmap is asked for again rather than read through the old pointer, because a new size
    // can replace it. The point 45, 25 checked next lies outside the former 40 x 20.
    ASSERT_TRUE(view->getViewBitmap()->GetSize().equal(kivPoint(50, 30)));
    EXPECT_EQ(Pixel(view->getViewBitmap(), 45, 25), kBlue) << "repainted from the background up";
    EXPECT_EQ(Pixel(view->getViewBitmap(), 5, 5), kRed);
}

TEST_F(BitmapViewContainerTest, AHiddenContainerComposesButCopiesNothing)
{
    view->DoUpdate();
    view->SetVisible(false, false);
    Forget();
    a->colour = kivColor(0, 255, 0, 255);
    view->Invalidate(kivRect(0, 0, 10, 10));
    // B starts at x 10, so green at x 5 can only be A's new colour: composing went on while
    // hidden.
    EXPECT_EQ(Pixel(view->getViewBitmap(), 5, 5), kGreen);
    EXPECT_TRUE(surface->drawn.empty());
    EXPECT_TRUE(surface->invalidated.empty());
}

TEST_F(BitmapViewContainerTest, BitmapsAreCopiedUnderTheClipAndOnlyBlendModeColours)
{
    kivBitmap white;
    ASSERT_TRUE(white.CreateBitmap(10, 10, false));
    white.DrawFill(kivColor(255, 255, 255, 255), nullptr);
    const kivRect source(0, 0, 10, 10);
    const kivColor yellow(255, 255, 0, 255);
    // The 10 x 10 bitmap lands at x 10 to 20. A clip ending at 15 therefore keeps the sample at 12
    // and cuts the one at 18.
    const struct
    {
        const char* name;
        kivRect clip;
        unsigned long mode;  // 0: the plain copy
        const char* inside;  // at (12, 2)
        const char* outside; // at (18, 2)
    } cases[] = {
        {"clip holds all", kivRect(0, 0, 40, 20), 0, "255,255,255,255", "255,255,255,255"},
        {"clip cuts", kivRect(0, 0, 15, 20), 0, "255,255,255,255", kBlue},
        {"clip misses", kivRect(30, 0, 40, 20), 0, kBlue, kBlue},
        {"blend colours", kivRect(0, 0, 15, 20), kivCode("blen"), "255,255,0,255", kBlue},
        {"other mode draws nothing", kivRect(0, 0, 40, 20), kivCode("copy"), kBlue, kBlue},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Paints the view blue again, so that a pixel left alone by the case shows as blue.
        view->DrawFill(view->GetLocBounds(), view->GetLocBounds(), kivColor(0, 0, 255, 255));
        if (c.mode)
            view->DrawBitmap(&white, source, kivRect(10, 0, 20, 10), c.clip, c.mode, yellow);
        else
            view->DrawBitmap(&white, source, kivRect(10, 0, 20, 10), c.clip);
        EXPECT_EQ(Pixel(view->getViewBitmap(), 12, 2), c.inside);
        EXPECT_EQ(Pixel(view->getViewBitmap(), 18, 2), c.outside);
    }
    // Starts at 1, 1 so that the zeros can be seen to be written by the call.
    kivPoint size(1, 1);
    view->MeasureText(kivCode("font"), 0, kivText("text"), size);
    EXPECT_TRUE(size.equal(kivPoint(0, 0)));
}

// Doubling the bitmap puts red in rows 0 to 9 and green in rows 10 to 19. The clip must cut the
// source in step with the destination. With the clip from row 12, a source still read from its top
// would show row (16 - 12) / 2 = 2, red, at y 16. With the clip ending at row 6, squeezing ten
// rows into six would show row 3 * 10 / 6 = 5, green, at y 3.
TEST_F(BitmapViewContainerTest, AScaledBitmapUnderAClipShowsItsOwnPartThere)
{
    kivBitmap halves; // red above, green below
    ASSERT_TRUE(halves.CreateBitmap(10, 10, false));
    halves.DrawFill(kivColor(255, 0, 0, 255), nullptr);
    const kivRect below(0, 5, 10, 10);
    halves.DrawFill(kivColor(0, 255, 0, 255), &below);
    const struct
    {
        const char* name;
        kivRect clip;
        const char* top;    // at (5, 3)
        const char* bottom; // at (5, 16)
    } cases[] = {
        {"clip holds all", kivRect(0, 0, 40, 20), kRed, kGreen},
        {"clip keeps the bottom", kivRect(0, 12, 40, 20), kBlue, kGreen},
        {"clip keeps the top", kivRect(0, 0, 40, 6), kRed, kBlue},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->DrawFill(view->GetLocBounds(), view->GetLocBounds(), kivColor(0, 0, 255, 255));
        view->DrawBitmap(&halves, kivRect(0, 0, 10, 10), kivRect(0, 0, 20, 20), c.clip);
        EXPECT_EQ(Pixel(view->getViewBitmap(), 5, 3), c.top);
        EXPECT_EQ(Pixel(view->getViewBitmap(), 5, 16), c.bottom);
    }
}

TEST_F(WidgetFixture, APlainViewKeepsItsPictureToItself)
{
    kivUbo* made = surface->CreateAndAdd(kivCode("iBvw"), kivCode("plan"), 0, 0, 20, 20, 0, 0, "", true);
    auto* plain = dynamic_cast<kivUiBitmapView*>(made);
    ASSERT_NE(plain, nullptr);
    // Unlike the container, this view does not pass a drawing on: the bitmap changes and the
    // surface notes no copy.
    plain->DrawFill(kivRect(0, 0, 5, 5), plain->GetLocBounds(), kivColor(255, 0, 0, 255));
    EXPECT_EQ(Pixel(plain->getViewBitmap(), 2, 2), kRed);
    EXPECT_TRUE(surface->drawn.empty());
}

namespace
{
// Where the window is placed on the screen. Screenshots and xdotool work in screen coordinates, so
// these are added to points of the content.
constexpr int kWindowX = 120, kWindowY = 90;

// The whole content of a window of its own, drawing the tree when GTK draws it and
// taking the window's pointer events, as a window does.
class OnScreenPane : public kivUiEventsBase
{
public:
    OnScreenPane()
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), 100, 60);
        gtk_window_move(GTK_WINDOW(window), kWindowX, kWindowY);
        fixed = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(window), fixed);
        SetVisible(true, false);
        SetBounds(kivRect(0, 0, 100, 60));
    }

    unsigned long GetName() const override { return kivCode("iWin"); }
    bool HasChilds() override { return true; }
    // Separate from the constructor so that the test can add its widgets first. The handlers are
    // in place before the window is shown.
    void Create() override
    {
        static const int kEvents[] = {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE, GDK_MOTION_NOTIFY};
        CreateUserPane(fixed);
        InstallEventHandlers(window, kEvents, 3);
        gtk_widget_show_all(window);
    }
    void OnUpdate(const kivRect& area) override
    {
        // Counted so that a test can wait for a draw newer than the action it caused.
        ++draws;
        kivUbo::OnUpdate(area);
    }
    void OnHitName(unsigned long name) override { hits.push_back(CodeText(name)); }

    GtkWidget* window = nullptr;
    GtkWidget* fixed = nullptr;
    int draws = 0;
    std::vector<std::string> hits;
};

class BitmapViewOnScreenTest : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the called SetUp ends just that function, so the macro is needed to
        // stop here too.
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        ASSERT_TRUE(app.Init());
        const std::string root = folder / "Test.frs";
        // The resource folder, its index file and the images are on disk before Load is given the
        // root.
        std::filesystem::create_directories(root + "/images");
        TempFolder::WriteFile(root + "/kiv.frs", "");
        TempFolder::WriteFile(root + "/images/up.png", bitmaptest::Solid(20, 20, 0xFF0000FF));
        TempFolder::WriteFile(root + "/images/down.png", bitmaptest::Solid(20, 20, 0x00FF00FF));
        ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load(root.c_str()));
        pane = new OnScreenPane;
        pane->SetApplication(&app);
    }
    void TearDown() override
    {
        // The pane is null when SetUp stopped early.
        if (pane)
        {
            gtk_widget_destroy(pane->window);
            pane->Exit();
            delete pane;
        }
        // Comes after the pane is gone, since the pane was given this application.
        app.Exit();
    }

    // The screen's pixel at a point of the window's content, once GTK drew again.
    windowtest::Rgb ShownAfterDraw(int drawsBefore, int x, int y)
    {
        EXPECT_TRUE(windowtest::RunUntil([&] { return pane->draws > drawsBefore; }));
        windowtest::RunUntil([] { return !g_main_context_pending(nullptr); });
        windowtest::Screenshot shot(folder / "shot.png");
        EXPECT_TRUE(shot.Taken());
        // Reads a pixel only if the screenshot was taken; the expectation above has already
        // reported the failure.
        return shot.Taken() ? shot.At(kWindowX + x, kWindowY + y) : windowtest::Rgb{};
    }

    // Takes the arguments by value, because the program's name is put in front of them.
    bool Xdotool(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        return windowtest::RunProgram(arguments);
    }

    TempFolder folder;
    WidgetApplication app;
    OnScreenPane* pane = nullptr;
};

const windowtest::Rgb kScreenRed{255, 0, 0};
const windowtest::Rgb kScreenGreen{0, 255, 0};
const windowtest::Rgb kScreenBlack{0, 0, 0};
}

// A change inside the view outside GTK's draw reaches the screen: the view asks the
// window for a redraw, whose draw copies the kept picture.
TEST_F(BitmapViewOnScreenTest, AFaceButtonsPressShowsOnTheWindow)
{
    // The button sits at 20, 10 in a view at 10, 10, so it covers 30, 20 to 50, 40 of the content
    // with its middle at 40, 30. The point 15, 15 is in the view but beside the button.
    kivUbo* view = pane->CreateAndAdd(kivCode("iBco"), kivCode("view"), 10, 10, 60, 40, 0, 0, "", true);
    kivUbo* button = view->CreateAndAdd(kivCode("iBbt"), kivCode("push"), 20, 10, 20, 20, 0, 0, "", true);
    button->SetAttributeCStr(kivCode("irOf"), "up.png");
    button->SetAttributeCStr(kivCode("ipOf"), "down.png");
    pane->Create();
    ASSERT_TRUE(windowtest::RunUntil([&] { return pane->draws > 0 && gtk_widget_get_mapped(pane->window); }));
    EXPECT_TRUE(ShownAfterDraw(0, 40, 30) == kScreenRed);
    EXPECT_TRUE(ShownAfterDraw(0, 15, 15) == kScreenBlack) << "the view's background";

    // Noted before the press, so that a draw from before it cannot satisfy the wait below.
    int draws = pane->draws;
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(kWindowX + 40), std::to_string(kWindowY + 30), "mousedown", "1"}));
    // The event arrives through the X server some time after xdotool returns, so the test waits
    // for the button's state first and for the redraw after it.
    ASSERT_TRUE(windowtest::RunUntil([&] { return button->GetBehaviour()->GetClicked(); }));
    EXPECT_TRUE(ShownAfterDraw(draws, 40, 30) == kScreenGreen);

    draws = pane->draws;
    // The pointer has not moved, so the release falls on the button and completes the click.
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(windowtest::RunUntil([&] { return !button->GetBehaviour()->GetClicked(); }));
    EXPECT_TRUE(ShownAfterDraw(draws, 40, 30) == kScreenRed);
    // Press and release together make one hit, reported under the name of the view.
    EXPECT_EQ(pane->hits, (std::vector<std::string>{"view"}));
}

namespace
{
// The fixture on the program's display, which a test can set to two device pixels a pixel.
class BitmapViewContainerOnDisplay : public windowtest::GtkDisplayTestOn<BitmapViewContainerTest>
{
};
}

// On a display at scale 2 the view composes its children at twice the size too; a
// drawing that drops its fine rendition gets it back, drawn whole, at the next change.
TEST_F(BitmapViewContainerOnDisplay, AtScaleTwoTheViewAlsoComposesAtTwiceTheSize)
{
    // The fixture created this view before the scale changed, which is why a second one is made
    // below.
    EXPECT_EQ(view->getViewBitmap()->GetFineRendition(), nullptr) << "made at scale 1";
    // Stays in force until the end of the test, so it has to be declared before the view that
    // depends on it.
    const windowtest::DoubleScaleDisplay scale;
    kivUiBitmapViewContainer* fineView = AddView(5, 30, 40, 20);
    ASSERT_NE(fineView, nullptr);
    fineView->SetBackgroundColor(kivColor(0, 0, 255, 255));
    fineView->CreateAndAdd(kivCode("pant"), kivCode("a   "), 0, 0, 20, 20, 0, 0, "", true);
    fineView->DoUpdate();
    kivBitmap* bitmap = fineView->getViewBitmap();
    // Samples 10, 10 and 70, 30, twice the points 5, 5 and 35, 15 of the normal bitmap: one inside
    // the child, one on the background.
    const auto fineRow = [&] {
        kivBitmap* fine = bitmap->GetFineRendition();
        return fine ? Pixel(fine, 10, 10) + " " + Pixel(fine, 70, 30) : std::string("none");
    };
    ASSERT_NE(bitmap->GetFineRendition(), nullptr);
    // Twice the view's width of 40.
    EXPECT_EQ(bitmap->GetFineRendition()->GetSize().h, 80);
    const std::string composed = fineRow();
    EXPECT_EQ(composed, Pixel(bitmap, 5, 5) + " " + Pixel(bitmap, 35, 15));
    const kivColor white(255, 255, 255, 255);
    bitmap->SetPixel(0, 0, &white); // a single pixel cannot be drawn at twice the size
    EXPECT_EQ(bitmap->GetFineRendition(), nullptr);
    // Changes just 2 x 2 pixels, far from both sampled points. If they match again, the new
    // rendition was composed whole and not just in the changed part.
    fineView->Invalidate(kivRect(0, 0, 2, 2));
    EXPECT_EQ(fineRow(), composed) << "not drawn again whole";
}
