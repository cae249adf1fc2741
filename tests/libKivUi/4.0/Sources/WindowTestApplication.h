#pragma once
// A window application for the window manager's and the application's tests: windows
// of kind 'iWin' are TestWindows that keep a journal, the UI clock and the timers can be
// a hand-driven clock, and the services without a class of their own yet (menu,
// clipboard) are plain application objects.
#include "ManualTimers.h"
#include "UiTestApplication.h"
#include "kivPath.h"
#include "kivUiDocumentReceiver.h"
#include "kivWindowApplication.h"
#include "kivWindowManager.h"

#include <functional>
#include <string>
#include <vector>

namespace wintest
{
using Journal = std::vector<std::string>;

using uitest::CodeText;

// A window as the manager sees one: it joins the manager when created and leaves it
// when destroyed, may be floating ('isFl'), and answers menu commands from a list.
class TestWindow : public kivUbo, public kivUiDocumentReceiver
{
public:
    explicit TestWindow(Journal& journal) : journal(journal) {}

    unsigned long GetName() const override { return kivCode("iWin"); }
    bool HasChilds() override { return true; }
    void Create() override
    {
        if (kivUbo* manager = GetWindowManager())
            manager->ChildsAdd(this);
        kivUbo::Create();
    }
    // A closed test window is done with: it leaves the manager and exits.
    void Destroy() override
    {
        if (destroyed)
            return;
        destroyed = true;
        if (GetParent())
            GetParent()->ChildsRemove(this, false);
        kivUbo::Destroy();
        if (!exiting)
            Exit();
    }
    void Exit() override
    {
        exiting = true;
        kivUbo::Exit();
    }
    void SetAttribute(unsigned long code, long value) override
    {
        if (code == kivCode("isFl"))
            floating = value != 0;
        kivUbo::SetAttribute(code, value);
    }
    using kivUbo::SetAttribute;
    bool GetAttribute(unsigned long code, kivText& out) override
    {
        if (code != kivCode("isFl"))
            return kivUbo::GetAttribute(code, out);
        out.Set(floating ? "1" : "0");
        return true;
    }
    bool OnMenu(unsigned long command) override
    {
        journal.push_back(CodeText(GetSignature()) + " menu " + CodeText(command));
        for (unsigned long handled : handles)
            if (handled == command)
                return true;
        return false;
    }
    void OnOpenDocument(kivPath& path) override
    {
        journal.push_back(CodeText(GetSignature()) + " open " + path.c_text());
    }
    void* GetNativeWindowRef() override { return nativeWindow; }

    std::vector<unsigned long> handles;
    void* nativeWindow = &nativeStandIn; // a GtkWindow in tests with a display

private:
    Journal& journal;
    bool floating = false;
    bool destroyed = false;
    bool exiting = false;
    int nativeStandIn = 0; // its address stands for a native window
};

// Reads the UI clock from the hand-driven timers when the test gives them; AskQuit
// answers allowQuit; the application's activations go into the journal.
class TestWindowManager : public kivWindowManager
{
public:
    TestWindowManager(ManualTimers* clock, Journal& journal) : clock(clock), journal(journal) {}
    void OnAppActivated() override { journal.push_back("application activated"); }
    void OnAppDeactivated() override { journal.push_back("application deactivated"); }
    bool AskQuit() override
    {
        ++askQuitCalls;
        return allowQuit;
    }

    bool allowQuit = true;
    int askQuitCalls = 0;

protected:
    double UiClock() override { return clock ? clock->Now() : kivWindowManager::UiClock(); }

private:
    ManualTimers* clock;
    Journal& journal;
};

class TestApplication : public kivWindowApplication
{
public:
    // With a clock, timers and the UI clock run on it; without, on the GLib loop.
    explicit TestApplication(ManualTimers* clock = nullptr) : clock(clock)
    {
        if (clock)
            SetTimers(clock);
    }

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iWin"))
        {
            made.push_back(CodeText(param));
            return new TestWindow(journal);
        }
        if (family == kivCode("Appl") && kind == kivCode("Wind"))
            return new TestWindowManager(clock, journal);
        if (family == kivCode("Appl") && (kind == kivCode("Menu") || kind == kivCode("Clip")))
            return new kivApplicationObject;
        return kivWindowApplication::OnNewObject(family, kind, param);
    }
    bool OnMenu(unsigned long command) override
    {
        journal.push_back("application menu " + CodeText(command));
        return command == handles;
    }
    using kivWindowApplication::Begin;
    void Begin() override
    {
        journal.push_back("begin");
        if (onBegin)
            onBegin();
    }
    void End() override { journal.push_back("end"); }

    TestWindowManager* Manager() { return dynamic_cast<TestWindowManager*>(GetWindowManager()); }
    TestWindow* Window(unsigned long code) { return dynamic_cast<TestWindow*>(Manager()->FindWindowNamed(code)); }

    Journal journal;
    std::vector<std::string> made; // window codes the factory was asked for
    unsigned long handles = 0;     // the menu command the application handles
    std::function<void()> onBegin;

private:
    ManualTimers* clock;
};
}
