#pragma once
// The client's secondary windows headless: a client application whose engine is a
// RecordingClient that translates as the engine does for phrases it knows by heart (the
// phrase between "]" and "[" stands for itself), whose window manager runs on a
// hand-driven clock, and whose windows of the codes under test are their real classes
// without a native window. Other window codes (the main window, owners) are plain test
// windows. The resources are the client's layouts, with a stand-in picture for every
// image, so that no rendering step is needed. The client's other headless fixtures (the
// panel's, the widgets', the media and account windows') build on its test applications
// and layouts.
#include "BitmapTestImages.h"
#include "GtkWindowTest.h"
#include "HeadlessWindow.h"
#include "Application/ClientEngineProvider.h"
#include "DesktoplessClientApplication.h"
#include "Windows/EngineTask.h"
#include "ManualTimers.h"
#include "RecordingClient.h"
#include "TempFolder.h"
#include "WindowTestApplication.h"
#include "kivClipboard.h"
#include "kivResources.h"
#include "kivWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace windowtest
{
using Journal = std::vector<std::string>;
using uitest::CodeText;

const std::filesystem::path kResources = VOKERI_RESOURCES_SOURCE;
const std::filesystem::path kLayouts = kResources / "Vokeri.frs" / "layouts";

inline unsigned long Code(const char* text)
{
    return kivText(text).ToSignature();
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    return TempFolder::ReadFile(file.string());
}

class TranslatingClient : public RecordingClient
{
public:
    void Localize(std::string& text, std::string& out) override
    {
        out.clear();
        for (char c : text)
            if (c != ']' && c != '[')
                out += c;
    }
};

// An item that notes the commands it gets, the address of 'brow' as its text:
// "brow https://..." or "<code> <value>".
class CommandNotes : public kivUbo
{
public:
    explicit CommandNotes(Journal& journal) : journal(journal) {}
    bool OnCommand(unsigned long code, unsigned long value, void* data) override
    {
        if (code == kivCode("brow"))
            journal.push_back(std::string("brow ") + reinterpret_cast<const char*>(value));
        else
            journal.push_back(CodeText(code) + " " + std::to_string(value));
        return kivUbo::OnCommand(code, value, data);
    }

private:
    Journal& journal;
};

// An edit field without a display: a plain item that keeps its text and whether it is on.
class FieldStandIn : public kivUbo
{
public:
    void SetActive(bool on) override { active = on; }
    bool IsActive() override { return active; }

private:
    bool active = true;
};

// A window that notes the commands posted to it.
class OwnerWindow : public kivWindow
{
public:
    explicit OwnerWindow(Journal& journal) : journal(journal) {}
    bool OnCommand(unsigned long code, unsigned long value, void* data) override
    {
        journal.push_back(CodeText(code) + " " + std::to_string(value));
        return kivWindow::OnCommand(code, value, data);
    }

private:
    Journal& journal;
};

// The application's clipboard without a display: it notes the texts handed to it.
class NotingClipboard : public kivClipboard
{
public:
    explicit NotingClipboard(Journal& copied) : copied(copied) {}
    bool Init() override { return kivApplicationObject::Init(); }
    bool CopyText(kivText& text) override
    {
        copied.emplace_back(text.c_text());
        return kivClipboard::CopyText(text);
    }

private:
    Journal& copied;
};

// An application whose timers and float time run on a hand-driven clock.
template <typename Application>
class OnManualClock : public Application
{
public:
    OnManualClock() { this->SetTimers(&clock); }
    float GetFloatTime() override { return static_cast<float>(clock.Now()); }

    ManualTimers clock;
};

// Waits (in real time) for the task's thread to end its work, then lets the task's next
// tick on the clock hand the result over.
inline void AwaitTask(ManualTimers& clock, const VokeriApplication::EngineTask& task)
{
    for (int i = 0; i < 5000 && task.Pending() && !task.Arrived(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(!task.Pending() || task.Arrived()) << "the engine's answer never came";
    clock.Advance(VokeriApplication::EngineTask::kPollSeconds);
}

// The client's application as its headless tests run it: on a hand-driven clock, with
// the framework tests' window manager (noting into `journal`) and no desktop services.
class ClockedClientApplication : public OnManualClock<DesktoplessClientApplication>
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("Appl") && kind == kivCode("Wind"))
            return new wintest::TestWindowManager(&clock, journal);
        return DesktoplessClientApplication::OnNewObject(family, kind, param);
    }

    wintest::TestWindowManager* Manager() { return dynamic_cast<wintest::TestWindowManager*>(GetWindowManager()); }

    // Starts with the resources of that folder, the localiser asking the engine; false
    // when either failed. The application stays when its last window closes.
    bool StartWith(const std::string& resources)
    {
        if (!Init())
            return false;
        Manager()->SetAutoQuitNoWindows(false);
        if (!dynamic_cast<kivResources*>(GetResources())->Load(resources.c_str()))
            return false;
        Localizer()->SetClient(ClientEngine());
        return true;
    }
    // Windows of the code are made by the maker, in place of what the application makes.
    void MakeWindowsWith(const char* code, std::function<kivObject*()> maker)
    {
        windowMakers[Code(code)] = std::move(maker);
    }
    // The window the code's maker makes; null when the code has none.
    kivObject* MadeWindow(unsigned long code)
    {
        const auto maker = windowMakers.find(code);
        return maker == windowMakers.end() ? nullptr : maker->second();
    }
    // Ends the headless windows that closed (as the event loop would).
    void ExitClosed()
    {
        for (kivUbo* window : closed)
            window->Exit();
        closed.clear();
    }

    Journal journal;
    std::vector<kivUbo*> closed; // headless windows closed, for ExitClosed

private:
    std::map<unsigned long, std::function<kivObject*()>> windowMakers;
};

// A bare window application, on a hand-driven clock, that provides the client's engine:
// a RecordingClient. Of the application's services only the resources and the
// keyboard are real ones.
class EngineProviderApplication : public OnManualClock<kivWindowApplication>,
                                  public VokeriApplication::ClientEngineProvider
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        const bool realService = kind == kivCode("Rsrc") || kind == kivCode("Keyb");
        if (family == kivCode("Appl") && !realService)
            return new kivApplicationObject;
        return kivWindowApplication::OnNewObject(family, kind, param);
    }
    Vokeri::IClient* ClientEngine() override { return &engine; }

    RecordingClient engine;
};

// The client's layouts under root/layouts, with a stand-in picture under root/images for
// each image they name, so that no rendering step is needed.
inline void WriteClientLayouts(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "layouts");
    std::filesystem::create_directories(root / "images");
    TempFolder::WriteFile((root / "kiv.frs").string(), "");
    const std::regex image("<value>([^<]+\\.png)</value>");
    for (const auto& entry : std::filesystem::directory_iterator(kLayouts))
    {
        const std::string layout = ReadFile(entry.path());
        TempFolder::WriteFile((root / "layouts" / entry.path().filename()).string(), layout);
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), image); it != std::sregex_iterator(); ++it)
            TempFolder::WriteFile((root / "images" / (*it)[1].str()).string(), bitmaptest::Solid(4, 4, 0x808080FF));
    }
}

class WindowTestApplication : public ClockedClientApplication
{
public:
    WindowTestApplication() { AdoptEngine(engine); }

    // The code's windows are Headless<Window>.
    template <typename Window>
    void Register(const char* code)
    {
        MakeWindowsWith(code, [this] { return new Headless<Window>(closed); });
    }

    // The code's windows are their class as it stands, with their native window: the
    // test needs a display.
    template <typename Window>
    void RegisterNative(const char* code)
    {
        MakeWindowsWith(code, [] { return new Window; });
    }

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iWin"))
        {
            kivObject* made = MadeWindow(param);
            return made ? made : new wintest::TestWindow(journal);
        }
        // Edit fields are native controls, which need a display: a stand-in keeps their text.
        if (family == kivCode("GrUi") && kind == kivCode("iSet") && !nativeEditFields)
            return new FieldStandIn;
        if (family == kivCode("Appl") && kind == kivCode("Clip"))
            return new NotingClipboard(copied);
        return ClockedClientApplication::OnNewObject(family, kind, param);
    }

    TranslatingClient* engine = new TranslatingClient; // owned by the application
    Journal copied;                                    // texts handed to the clipboard
    bool nativeEditFields = false;                     // real GTK fields, for a test with a display
};

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteResources();
        ASSERT_TRUE(app.StartWith(folder / "Test.frs"));
    }
    void TearDown() override
    {
        // With GTK up for the program, native windows closed for good exit from the loop:
        // before the application goes, not inside a later test's loop.
        while (g_main_context_iteration(nullptr, FALSE))
        {
        }
        app.ExitClosed();
        for (kivWindow* window : loose)
            window->Exit();
        app.Exit();
        // Engine tasks that windows left end before the fake engine goes.
        engine().stall.Open();
        VokeriApplication::EngineTask::AwaitThreads();
    }

    // The client's layouts, with a stand-in picture for each image they name.
    void WriteResources() { WriteClientLayouts(folder / "Test.frs"); }

    // Opens the window of the code as the client does, as its class.
    template <typename Window>
    Headless<Window>* Open(const char* code)
    {
        auto* window = dynamic_cast<Headless<Window>*>(app.Manager()->SetFocusOrCreate(Code(code)));
        EXPECT_NE(window, nullptr) << code;
        return window;
    }

    // The main window with its pane, which notes its commands in `paneCommands`.
    void OpenMainWindow()
    {
        kivUbo* main = app.CreateWindowNamed(kivCode("main"));
        ASSERT_NE(main, nullptr);
        auto* pane = new CommandNotes(paneCommands);
        pane->Dynamic();
        pane->SetSignature(kivCode("pane"));
        main->ChildsAdd(pane);
    }

    // A window of the application that is no native one and notes its commands.
    OwnerWindow* NewOwner()
    {
        auto* owner = new OwnerWindow(ownerCommands);
        owner->Dynamic();
        owner->SetApplication(&app);
        loose.push_back(owner);
        return owner;
    }

    static std::string Text(kivUbo* item)
    {
        kivText text;
        item->GetText(text);
        return text.c_text();
    }

    // The text of the open message box ('usdl'), "(no dialog)" without one.
    std::string DialogText()
    {
        kivUbo* dialog = app.Manager()->FindWindowNamed(kivCode("usdl"));
        return dialog ? Text(dialog->GetItemNamed(kivCode("info"))) : "(no dialog)";
    }

    RecordingClient& engine() { return *app.engine; }

    void AwaitTask(const VokeriApplication::EngineTask& task) { windowtest::AwaitTask(app.clock, task); }

    TempFolder folder;
    WindowTestApplication app;
    Journal paneCommands;
    Journal ownerCommands;
    std::vector<kivWindow*> loose; // windows the test made by hand
};

// For windows whose layouts hold native controls (edit fields, system popups): the same
// headless windows, with GTK running on a virtual display so that the controls exist.
using NativeControlsWindowFixture = GtkDisplayTestOn<WindowFixture>;
}
