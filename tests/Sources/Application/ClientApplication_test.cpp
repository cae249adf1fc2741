// The application's window factory, its text database hand-over, the localiser and the
// command line.
#include "Shell/ClientPanelFixture.h"
#include "Shell/ClientWindow.h"
#include "Application/ClientWindowFactory.h"
#include "Application/ClientMenu.h"
#include "Application/ClientWindowManager.h"
#include "Application/CommandLine.h"
#include "DesktoplessClientApplication.h"
#include "SystemFolders.h"
#include "Settings.h"
#include "kivUiContainer.h"

namespace paneltest
{
// The client's own factory, with only the services that need no display replaced.
using FactoryApplication = DesktoplessClientApplication;

TEST(ClientWindowFactoryTest, WindowCodesMakeTheirClassesOnlyWhenAWindowIsAskedFor)
{
    FactoryApplication app;
    std::unique_ptr<kivObject> main(app.NewObject(kivCode("GrUi"), kivCode("iWin"), kivCode("main")));
    EXPECT_NE(dynamic_cast<VokeriApplication::ClientWindow*>(main.get()), nullptr);
    // The name code is the same as above and only the type code differs, so the type decides
    // whether the window table is consulted.
    std::unique_ptr<kivObject> item(app.NewObject(kivCode("GrUi"), kivCode("iBbt"), kivCode("main")));
    EXPECT_EQ(dynamic_cast<VokeriApplication::ClientWindow*>(item.get()), nullptr)
        << "a layout item named like a window code stays an item";
    std::unique_ptr<kivObject> plain(app.NewObject(kivCode("GrUi"), kivCode("iWin"), kivCode("zzzz")));
    // Compares the exact type, because a dynamic_cast would also accept a class derived from
    // kivWindow.
    EXPECT_EQ(typeid(*plain), typeid(kivWindow)) << "a code outside the table: the framework's window";
    std::unique_ptr<kivObject> manager(app.NewObject(kivCode("Appl"), kivCode("Wind"), 0));
    EXPECT_NE(dynamic_cast<VokeriApplication::ClientWindowManager*>(manager.get()), nullptr);
    // The qualified call bypasses virtual dispatch, so ClientApplication's own version answers
    // even where the test application overrides it.
    std::unique_ptr<kivObject> menu(app.ClientApplication::OnNewObject(kivCode("Appl"), kivCode("Menu"), 0));
    EXPECT_NE(dynamic_cast<VokeriApplication::ClientMenu*>(menu.get()), nullptr);
    EXPECT_EQ(VokeriApplication::ClientWindowFactory::CodesWithClass().front(), kivCode("main"));
}

// The engine takes its downloaded copy first itself (a test of its own); it always gets
// the shipped database, which fills in the keys a downloaded copy lacks.
TEST(ClientApplicationTest, TheEngineGetsTheShippedTextDatabase)
{
    TempFolder home(true);
    const std::string root = home / "Test.frs";
    std::filesystem::create_directories(root + "/aux");
    // A minimal resource folder: an empty kiv.frs, and the shipped text database as the only real
    // content.
    TempFolder::WriteFile(root + "/kiv.frs", "");
    TempFolder::WriteFile(root + "/aux/VokeriLocalization.xml", "<language>resources</language>");
    FactoryApplication app;
    // The test keeps this pointer to read what was handed over, but does not delete it after the
    // application has adopted it.
    auto* engine = new RecordingClient;
    app.AdoptEngine(engine);
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load(root.c_str()));

    app.LoadLocalizerDatabase();
    EXPECT_EQ(engine->database, "<language>resources</language>");
    const std::string own = SystemFolders::ApplicationSupportFolder() + "/Vokeri/VokeriLocalization.xml";
    // A downloaded copy now exists with different text, so the second load would show it if the
    // application chose that copy over the shipped one.
    std::filesystem::create_directories(SystemFolders::ApplicationSupportFolder() + "/Vokeri");
    TempFolder::WriteFile(own, "<language>own</language>");
    app.LoadLocalizerDatabase();
    EXPECT_EQ(engine->database, "<language>resources</language>");
    EXPECT_STREQ(app.Localizer()->Str("]x["), "]x[") << "the localiser has the engine";
    app.Exit();
}

TEST(ClientApplicationTest, TheResourcesAreFoundWhereTheEnvironmentSays)
{
    TempFolder folder;
    const std::string root = folder / "Elsewhere.frs";
    std::filesystem::create_directories(root);
    TempFolder::WriteFile(root + "/kiv.frs", "");
    FactoryApplication app;
    ASSERT_TRUE(app.Init());
    std::string tried;
    setenv("VOKERI_RESOURCES", root.c_str(), 1);
    EXPECT_TRUE(app.LoadApplicationResources(tried));
    // The variable is read anew on each call. A path that does not exist makes the load fail, even
    // though the same application has just loaded another one successfully.
    setenv("VOKERI_RESOURCES", (folder / "missing.frs").c_str(), 1);
    EXPECT_FALSE(app.LoadApplicationResources(tried));
    EXPECT_EQ(tried, folder / "missing.frs") << "the message names where it looked";
    // The environment belongs to the whole test process, so the variable is removed before other
    // tests run.
    unsetenv("VOKERI_RESOURCES");
    app.Exit();
}

TEST(LocalizerTest, PanelsTranslateTheTextsThatHoldKeys)
{
    RecordingClient engine;
    // Keys are written between "]" and "[", and the engine's table holds them with those brackets.
    engine.translations["]Friends["] = "Amici";
    engine.translations["]*USEREVENT_DND["] = "busy";
    engine.translations["]a["] = "A";
    engine.translations["]b["] = "B";
    VokeriApplication::Localizer localizer;
    localizer.SetClient(&engine);

    // Uncounted items: they belong to the test, not to a tree that frees them.
    kivUiContainer root, child, grandchild;
    root.SetText("]Friends[");
    // Holds no key, so it must keep its text, yet the walk still has to pass through it to reach
    // the grandchild.
    child.SetText("Channel");
    grandchild.SetText("]Friends[");
    ASSERT_TRUE(root.ChildsAdd(&child));
    ASSERT_TRUE(child.ChildsAdd(&grandchild));
    localizer.Panel(&root);
    EXPECT_STREQ(root.GetText(), "Amici");
    EXPECT_STREQ(child.GetText(), "Channel");
    EXPECT_STREQ(grandchild.GetText(), "Amici") << "depth first, every level";

    // AllStr takes the bare name and adds the brackets itself: "*USEREVENT_DND" finds the entry
    // "]*USEREVENT_DND[".
    EXPECT_STREQ(localizer.AllStr("*USEREVENT_DND"), "busy");
    const char* first = localizer.Str("]a[");
    localizer.Str("]b[");
    // The pointer from the first call now reads "B", because the second call overwrote the same
    // storage. A caller must use or copy what Str returns before calling it again.
    EXPECT_STREQ(first, "B") << "one shared result";
    EXPECT_STREQ(localizer.Text("]a[").c_text(), "A");
}

TEST(CommandLineTest, OptionsTakeTheirValuesAndThePasswordLeavesTheArguments)
{
    // These globals outlive a call, so they are cleared first to keep earlier values from passing
    // for results of this test.
    gpAlternatePreferencesPath = gpAlternateUsername = gpAlternatePassword = nullptr;
    // Writable arrays and not string literals, because Process overwrites the password argument in
    // place.
    char program[] = "vokeri", user[] = "-user", name[] = "ann", pass[] = "-pass";
    char* last[] = {program, user, name, pass};
    // "-pass" is the last of the four arguments, so there is nothing after it to take as its
    // value.
    VokeriApplication::CommandLine::Process(4, last);
    EXPECT_STREQ(gpAlternateUsername, "ann");
    EXPECT_EQ(gpAlternatePassword, nullptr) << "an option without a value is passed over";

    char prefs[] = "-prefspath", first[] = "/tmp/a.xml", again[] = "-prefspath", second[] = "/tmp/b.xml";
    char stray[] = "stray", secret[] = "s3cret";
    // "stray" is neither an option nor a value. It must be skipped without disturbing the options
    // that follow it.
    char* repeated[] = {program, prefs, first, stray, again, second, pass, secret};
    VokeriApplication::CommandLine::Process(8, repeated);
    EXPECT_STREQ(gpAlternatePreferencesPath, "/tmp/b.xml") << "the second value wins";
    // Still readable although the argument is blanked, so the stored password cannot be a pointer
    // into the argument list.
    EXPECT_STREQ(gpAlternatePassword, "s3cret");
    // Six characters become six x's, so the text is overwritten within its own length and the
    // terminator stays in place.
    EXPECT_STREQ(secret, "xxxxxx") << "the password no longer shows in the process list";
    // Cleared again so that the values of this test do not reach whatever runs next in the
    // process.
    gpAlternatePreferencesPath = gpAlternateUsername = gpAlternatePassword = nullptr;
}
}
