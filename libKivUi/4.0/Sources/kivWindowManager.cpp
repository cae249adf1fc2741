/*
 * Keeps the application's windows in front-to-back order and ties to that order the menu commands,
 * the focus, the floating windows and the end of the main loop. Windows enter through ChildsAdd
 * and leave through ChildsRemove, which keep frontOrder in step with the children; activation and
 * SetFocus move a window to its head. Run works only while the running flag is set, and Shutdown,
 * reached from 'quit' or from the removal of the last window, clears it. Interface timers share
 * one tick, which runs only while somebody subscribes.
 */
#include "kivWindowManager.h"

#include "kivApplication.h"
#include "kivMenu.h"
#include "kivResources.h"
#include "kivUiDisplay.h"
#include "kivWindow.h"

#include <algorithm>

namespace
{
constexpr unsigned long kFloating = kivCode("isFl");
constexpr unsigned long kLayoutType = kivCode("laya");
constexpr int32_t kCascadeStart = 64; // x and y of the first position
constexpr int32_t kCascadeStepX = 32;
constexpr int32_t kCascadeStepY = 16;
constexpr int32_t kCascadeRight = 640; // past this x the cascade starts again
}

bool kivWindowManager::Init()
{
    kivRect area;
    // Without a work area the bounds stay as they were, and Init still goes on.
    if (kivUiDisplay::WorkArea(area))
        SetBounds(area);
    activation.SetApplication(GetApplication());
    return kivUbo::Init();
}

void kivWindowManager::Exit()
{
    // Their deferred exits would otherwise fire in a later loop, into a freed application.
    while (!pendingExits.empty())
    {
        // The entry comes off the list before Exit is called, so a call back into ForgetExit or
        // AwaitExit cannot upset the loop, which reads the list afresh on each round.
        kivUbo* window = pendingExits.back();
        pendingExits.pop_back();
        window->Exit();
    }
    activation.Exit();
    kivUbo::Exit();
}

void kivWindowManager::AwaitExit(kivUbo* window)
{
    // A second entry for the same window would make Exit call its Exit twice.
    if (std::find(pendingExits.begin(), pendingExits.end(), window) == pendingExits.end())
        pendingExits.push_back(window);
}

void kivWindowManager::ForgetExit(kivUbo* window)
{
    // The list holds plain pointers, so a waiting window must be taken off it before it is freed.
    // One that is not waiting is ignored.
    pendingExits.erase(std::remove(pendingExits.begin(), pendingExits.end(), window), pendingExits.end());
}

void kivWindowManager::Run()
{
    // A Shutdown that came before Run leaves nothing to do: neither Begin nor End is called. Once
    // Begin has run, End follows even if the loop did not start.
    if (!running)
        return;
    Begin();
    // Shutdown may come from Begin: the loop then does not start.
    if (running)
        loop.Run();
    End();
}

void kivWindowManager::Begin()
{
}

void kivWindowManager::End()
{
}

// Modal windows' loops run inside the main loop: they end first, or the program would
// stay in them.
void kivWindowManager::Shutdown()
{
    for (kivUbo* child : Children())
        if (auto* window = dynamic_cast<kivWindow*>(child))
            window->EndModalLoop();
    loop.Quit();
    running = false;
}

bool kivWindowManager::AskQuit()
{
    return true;
}

bool kivWindowManager::AskQuitNoWindows()
{
    return autoQuit;
}

void kivWindowManager::SetAutoQuitNoWindows(bool on)
{
    autoQuit = on;
}

void kivWindowManager::OnAppActivated()
{
}

void kivWindowManager::OnAppDeactivated()
{
}

void kivWindowManager::GetNewPosition(kivRect& rect)
{
    // The caller gets the current position, and the step prepares the next one. From (64, 64)
    // follow (96, 80), (128, 96) and so on up to (640, 352); the next x, 672, is past 640, so the
    // cascade returns to (64, 64).
    rect.setPosition(cascade);
    cascade.add(kCascadeStepX, kCascadeStepY);
    if (cascade.h > kCascadeRight)
        cascade.set(kCascadeStart, kCascadeStart);
}

void kivWindowManager::HideFloatingWindows()
{
    // Hiding and showing do not nest: a repeated call does nothing, and one show undoes several
    // hides.
    if (!floatingHidden)
        SetFloatingVisible(false);
}

void kivWindowManager::ShowFloatingWindows()
{
    if (floatingHidden)
        SetFloatingVisible(true);
}

// Only windows that are meant to be seen come back.
void kivWindowManager::SetFloatingVisible(bool visible)
{
    floatingHidden = !visible;
    // IsVisible has to keep its answer while only the native window is hidden, or the showing pass
    // would find nothing to bring back.
    for (kivUbo* window : frontOrder)
        if (IsFloating(window) && window->IsVisible())
            kivUiDisplay::SetVisible(window->GetNativeWindowRef(), visible);
}

kivUbo* kivWindowManager::GetFrontWindow(bool nonFloating)
{
    for (kivUbo* window : frontOrder)
        if (!nonFloating || !IsFloating(window))
            return window;
    return nullptr;
}

kivUbo* kivWindowManager::FindWindowNamed(unsigned long code)
{
    return FindItemNamed(code);
}

kivUbo* kivWindowManager::FindWindowByRef(void* nativeWindow)
{
    // A null reference would otherwise match a child that has no native window.
    if (!nativeWindow)
        return nullptr;
    for (kivUbo* window : Children())
        if (window && window->GetNativeWindowRef() == nativeWindow)
            return window;
    return nullptr;
}

kivUbo* kivWindowManager::Create(unsigned long code)
{
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    kivApplication* app = GetApplication();
    kivText name;
    if (!resources || !app || !resources->SearchElementBySignature(kLayoutType, code, name))
        return nullptr;
    return dynamic_cast<kivUbo*>(app->CreateWindowFromLayout(name.c_text()));
}

kivUbo* kivWindowManager::SetFocusOrCreate(unsigned long code, const char* layout)
{
    VOKERI_UI_THREAD_ONLY();
    // An open window is brought forward and the layout ignored. Otherwise a given layout is used
    // as it is, and for a null one Create looks the name up by the code.
    if (kivUbo* open = FindWindowNamed(code))
    {
        SetFocus(open);
        return open;
    }
    if (!layout)
        return Create(code);
    kivApplication* app = GetApplication();
    return app ? dynamic_cast<kivUbo*>(app->CreateWindowFromLayout(layout)) : nullptr;
}

void kivWindowManager::DestroyWindow(unsigned long code)
{
    VOKERI_UI_THREAD_ONLY();
    if (kivUbo* window = FindWindowNamed(code))
        window->Destroy();
}

void kivWindowManager::OnWindowActivated(kivUbo* window)
{
    // A late activation of a window that has already left would put it back into frontOrder, where
    // ChildsRemove, which ignores strangers, would not take it out again.
    if (!HasItemRef(window))
        return;
    BringToFront(window);
    activation.WindowActivated(window);
}

void kivWindowManager::OnWindowDeactivated(kivUbo* window)
{
    activation.WindowDeactivated(window);
}

void kivWindowManager::SetCursor(long id)
{
    if (id == 0)
        kivUiDisplay::ShowArrowCursor();
}

void kivWindowManager::ShowCursor(long id)
{
    // The arrow comes first whatever the id; -1 asks for nothing more, and of the other ids only 0
    // does anything in SetCursor.
    kivUiDisplay::ShowArrowCursor();
    if (id != -1)
        SetCursor(id);
}

void kivWindowManager::HideCursor()
{
    kivUiDisplay::HideCursor();
}

// The seconds argument is not used: every subscriber is called on every tick.
bool kivWindowManager::TimersUiStart(kivUiTimered* object, float, bool restart)
{
    uiTimers.Start(object, UiClock(), restart);
    // The first subscriber starts the tick and later ones share it. The flag takes TimerStart's
    // result, so after a failed start the next call tries again.
    if (!uiTimers.IsEmpty() && !tickRunning)
        tickRunning = TimerStart(kUiTick, false, true);
    return true;
}

void kivWindowManager::TimersUiStop(kivUiTimered* object)
{
    uiTimers.Stop(object);
    // The tick stops with the last subscriber; clearing the flag lets the next TimersUiStart set
    // it going again.
    if (uiTimers.IsEmpty() && tickRunning)
    {
        TimerStop();
        tickRunning = false;
    }
}

void kivWindowManager::TimersUiRestart(kivUiTimered* object)
{
    uiTimers.Restart(object, UiClock());
}

void kivWindowManager::TimersUiCheck()
{
    if (tickRunning)
        uiTimers.Tick(UiClock());
}

void kivWindowManager::TimerCallback()
{
    TimersUiCheck();
}

// 'quit' is the application's own: asked, then obeyed, and handled either way.
bool kivWindowManager::OnMenu(unsigned long command)
{
    VOKERI_UI_THREAD_ONLY();
    if (command == kivCode("quit"))
    {
        if (AskQuit())
            Shutdown();
        return true;
    }
    // The command is offered down a chain until somebody takes it: the foremost window that is not
    // floating, the front window if that is another, the application, then the standard menu. With
    // a floating window in front of a document, the document is thus asked first.
    kivUbo* document = GetFrontWindow(true);
    if (document && document->OnMenu(command))
        return true;
    kivUbo* front = GetFrontWindow(false);
    if (front && front != document && front->OnMenu(command))
        return true;
    kivApplication* app = GetApplication();
    if (app && app->OnMenu(command))
        return true;
    auto* menu = dynamic_cast<kivMenu*>(app ? app->GetMenu() : nullptr);
    return menu && menu->OnStandardMenu(command);
}

bool kivWindowManager::HasChilds()
{
    return true;
}

bool kivWindowManager::ChildsAdd(kivUbo* child)
{
    // A window the base class refuses must not reach frontOrder.
    if (!kivUbo::ChildsAdd(child))
        return false;
    BringToFront(child);
    return true;
}

void kivWindowManager::ChildsRemove(kivUbo* child, bool destroy)
{
    // A window leaves twice (its Destroy, then its Exit): only the first counts.
    if (!HasItemRef(child))
        return;
    // An entry left behind here would still be found by GetFrontWindow and offered menu commands
    // after the window had gone.
    frontOrder.erase(std::remove(frontOrder.begin(), frontOrder.end(), child), frontOrder.end());
    activation.WindowDeactivated(child);
    kivUbo::ChildsRemove(child, destroy);
    // A closed window may exit after the manager has gone.
    ForgetParentOf(child);
    // Once the loop has ended (windows closing at exit) nobody is asked again.
    if (running && Children().empty() && AskQuitNoWindows() && AskQuit())
        Shutdown();
}

void kivWindowManager::SetFocus(kivUbo* window)
{
    if (!window)
        return;
    // A window that is not a child is presented all the same, but stays out of frontOrder.
    if (HasItemRef(window))
        BringToFront(window);
    kivUiDisplay::Present(window->GetNativeWindowRef());
}

void kivWindowManager::ReleaseFocus()
{
}

kivUbo* kivWindowManager::GetFocus()
{
    return GetFrontWindow(false);
}

double kivWindowManager::UiClock()
{
    // Seconds from a monotonic clock, which a change of the system time does not disturb: 2500000
    // microseconds give 2.5.
    return static_cast<double>(EventLoop::MonotonicMicroseconds()) / 1e6;
}

void kivWindowManager::BringToFront(kivUbo* window)
{
    // Erasing first keeps each window in the list once, and lets the same call add a new one: with
    // A, B, C in order, bringing C forward gives C, A, B.
    frontOrder.erase(std::remove(frontOrder.begin(), frontOrder.end(), window), frontOrder.end());
    frontOrder.insert(frontOrder.begin(), window);
}

bool kivWindowManager::IsFloating(kivUbo* window)
{
    kivText value;
    // A missing attribute counts as not floating, as does one that reads as 0.
    return window->GetAttribute(kFloating, value) && value.ToLong() != 0;
}
