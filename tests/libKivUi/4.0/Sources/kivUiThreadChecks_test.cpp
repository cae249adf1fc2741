// The tree's entry points (redraws, showing and hiding, commands, the window manager's
// window and menu calls) stop the program in debug and sanitizer builds when another
// thread than the UI thread calls them, and do their work on the UI thread.
#include "WindowTestApplication.h"

#include "EventLoop.h"
#include "TempFolder.h"
#include "kivResources.h"
#include "kivUiBitmapViewContainer.h"
#include "kivUiEventsBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace wintest;

namespace
{
// The application of this thread, the UI thread, with the window 'main' open; it
// holds the button 'talk'.
class UiThreadChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string root = folder / "Test.frs";
        std::filesystem::create_directories(root + "/layouts");
        TempFolder::WriteFile(root + "/kiv.frs", "");
        TempFolder::WriteFile(root + "/layouts/main.xml",
                              "<kiv><content><name>main</name><size>300,200</size><itemslist><item><kind>butn</kind>"
                              "<name>talk</name></item></itemslist></content></kiv>");
        ASSERT_TRUE(app.Init());
        ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load(root.c_str()));
        manager = app.Manager();
        ASSERT_NE(manager, nullptr);
        window = manager->SetFocusOrCreate(kivCode("main"));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        container.Exit();
        events.Exit();
        app.Exit();
    }

    struct EntryPoint
    {
        const char* function; // as the message names it
        std::function<void()> call;
    };
    std::vector<EntryPoint> EntryPoints()
    {
        const kivRect area(0, 0, 10, 10);
        return {
            {"kivUbo::Invalidate", [this] { window->Invalidate(); }},
            {"kivUbo::Invalidate", [this, area] { window->kivUbo::Invalidate(area); }},
            {"kivUiBitmapViewContainer::Invalidate", [this, area] { container.Invalidate(area); }},
            {"kivUiEventsBase::Invalidate", [this, area] { events.Invalidate(area); }},
            {"kivUbo::SetVisible", [this] { window->GetItemNamed(kivCode("talk"))->Hide(); }},
            {"kivUbo::SetVisible", [this] { window->GetItemNamed(kivCode("talk"))->Show(); }},
            {"kivUbo::SendItemCommand",
             [this] { window->SendItemCommand(kivCode("talk"), kivCode("none"), 0, nullptr); }},
            {"kivUbo::SendChildsCommand", [this] { window->SendChildsCommand(kivCode("none"), 0, nullptr); }},
            {"kivUbo::PostItemCommand",
             [this] { window->PostItemCommand(kivCode("talk"), kivCode("none"), 0, nullptr); }},
            {"kivUbo::OnMenu", [this] { window->GetItemNamed(kivCode("talk"))->OnMenu(kivCode("none")); }},
            {"kivWindowManager::OnMenu", [this] { manager->OnMenu(kivCode("none")); }},
            {"kivWindowManager::SetFocusOrCreate", [this] { manager->SetFocusOrCreate(kivCode("main")); }},
            {"kivWindowManager::DestroyWindow", [this] { manager->DestroyWindow(kivCode("none")); }},
        };
    }

    TempFolder folder;
    ManualTimers clock;
    TestApplication app{&clock};
    TestWindowManager* manager = nullptr;
    kivUbo* window = nullptr;
    kivUiBitmapViewContainer container;
    kivUiEventsBase events;
};
using UiThreadChecksDeathTest = UiThreadChecks;
}

TEST_F(UiThreadChecksDeathTest, EntryPointsCalledFromAnotherThreadStopNamingThemselves)
{
#ifndef VOKERI_THREAD_CHECKS
    GTEST_SKIP() << "this build leaves the UI-thread checks out";
#endif
    // The child re-runs the test from the start instead of forking this threaded one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const EntryPoint& entry : EntryPoints())
        EXPECT_DEATH(std::thread(entry.call).join(), std::string(entry.function) + ".* called off the UI thread")
            << entry.function;
}

TEST_F(UiThreadChecks, EntryPointsRunOnTheUiThread)
{
    for (const EntryPoint& entry : EntryPoints())
        entry.call();
    EXPECT_TRUE(window->GetItemNamed(kivCode("talk"))->IsVisible()); // hidden, then shown again
    EXPECT_EQ(manager->FindWindowNamed(kivCode("main")), window);
}
