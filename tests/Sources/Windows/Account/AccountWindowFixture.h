#pragma once
// The client's secondary windows on a virtual display: a client application whose engine
// is a RecordingClient (or another engine a fixture gives), whose timers run on a hand-driven clock and whose resources are
// the client's own as built. Windows are made as the window manager makes them, from
// their layouts, as real native windows; the classes under test come from Make (a
// window that notes its Hide and Destroy in the engine's journal, between the engine's
// calls). The main window is a plain window whose pane notes the commands it receives
// ("pane prrl").
#include "Windows/WindowFixture.h"
#include "kivWindowManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace accounttest
{
using windowtest::Code;
using windowtest::Journal;

// The window under test, its closing noted.
template <typename Window>
class Noted : public Window
{
public:
    explicit Noted(Journal& journal) : journal(journal) {}
    void SetVisible(bool visible, bool notify) override
    {
        if (!visible && notify && !destroyed)
            journal.push_back("Hide");
        Window::SetVisible(visible, notify);
    }
    void Destroy() override
    {
        journal.push_back("Destroy");
        destroyed = true; // the native window's going hides it too
        Window::Destroy();
    }

private:
    Journal& journal;
    bool destroyed = false;
};

// The main window's pane: notes the commands it receives.
class PaneRecorder : public kivUbo
{
public:
    explicit PaneRecorder(Journal& journal) : journal(journal) {}
    bool OnCommand(unsigned long code, unsigned long value, void* data) override
    {
        journal.push_back("pane " + uitest::CodeText(code));
        return kivUbo::OnCommand(code, value, data);
    }

private:
    Journal& journal;
};

class WindowTestClientApplication : public windowtest::ClockedClientApplication
{
public:
    // Takes over the engine; the notes of the windows and of the pane go to the journal.
    WindowTestClientApplication(Vokeri::IClient* engine, Journal& notes) : notes(notes) { AdoptEngine(engine); }
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iWin"))
        {
            if (kivObject* made = MadeWindow(param))
                return made;
            if (param == kivCode("main"))
                return new kivWindow;
        }
        if (family == kivCode("GrUi") && kind == kivCode("tpan"))
            return new PaneRecorder(notes);
        return windowtest::ClockedClientApplication::OnNewObject(family, kind, param);
    }

    // The window class made for the code.
    template <typename Window>
    void Make(const char* code)
    {
        MakeWindowsWith(code, [this] { return new Noted<Window>(notes); });
    }

    Journal& notes;
};

class AccountWindowFixture : public windowtest::GtkDisplayTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GtkDisplayTest::SetUp());
        Vokeri::IClient* engine = NewEngine();
        app = std::make_unique<WindowTestClientApplication>(engine, NotesJournal());
        ASSERT_TRUE(app->StartWith(VOKERI_RESOURCES_BUILT));
        mainWindow = dynamic_cast<kivWindow*>(app->CreateWindowFromText(kivText(
            "<kiv><content><name>main</name><size>300,200</size><itemslist><item><name>pane</name><kind>tpan</kind>"
            "<position>0,0</position><size>10,10</size></item></itemslist></content></kiv>")));
        ASSERT_NE(mainWindow, nullptr);
    }
    void TearDown() override
    {
        // A window closed by the test leaves the manager at once and exits from the
        // loop later: that exit runs now, while the journal it writes into still lives,
        // not in a later test's loop.
        while (g_main_context_pending(nullptr))
            g_main_context_iteration(nullptr, FALSE);
        // Engine tasks that windows left end before the fake engine goes.
        if (recording)
            recording->stall.Open();
        VokeriApplication::EngineTask::AwaitThreads();
        if (app)
            app->Exit();
        app.reset();
    }

    // The engine the application gets, and where the notes go: a RecordingClient and
    // its journal here.
    virtual Vokeri::IClient* NewEngine()
    {
        recording = new RecordingClient;
        return recording;
    }
    virtual Journal& NotesJournal() { return recording->calls; }

    // The window of the code, opened by the window manager; the engine's journal starts
    // afresh.
    template <typename Window>
    Window* Open(const char* code)
    {
        auto* opened = dynamic_cast<Window*>(app->Manager()->SetFocusOrCreate(Code(code)));
        EXPECT_NE(opened, nullptr) << code;
        window = opened;
        NotesJournal().clear();
        return opened;
    }
    bool IsOpen(const char* code) { return app->Manager()->FindWindowNamed(Code(code)) != nullptr; }

    std::string Text(const char* item)
    {
        kivText text;
        window->GetItemNameText(Code(item), text);
        return text.c_text();
    }
    void Type(const char* item, const char* text) { window->SetItemNameText(Code(item), text); }
    // The field's character filter at work on what the user typed.
    std::string Filtered(const char* item, const char* typed)
    {
        Type(item, typed);
        window->GetItemNamed(Code(item))->OnCommand(kivCode("aplF"), 0, nullptr);
        return Text(item);
    }
    long Value(const char* item) { return window->GetItemNameValue(Code(item)); }
    void SetValue(const char* item, long value) { window->SetItemNameValue(Code(item), value); }
    bool Active(const char* item) { return window->GetItemNamed(Code(item))->IsActive(); }
    // A click: the item shows the value, then the window hears of it.
    void Hit(const char* item, long value)
    {
        SetValue(item, value);
        window->OnHitName(Code(item));
    }
    void Hit(const char* item) { window->OnHitName(Code(item)); }
    // The items, each "name+" when active, "name-" when not.
    std::string States(std::initializer_list<const char*> items)
    {
        std::string states;
        for (const char* item : items)
            states += std::string(states.empty() ? "" : " ") + item + (Active(item) ? "+" : "-");
        return states;
    }

    static unsigned long Code(const char* name) { return windowtest::Code(name); }
    RecordingClient& engine() { return *recording; }

    RecordingClient* recording = nullptr; // owned by the application
    std::unique_ptr<WindowTestClientApplication> app;
    kivWindow* mainWindow = nullptr;
    kivUbo* window = nullptr;
};
}
