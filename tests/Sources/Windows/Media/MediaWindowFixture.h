#pragma once
// A secondary window of the client headless: an application that is the engine's
// provider (a RecordingClient) and runs its timers on a hand-driven clock, with the
// window manager of the framework's tests, a stand-in main window 'main' whose panel
// 'pane' notes the commands it gets (and answers 'auhd' with a sound stream the test
// owns, and installs the player in it), and the client's real layouts with a stand-in
// picture for every image. Native controls are plain items here (no display).
#include "Audio/AudioHardware.h"
#include "Windows/WindowFixture.h"
#include "kivUiBitmapImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace mediatest
{
using windowtest::Code;
using wintest::CodeText;

// The main panel as the secondary windows see it.
class PanelStandIn : public kivUbo
{
public:
    struct Command
    {
        std::string code;
        unsigned long value;
    };

    bool OnCommand(unsigned long code, unsigned long value, void* data) override
    {
        commands.push_back({CodeText(code), value});
        if (code == kivCode("flpl") && hardware)
            hardware->SetPlayer(reinterpret_cast<VokeriApplication::PlayerHandler*>(value));
        if (code == kivCode("auhd") && data)
            *static_cast<VokeriApplication::AudioHardware**>(data) = hardware;
        return true;
    }
    // The value of the last command of that code; 0 when none came.
    unsigned long Last(const char* code) const
    {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            if (it->code == code)
                return it->value;
        return 0;
    }

    std::vector<Command> commands;
    VokeriApplication::AudioHardware* hardware = nullptr;
};

// A window of the class without its native window: the tree is made, GTK is not asked.
template <typename Window>
class Headless : public Window
{
public:
    void Create() override { kivUbo::Create(); }
    void AfterCreate() override { kivUbo::AfterCreate(); }
};

class WindowApplication : public windowtest::EngineProviderApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iSet"))
            return new kivUbo;
        if (family == kivCode("Appl") && kind == kivCode("Wind"))
            return new wintest::TestWindowManager(&clock, journal);
        return windowtest::EngineProviderApplication::OnNewObject(family, kind, param);
    }
    Vokeri::IClient* ClientEngine() override { return realEngine ? realEngine : &engine; }

    Vokeri::IClient* realEngine = nullptr; // in place of the recording one when set
    wintest::Journal journal;
};

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.Init());
        windowtest::WriteClientLayouts(folder / "Test.frs");
        ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load((folder / "Test.frs").c_str()));
        mainWindow = new wintest::TestWindow(app.journal);
        mainWindow->Dynamic();
        mainWindow->SetApplication(&app);
        mainWindow->SetSignature(kivCode("main"));
        mainWindow->Create();
        mainWindow->SetPositionAndSize(100, 50, 340, 620);
        panel = new PanelStandIn;
        panel->Dynamic();
        panel->SetSignature(kivCode("pane"));
        mainWindow->ChildsAdd(panel);
    }

    void TearDown() override
    {
        for (kivWindow* window : windows)
            Close(window);
        app.Exit();
        // Engine tasks that windows left end before the fake engine goes.
        engine().stall.Open();
        VokeriApplication::EngineTask::AwaitThreads();
    }

    // The window of the class, built from the client's layout of the code and opened as
    // the window manager would open it.
    template <typename Window>
    Window* Open(const char* code)
    {
        auto* window = new Headless<Window>;
        window->Dynamic();
        window->SetApplication(&app);
        window->SetSignature(Code(code));
        EXPECT_TRUE(window->SetupFromLayout((std::string(code) + ".xml").c_str())) << code;
        Manager()->ChildsAdd(window);
        window->OnOpen();
        windows.push_back(window);
        return window;
    }

    void Close(kivWindow* window)
    {
        auto at = std::find(windows.begin(), windows.end(), window);
        if (at == windows.end())
            return;
        windows.erase(at);
        window->OnClose();
        Manager()->ChildsRemove(window, false);
        window->Exit();
    }

    // The window timers' ticks of that period.
    void Tick(double period, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            app.clock.Advance(period + 1e-6);
    }

    // Ticks of that period until `done` holds, while work on other threads (a player's
    // load) goes on; false when it still does not after two minutes.
    template <typename Condition>
    bool TickUntil(Condition done, double period)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Tick(period);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static std::string Text(kivUbo* window, const char* item)
    {
        kivText text;
        window->GetItemNameText(Code(item), text);
        return text.c_text();
    }
    // Bitmap widgets keep their active state as their enabled flag.
    static bool Active(kivUbo* window, const char* item)
    {
        kivUbo* found = window->GetItemNamed(Code(item));
        if (auto* image = dynamic_cast<kivUiBitmapImage*>(found))
            return image->IsEnabled();
        return found->IsActive();
    }
    static long Value(kivUbo* window, const char* item) { return window->GetItemNameValue(Code(item)); }
    // A hit on the item, with the value it shows first.
    static void Hit(kivUbo* window, const char* item, long value)
    {
        window->SetItemNameValue(Code(item), value);
        window->OnHitName(Code(item));
    }
    static void Hit(kivUbo* window, const char* item) { window->OnHitName(Code(item)); }

    RecordingClient& engine() { return app.engine; }
    kivUbo* Manager() { return dynamic_cast<kivUbo*>(app.GetWindowManager()); }

    TempFolder folder;
    WindowApplication app;
    wintest::TestWindow* mainWindow = nullptr;
    PanelStandIn* panel = nullptr;
    std::vector<kivWindow*> windows;
};
}
