/*
 * Drives the application object from the outside: the factory that turns code pairs into objects,
 * windows made from layout texts, resource files or bare codes, the sorting of command line
 * arguments, and whole runs of the main loop. Most tests share a fixture that initialises a test
 * application before the body and exits it afterwards. The run tests hook into the begin step, let
 * timers, commands or signals end the loop, and then compare the application's journal as a whole,
 * so a missing, extra or misplaced event fails them. The last test starts the plain application
 * class with its menu and clipboard.
 */
#include "kivWindowApplication.h"

#include "WindowTestApplication.h"

#include "GtkWindowTest.h"
#include "TempFolder.h"
#include "kivBitmap.h"
#include "kivClipboard.h"
#include "kivKeyboard.h"
#include "kivMenu.h"
#include "kivResources.h"
#include "kivUiBitmapButtonWithIcon.h"
#include "kivUiBitmapButtonWithText.h"
#include "kivUiBitmapCheckBox.h"
#include "kivUiBitmapCheckBoxWithText.h"
#include "kivUiBitmapCheckWithIcon.h"
#include "kivUiBitmapFilmImage.h"
#include "kivUiBitmapPopup.h"
#include "kivUiBitmapLevMeter.h"
#include "kivUiBitmapRadio.h"
#include "kivUiBitmapRadioWithText.h"
#include "kivUiBitmapScroll.h"
#include "kivUiBitmapTextRolling.h"
#include "kivUiBitmapTriggeredRotary.h"
#include "kivUiBitmapViewContainer.h"
#include "kivUiPopupMenu.h"
#include "kivUiDecorate.h"
#include "kivUiDynamicCheckBox.h"
#include "kivUiDynamicKnob.h"
#include "kivUiDynamicLevelMeter.h"
#include "kivUiScrollableContainer.h"
#include "kivUiSystemCheckBox.h"
#include "kivUiSystemContainer.h"
#include "kivUiSystemDecorate.h"
#include "kivUiSystemEditText.h"
#include "kivUiSystemPopupArrow.h"
#include "kivUiSystemProgressBar.h"
#include "kivUiSystemRollingText.h"
#include "kivUiSystemScroll.h"
#include "kivUiSystemStaticScrollText.h"
#include "kivWindow.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>
#include <unistd.h>

using namespace wintest;

namespace
{
// One row of the factory table: the two codes handed to NewObject, and the exact type and name the
// result must have.
struct FactoryCase
{
    const char* family;
    const char* kind;
    // A reference is enough here, since type_info objects last as long as the program.
    const std::type_info& made;
    unsigned long name; // GetName of what is made
};

TEST(WindowApplicationFactory, TurnsFamilyAndKindIntoObjects)
{
    // The 'abcd' rows pin the fallbacks: an unknown kind gives a plain kivObject in 'Appl' but a
    // kivUbo in 'GrUi'. With the unknown family 'Xxxx' even the known kind 'iWin' gives a plain
    // kivObject. Several classes, the dynamic ones among them, report the same name 'ubob' as
    // kivUbo, so the name alone can't tell them apart and the type is compared too.
    const FactoryCase cases[] = {
        {"Appl", "Rsrc", typeid(kivResources), kivCode("oApp")},
        {"Appl", "Keyb", typeid(kivKeyboard), kivCode("oApp")},
        {"Appl", "Wind", typeid(kivWindowManager), kivCode("ubob")},
        {"Appl", "Menu", typeid(kivMenu), kivCode("oApp")},
        {"Appl", "Clip", typeid(kivClipboard), kivCode("oApp")},
        {"Appl", "abcd", typeid(kivObject), kivCode("baob")},
        {"GrUi", "iBmp", typeid(kivBitmap), kivCode("obit")},
        {"GrUi", "iCon", typeid(kivUiContainer), kivCode("iCon")},
        {"GrUi", "iCos", typeid(kivUiScrollableContainer), kivCode("iCos")},
        {"GrUi", "iBvw", typeid(kivUiBitmapView), kivCode("iBvw")},
        {"GrUi", "iBco", typeid(kivUiBitmapViewContainer), kivCode("iBco")},
        {"GrUi", "iBim", typeid(kivUiBitmapImage), kivCode("iBim")},
        {"GrUi", "iBbt", typeid(kivUiBitmapButton), kivCode("iBbt")},
        {"GrUi", "iBck", typeid(kivUiBitmapCheckBox), kivCode("iBck")},
        {"GrUi", "iBrd", typeid(kivUiBitmapRadio), kivCode("iBrd")},
        {"GrUi", "iBfi", typeid(kivUiBitmapFilmImage), kivCode("iBfi")},
        {"GrUi", "iBpu", typeid(kivUiBitmapPopup), kivCode("iBpu")},
        {"GrUi", "iBst", typeid(kivUiBitmapText), kivCode("iBst")},
        {"GrUi", "iBtr", typeid(kivUiBitmapTextRolling), kivCode("iBtr")},
        {"GrUi", "iBwt", typeid(kivUiBitmapButtonWithText), kivCode("iBwt")},
        {"GrUi", "iBct", typeid(kivUiBitmapCheckBoxWithText), kivCode("iBct")},
        {"GrUi", "iBrs", typeid(kivUiBitmapRadioWithText), kivCode("iBrs")},
        {"GrUi", "iBbi", typeid(kivUiBitmapButtonWithIcon), kivCode("iBbi")},
        {"GrUi", "iBci", typeid(kivUiBitmapCheckWithIcon), kivCode("iBci")},
        {"GrUi", "iBlm", typeid(kivUiBitmapLevMeter), kivCode("iBlm")},
        {"GrUi", "iBrt", typeid(kivUiBitmapRotary), kivCode("iBrt")},
        {"GrUi", "iBrr", typeid(kivUiBitmapTriggeredRotary), kivCode("iBrr")},
        {"GrUi", "iBsc", typeid(kivUiBitmapScroll), kivCode("iBsc")},
        {"GrUi", "iSbt", typeid(kivUiSystemButton), kivCode("iSbt")},
        {"GrUi", "iSrd", typeid(kivUiSystemRadio), kivCode("iSrd")},
        {"GrUi", "iSck", typeid(kivUiSystemCheckBox), kivCode("iSck")},
        {"GrUi", "iSsc", typeid(kivUiSystemScroll), kivCode("iSsc")},
        {"GrUi", "iSpb", typeid(kivUiSystemProgressBar), kivCode("iSpb")},
        {"GrUi", "iSst", typeid(kivUiSystemStaticText), kivCode("iSst")},
        {"GrUi", "iSrt", typeid(kivUiSystemStaticScrollText), kivCode("iSrt")},
        {"GrUi", "iSco", typeid(kivUiSystemContainer), kivCode("iSco")},
        {"GrUi", "iSet", typeid(kivUiSystemEditText), kivCode("iSet")},
        {"GrUi", "iSpu", typeid(kivUiSystemPopup), kivCode("iSpu")},
        {"GrUi", "iSpa", typeid(kivUiSystemPopupArrow), kivCode("iSpa")},
        {"GrUi", "iSrx", typeid(kivUiSystemRollingText), kivCode("iSrx")},
        {"GrUi", "iPmu", typeid(kivUiPopupMenu), kivCode("iPmu")},
        {"GrUi", "iBde", typeid(kivUiDecorate), kivCode("iBde")},
        {"GrUi", "iSde", typeid(kivUiSystemDecorate), kivCode("iSde")},
        {"GrUi", "iDim", typeid(kivUiDynamicImage), kivCode("ubob")},
        {"GrUi", "iDbt", typeid(kivUiDynamicButton), kivCode("ubob")},
        {"GrUi", "iDck", typeid(kivUiDynamicCheckBox), kivCode("ubob")},
        {"GrUi", "iDlv", typeid(kivUiDynamicLevelMeter), kivCode("ubob")},
        {"GrUi", "iDkn", typeid(kivUiDynamicKnob), kivCode("ubob")},
        {"GrUi", "iWin", typeid(kivWindow), kivCode("iWin")},
        {"GrUi", "abcd", typeid(kivUbo), kivCode("ubob")},
        {"GrUi", "\0\0\0\0", typeid(kivUbo), kivCode("ubob")},
        {"Xxxx", "iWin", typeid(kivObject), kivCode("baob")},
    };
    // Init is not called: making objects must work on an application that has only been
    // constructed.
    kivWindowApplication app;
    for (const FactoryCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.family) + "/" + c.kind);
        kivObject* made = app.NewObject(kivText(c.family).ToSignature(), kivText(c.kind).ToSignature(), 0);
        ASSERT_NE(made, nullptr);
        // typeid on the dereferenced pointer gives the type of the object itself, so a class
        // derived from the expected one fails here, where a dynamic_cast would let it pass.
        EXPECT_TRUE(typeid(*made) == c.made) << typeid(*made).name();
        EXPECT_EQ(made->GetName(), c.name);
        // What the factory returns belongs to the caller.
        delete made;
    }
}

// The string passes through as a C string, so anything behind a zero character would be lost.
kivText Text(const std::string& text)
{
    return kivText(text.c_str());
}

// Kind and name go into the XML unescaped, so they must not hold characters such as an ampersand
// or an angle bracket.
std::string Item(const char* kind, const char* name)
{
    return std::string("<item><kind>") + kind + "</kind><name>" + name + "</name></item>";
}

// Tests rely on these values: the window code 'main', a width of 320 and two items in this order.
// 'talk' has a kind the factory knows, while 'chan' uses the unknown 'abcd' and so covers the
// fallback inside a layout.
const std::string kMainLayout = "<kiv><content><name>main</name><text>Vokeri</text><size>320,240</size><itemslist>" +
                                Item("iBbt", "talk") + Item("abcd", "chan") + "</itemslist></content></kiv>";

class WindowApplicationTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so no windows or journal entries carry over.
    // It calls TearDown even when the assertion here fails, so Exit must also cope with an Init
    // that did not succeed.
    void SetUp() override { ASSERT_TRUE(app.Init()); }
    void TearDown() override { app.Exit(); }

    TestApplication app;
};

TEST_F(WindowApplicationTest, AWindowFromALayoutDescriptionIsNamedFilledAndOwnedByTheManager)
{
    kivUbo* window = app.CreateWindowFromText(Text(kMainLayout));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSignature(), kivCode("main"));
    EXPECT_STREQ(window->GetText(), "Vokeri");
    EXPECT_EQ(window->GetApplication(), &app);
    EXPECT_EQ(app.made, (std::vector<std::string>{"main"})) << "the window code reaches the factory";
    EXPECT_EQ(app.Manager()->FindWindowNamed(kivCode("main")), window);
    // An assertion rather than an expectation, because the lines below use the items at index 0
    // and 1 without checking them.
    ASSERT_EQ(window->GetCount(), 2);
    EXPECT_EQ(window->GetItemIndex(0)->GetSignature(), kivCode("talk"));
    EXPECT_EQ(window->GetItemIndex(1)->GetSignature(), kivCode("chan"));
    EXPECT_EQ(window->GetDesignBounds().width(), 320);
}

TEST_F(WindowApplicationTest, ADamagedLayoutMakesNoWindow)
{
    // Each row breaks at another stage: the XML itself, a number, the structure, or no text at
    // all. The width 3000000000 is above 2147483647, the largest signed 32-bit value.
    const struct
    {
        const char* name;
        std::string layout;
    } cases[] = {
        {"unclosed element", "<kiv><content><name>main</name><itemslist>" + Item("abcd", "talk") + "</content></kiv>"},
        {"size out of range", "<kiv><content><name>main</name><size>3000000000,10</size></content></kiv>"},
        {"no content", "<kiv><name>main</name></kiv>"},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app.CreateWindowFromText(Text(c.layout)), nullptr);
    }
    // No window may be started and then dropped: the codes that reach the factory are noted in
    // made, so a layout has to be found good before anything is created from it.
    EXPECT_TRUE(app.made.empty());
    EXPECT_EQ(app.Manager()->GetCount(), 0);
}

TEST_F(WindowApplicationTest, AWindowByCodeHasNoLayout)
{
    kivUbo* window = app.CreateWindowNamed(kivCode("abou"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSignature(), kivCode("abou"));
    EXPECT_EQ(window->GetCount(), 0);
    EXPECT_EQ(app.Manager()->FindWindowNamed(kivCode("abou")), window);
}

TEST_F(WindowApplicationTest, LayoutsAreReadFromTheResources)
{
    // The resource folder is built by hand, with an empty kiv.frs at its root and the layouts in a
    // subfolder. The calls below pass bare file names such as main.xml, without that subfolder.
    TempFolder folder;
    const std::string root = folder / "Test.frs";
    std::filesystem::create_directories(root + "/layouts");
    TempFolder::WriteFile(root + "/kiv.frs", "");
    TempFolder::WriteFile(root + "/layouts/main.xml", kMainLayout);
    TempFolder::WriteFile(root + "/layouts/pane.xml",
                          "<kiv><content><itemslist>" + Item("abcd", "one ") + "</itemslist></content></kiv>");
    ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load(root.c_str()));

    kivUbo* window = app.CreateWindowFromLayout("main.xml");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSignature(), kivCode("main"));
    EXPECT_EQ(app.CreateWindowFromLayout("missing.xml"), nullptr);
    // A null name counts as a missing file and gives no window.
    EXPECT_EQ(app.CreateWindowFromLayout(nullptr), nullptr);

    auto* own = new TestWindow(app.journal);
    own->Dynamic();
    EXPECT_TRUE(app.SetupWindowFromLayout(own, "main.xml"));
    EXPECT_EQ(own->GetCount(), 2);
    // The window is used again below, so a missing file must leave it alive and keep its two
    // items.
    EXPECT_FALSE(app.SetupWindowFromLayout(own, "missing.xml"));
    // Child layouts named inside a window come from the same resources.
    EXPECT_TRUE(own->SetupChildsFromFile("pane.xml"));
    // Child layouts add to what is there instead of replacing it: two items from main.xml and one
    // from pane.xml.
    EXPECT_EQ(own->GetCount(), 3);
}

TEST_F(WindowApplicationTest, SettingUpAWindowWithABadLayoutFails)
{
    EXPECT_FALSE(app.SetupWindowFromText(nullptr, Text(kMainLayout)));
    // This object lives on the stack, so the call must turn it down without deleting it, unlike
    // the real window below.
    kivObject notAWindow;
    EXPECT_FALSE(app.SetupWindowFromText(&notAWindow, Text(kMainLayout)));
    // The window is deleted: the sanitizer build would see it leak or freed twice.
    EXPECT_FALSE(app.SetupWindowFromText(new TestWindow(app.journal), Text("<kiv><content><name>main</kiv>")));
    EXPECT_EQ(app.Manager()->GetCount(), 0);
}

TEST_F(WindowApplicationTest, QuitRequestsEndTheLoopOnlyWhenTheManagerAgrees)
{
    // The manager counts as running here although Run was never called. The same request is made
    // twice with just this flag changed, so the flag alone decides the outcome.
    app.Manager()->allowQuit = false;
    app.OnQuitRequest();
    EXPECT_TRUE(app.Manager()->IsRunning());
    app.Manager()->allowQuit = true;
    app.OnQuitRequest();
    EXPECT_FALSE(app.Manager()->IsRunning());
}

// Relative documents are expected as absolute paths: b.wav becomes the current folder followed by
// /b.wav.
std::string Cwd()
{
    return std::filesystem::current_path().string();
}

TEST(WindowApplicationDocuments, CommandLineArgumentsThatAreNoOptionsAreDocuments)
{
    // The rows fix the rules. The program name is skipped, and -user, -pass and -prefspath each
    // take the next argument as their value, so /tmp/p.xml is no document while b.wav behind it is
    // one. The first double dash ends the options and is dropped; from there on even -odd.wav and
    // a second double dash are documents. An option at the very end has no value to take, and an
    // empty argument is passed over.
    const struct
    {
        const char* name;
        std::vector<const char*> arguments;
        std::vector<std::string> documents;
    } cases[] = {
        {"program only", {"vokeri"}, {}},
        {"options with values", {"vokeri", "-user", "bob", "-pass", "secret"}, {}},
        {"documents among options",
         {"vokeri", "/tmp/a.wav", "-prefspath", "/tmp/p.xml", "b.wav"},
         {"/tmp/a.wav", Cwd() + "/b.wav"}},
        {"after the end of options", {"vokeri", "--", "-odd.wav", "--"}, {Cwd() + "/-odd.wav", Cwd() + "/--"}},
        {"option without value at the end", {"vokeri", "a.wav", "-user"}, {Cwd() + "/a.wav"}},
        {"empty argument", {"vokeri", ""}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<char*> argv;
        for (const char* argument : c.arguments)
            argv.push_back(const_cast<char*>(argument));
        // Ends the vector with a null as main's argv does. The count passed on comes from
        // c.arguments and leaves this entry out.
        argv.push_back(nullptr);
        EXPECT_EQ(kivWindowApplication::DocumentsFromArguments(static_cast<int>(c.arguments.size()), argv.data()),
                  c.documents);
    }
    // A count without a vector must give an empty list, not a read through the null pointer.
    EXPECT_TRUE(kivWindowApplication::DocumentsFromArguments(3, nullptr).empty());
}

// Run on the real GLib loop, without a display.
class WindowApplicationRunTest : public WindowApplicationTest
{
protected:
    // Builds a main-style argument vector and runs the application on it. The vector is a member,
    // so it outlives the call. The const_cast drops the const of string literals, so nothing in
    // the run may write to the arguments.
    int Run(std::vector<const char*> arguments)
    {
        argv.clear();
        for (const char* argument : arguments)
            argv.push_back(const_cast<char*>(argument));
        argv.push_back(nullptr);
        return app.Run(static_cast<int>(arguments.size()), argv.data());
    }

    std::vector<char*> argv;
};

TEST_F(WindowApplicationRunTest, ArgumentsAreKnownOnlyDuringBegin)
{
    int argc = 0;
    char** seen = nullptr;
    EXPECT_FALSE(app.GetCommandLineArguments(argc, seen));
    app.onBegin = [&] {
        int count = 0;
        char** vector = nullptr;
        ASSERT_TRUE(app.GetCommandLineArguments(count, vector));
        EXPECT_EQ(count, 3);
        EXPECT_STREQ(vector[2], "bob");
        app.Manager()->Shutdown(); // the loop then never starts
    };
    EXPECT_EQ(Run({"vokeri", "-user", "bob"}), 0);
    EXPECT_FALSE(app.GetCommandLineArguments(argc, seen));
    // The end step comes even though the loop never ran.
    EXPECT_EQ(app.journal, (Journal{"begin", "end"}));
}

TEST_F(WindowApplicationRunTest, DocumentsGoToTheFrontDocumentWindowAfterBegin)
{
    // 'flot' is created after 'docu' but carries the isFl attribute, and both documents still go
    // to 'docu'. The value bob belongs to -user and is not opened.
    app.onBegin = [&] {
        app.CreateWindowFromText(Text("<kiv><content><name>docu</name></content></kiv>"));
        app.CreateWindowFromText(Text("<kiv><content><name>flot</name><attributes><attribute><name>isFl</name>"
                                      "<value>1</value></attribute></attributes></content></kiv>"));
        // Asking for the end this early must not lose the documents: the journal has both between
        // begin and end.
        app.Manager()->Shutdown();
    };
    Run({"vokeri", "/tmp/a.wav", "-user", "bob", "b.wav"});
    EXPECT_EQ(app.journal, (Journal{"begin", "docu open /tmp/a.wav", "docu open " + Cwd() + "/b.wav", "end"}));
}

// Ends the loop from inside it; a deadline ends it too, so a fault fails the test
// instead of hanging it.
class LoopStopper : public kivApplicationObject
{
public:
    LoopStopper(TestApplication& app, std::function<void()> onCommand) : app(app), onCommandDo(std::move(onCommand))
    {
        SetApplication(&app);
    }
    // The journal entry is what makes the test fail, as no expected journal contains it; the
    // shutdown just lets the run return.
    void OnTimerCallback() override
    {
        app.journal.push_back("deadline");
        app.Manager()->Shutdown();
    }
    // Notes the command before acting on it, so its entry stands ahead of anything the action
    // causes.
    bool OnCommand(unsigned long command, unsigned long, void*) override
    {
        app.journal.push_back("command " + CodeText(command));
        onCommandDo();
        return true;
    }

private:
    // Held by reference, so the application has to outlive this object.
    TestApplication& app;
    std::function<void()> onCommandDo;
};

constexpr double kDeadline = 20.0; // seconds; reached only when the loop is broken

TEST_F(WindowApplicationRunTest, TimersPostedCommandsAndTheUiTickAllRunOnTheManagersLoop)
{
    LoopStopper stopper(app, [&] { app.Manager()->Shutdown(); });
    // Overrides the two-argument tick form directly to get at the count, which the plain form does
    // not pass on.
    struct CountingTicker : kivUiTimered
    {
        std::function<void(int)> onTick;
        void OnTimerUiCallback(float, int count) override { onTick(count); }
    } ticker;
    ticker.SetApplication(&app);
    // Counts 1 and 2 are ignored. At 3 the ticker stops itself, since a further tick would write
    // another entry and post again. It then posts a command instead of shutting down at once, so
    // that posted commands are proved to arrive on the loop as well; the command ends the run.
    ticker.onTick = [&](int count) {
        if (count < 3)
            return;
        app.journal.push_back("third tick");
        ticker.TimerUiStop();
        app.PostCommand(&stopper, kivCode("stop"), 0, nullptr);
    };
    app.onBegin = [&] {
        stopper.TimerStart(kDeadline, true, true);
        ticker.TimerUiStart(0.0f, false);
    };
    EXPECT_EQ(Run({"vokeri"}), 0);
    EXPECT_EQ(app.journal, (Journal{"begin", "third tick", "command stop", "end"}));
    // With its one ticker stopped, the manager must not keep the tick going.
    EXPECT_FALSE(app.Manager()->IsTickRunning());
}

TEST_F(WindowApplicationRunTest, QuitSignalsEndTheLoop)
{
    for (int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(signal);
        app.journal.clear();
        // Each signal gets a fresh application, so the second round also shows that signal
        // handling can be set up again after an earlier run.
        TestApplication signalled;
        ASSERT_TRUE(signalled.Init());
        LoopStopper deadline(signalled, [] {});
        signalled.onBegin = [&] {
            deadline.TimerStart(kDeadline, true, true);
            // raise returns only after the signal was delivered, so handling must be in place by
            // the begin step: the default action of either signal would end the whole test
            // process.
            raise(signal);
        };
        std::vector<char*> arguments = {const_cast<char*>("vokeri"), nullptr};
        signalled.Run(1, arguments.data());
        EXPECT_EQ(signalled.journal, (Journal{"begin", "end"}));
        // The deadline is still pending after a quick end, so it is stopped while its application
        // is still there.
        deadline.TimerStop();
        signalled.Exit();
    }
}

TEST_F(WindowApplicationRunTest, ClosingTheLastWindowEndsTheLoop)
{
    // The command destroys the one open window and never calls Shutdown, so the loop has to end by
    // itself. A missing "deadline" entry shows that it did.
    LoopStopper stopper(app, [&] { app.Manager()->DestroyWindow(kivCode("main")); });
    app.onBegin = [&] {
        stopper.TimerStart(kDeadline, true, true);
        app.CreateWindowFromText(Text(kMainLayout));
        app.PostCommand(&stopper, kivCode("clos"), 0, nullptr);
    };
    Run({"vokeri"});
    EXPECT_EQ(app.journal, (Journal{"begin", "command clos", "end"}));
}

class WindowApplicationServicesTest : public windowtest::GtkDisplayTest
{
};

TEST_F(WindowApplicationServicesTest, AllFiveServicesStartAndTheMenuComesFromTheResources)
{
    TempFolder folder;
    const std::string root = folder / "Test.frs";
    std::filesystem::create_directories(root + "/menus");
    TempFolder::WriteFile(root + "/kiv.frs", "");
    // The file is called bar.xml, but the menu is asked for by the name 'main' inside it, so the
    // file name plays no part in the lookup.
    TempFolder::WriteFile(root + "/menus/bar.xml",
                          "<kiv><content><name>main</name><menulist><item><text>File</text><menulist>"
                          "<item><text>Quit</text><name>quit</name></item></menulist></item></menulist>"
                          "</content></kiv>");
    kivWindowApplication app;
    ASSERT_TRUE(app.Init());
    EXPECT_NE(dynamic_cast<kivClipboard*>(app.GetClipboard()), nullptr);
    auto* menu = dynamic_cast<kivMenu*>(app.GetMenu());
    ASSERT_NE(menu, nullptr);
    // Loading comes before Create, which takes its menu from these files.
    ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load(root.c_str()));
    EXPECT_TRUE(menu->Create(kivCode("main")));
    // 'quit' sits one level down, inside the File menu, so the search must go into submenus.
    EXPECT_NE(menu->FindItem(kivCode("quit")), nullptr);
    EXPECT_FALSE(menu->Create(kivCode("othr")));
    app.Exit();
}
}
