#pragma once
// The client's secondary windows headless: a client application whose engine is a
// RecordingClient that translates as the engine does for phrases it knows by heart (the
// phrase between "]" and "[" stands for itself), whose window manager runs on a
// hand-driven clock, and whose windows of the codes under test are their real classes
// without a native window. Other window codes (the main window, owners) are plain test
// windows. The resources are the client's layouts, with a stand-in picture for every
// image, so that no rendering step is needed.
#include "BitmapTestImages.h"
#include "GtkWindowTest.h"
#include "HeadlessWindow.h"
#include "ClientApplication.h"
#include "ManualTimers.h"
#include "RecordingClient.h"
#include "TempFolder.h"
#include "WindowTestApplication.h"
#include "kivClipboard.h"
#include "kivResources.h"
#include "kivWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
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

class WindowTestApplication : public VokeriApplication::ClientApplication
{
public:
    using Maker = std::function<kivObject*(std::vector<kivUbo*>& closed)>;

    WindowTestApplication()
    {
        SetTimers(&clock);
        AdoptEngine(engine);
    }

    // The code's windows are Headless<Window>.
    template <typename Window>
    void Register(const char* code)
    {
        makers[Code(code)] = [](std::vector<kivUbo*>& closed) { return new Headless<Window>(closed); };
    }

    // The code's windows are their class as it stands, with their native window: the
    // test needs a display.
    template <typename Window>
    void RegisterNative(const char* code)
    {
        makers[Code(code)] = [](std::vector<kivUbo*>&) { return new Window; };
    }

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iWin"))
        {
            auto maker = makers.find(param);
            if (maker != makers.end())
                return maker->second(closed);
            return new wintest::TestWindow(journal);
        }
        // Edit fields are native controls, which need a display: a plain item keeps their text.
        if (family == kivCode("GrUi") && kind == kivCode("iSet"))
            return new kivUbo;
        if (family == kivCode("Appl") && kind == kivCode("Wind"))
            return new wintest::TestWindowManager(&clock, journal);
        if (family == kivCode("Appl") && kind == kivCode("Menu"))
            return new kivApplicationObject;
        if (family == kivCode("Appl") && kind == kivCode("Clip"))
            return new NotingClipboard(copied);
        return VokeriApplication::ClientApplication::OnNewObject(family, kind, param);
    }
    float GetFloatTime() override { return static_cast<float>(clock.Now()); }

    wintest::TestWindowManager* Manager() { return dynamic_cast<wintest::TestWindowManager*>(GetWindowManager()); }

    ManualTimers clock;
    TranslatingClient* engine = new TranslatingClient; // owned by the application
    Journal journal;
    Journal copied; // texts handed to the clipboard
    std::vector<kivUbo*> closed;

private:
    std::map<unsigned long, Maker> makers;
};

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteResources();
        ASSERT_TRUE(app.Init());
        app.Manager()->SetAutoQuitNoWindows(false);
        ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load((folder / "Test.frs").c_str()));
        app.Localizer()->SetClient(app.engine);
    }
    void TearDown() override
    {
        for (kivUbo* window : app.closed)
            window->Exit();
        for (kivWindow* window : loose)
            window->Exit();
        app.Exit();
    }

    // The client's layouts, with a stand-in picture for each image they name.
    void WriteResources()
    {
        const std::filesystem::path root = folder / "Test.frs";
        std::filesystem::create_directories(root / "layouts");
        std::filesystem::create_directories(root / "images");
        TempFolder::WriteFile((root / "kiv.frs").string(), "");
        const std::regex image("<value>([^<]+\\.png)</value>");
        for (const auto& entry : std::filesystem::directory_iterator(kLayouts))
        {
            const std::string layout = ReadFile(entry.path());
            TempFolder::WriteFile((root / "layouts" / entry.path().filename()).string(), layout);
            for (auto it = std::sregex_iterator(layout.begin(), layout.end(), image); it != std::sregex_iterator(); ++it)
                TempFolder::WriteFile((root / "images" / (*it)[1].str()).string(),
                                      bitmaptest::Solid(4, 4, 0x808080FF));
        }
    }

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
