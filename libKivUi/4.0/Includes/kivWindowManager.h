#pragma once
#include "EventLoop.h"
#include "kivUbo.h"
#include "kivUiAppActivation.h"
#include "kivUiEventLoopControl.h"
#include "kivUiTimersList.h"
#include "kivUiTimersRegistry.h"

#include <vector>

// The application service that owns the windows ('Appl','Wind'): its children are the
// windows, each named by its window code. It runs the event loop (GLib's main loop on
// the default context, the one GTK and the application's timers use), decides when the
// program quits, routes menu commands to the front window and on to the application,
// hands out cascading positions, finds, creates and destroys windows by code, and
// drives the one shared UI tick of every kivUiTimered. A window is any kivUbo child; one
// whose attribute 'isFl' reads non-zero is floating. Event-loop thread only.
class kivWindowManager : public kivUbo, public kivUiTimersRegistry, public kivUiEventLoopControl
{
public:
    static constexpr double kUiTick = 0.04; // seconds between two UI ticks

    // The display area, when a display is open; the constructed bounds otherwise.
    bool Init() override;
    void Exit() override;
    // Runs Begin, the event loop until Shutdown, End; nothing once Shutdown has run.
    virtual void Run();
    virtual void Begin();
    virtual void End();
    // Ends the loop (or keeps it from starting) for good.
    void Shutdown() override;
    // True here; an application may ask the user or veto.
    virtual bool AskQuit();
    // Whether removing the last window ends the program (on at construction).
    virtual bool AskQuitNoWindows();
    virtual void SetAutoQuitNoWindows(bool on);
    // Hooks, empty here: the application came to the front, or left it (one of its
    // windows got the focus while none had it, or none has had it for a moment).
    virtual void OnAppActivated();
    virtual void OnAppDeactivated();

    // Moves rect to the next cascade position, keeping its size.
    virtual void GetNewPosition(kivRect& rect);
    virtual void HideFloatingWindows();
    virtual void ShowFloatingWindows();

    // The window most recently brought to the front (created, focused or activated);
    // with nonFloating, the first such that is not floating. Null when there is none.
    virtual kivUbo* GetFrontWindow(bool nonFloating);
    virtual kivUbo* FindWindowNamed(unsigned long code);
    virtual kivUbo* FindWindowByRef(void* nativeWindow);
    // The window made from the layout whose name is the code; null when none exists.
    virtual kivUbo* Create(unsigned long code);
    using kivUbo::Create;
    // An open window of that code comes to the front instead of a second one; else one
    // is made by code, or from the named layout when one is given.
    virtual kivUbo* SetFocusOrCreate(unsigned long code, const char* layout = nullptr);
    virtual void DestroyWindow(unsigned long code);
    // A window tells the manager that its native window became the active one, or
    // stopped being it.
    virtual void OnWindowActivated(kivUbo* window);
    virtual void OnWindowDeactivated(kivUbo* window);
    bool IsAppInFront() const { return activation.IsInFront(); }
    // A closed window whose exit waits for the loop, until it exits or goes: the
    // manager's Exit exits those still waiting. The window calls ForgetExit when it no
    // longer waits.
    void AwaitExit(kivUbo* window);
    void ForgetExit(kivUbo* window);

    // Id 0 is the arrow; the manager knows no other cursor.
    virtual void SetCursor(long id);
    // The arrow, then the cursor id unless it is -1.
    virtual void ShowCursor(long id);
    virtual void HideCursor();

    // The UI-timer registry: the tick runs exactly while someone is registered.
    bool TimersUiStart(kivUiTimered* object, float seconds, bool restart) override;
    void TimersUiStop(kivUiTimered* object) override;
    void TimersUiRestart(kivUiTimered* object) override;
    virtual void TimersUiCheck();
    void TimerCallback() override;
    bool IsTickRunning() const { return tickRunning; }
    size_t UiTimersCount() const { return uiTimers.Count(); }

    // 'quit' ends the program when AskQuit agrees, and is handled either way. Any other
    // command, in order: the front non-floating window, the front window when it is
    // another, the application, the standard commands. False when none handled it.
    bool OnMenu(unsigned long command) override;

    bool HasChilds() override;
    // A window added comes to the front.
    bool ChildsAdd(kivUbo* child) override;
    // Removing the last window ends the program when auto-quit is on and AskQuit agrees.
    void ChildsRemove(kivUbo* child, bool destroy) override;
    // The window comes to the front and its native window is raised; null does nothing.
    void SetFocus(kivUbo* window) override;
    using kivUbo::SetFocus;
    void ReleaseFocus() override;
    kivUbo* GetFocus() override;

    const kivPoint& GetCascadePosition() const { return cascade; }
    bool IsRunning() const { return running; }

protected:
    // Seconds on a steady clock, for the UI timers' elapsed times. A double: seconds
    // since start-up in a float lose the tick's precision after a few days.
    virtual double UiClock();

private:
    void BringToFront(kivUbo* window);
    static bool IsFloating(kivUbo* window);
    void SetFloatingVisible(bool visible);

    kivPoint cascade{64, 64}; // where the next cascading window goes
    bool autoQuit = true;
    bool running = true;
    bool tickRunning = false;
    bool floatingHidden = false;
    kivUiTimersList uiTimers;
    kivUiAppActivation activation{*this};
    std::vector<kivUbo*> frontOrder;   // the children, front first; not owned
    std::vector<kivUbo*> pendingExits; // closed windows awaiting their exit; not owned
    EventLoop loop;
};
