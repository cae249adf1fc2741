#pragma once
// Objects for the input tests: a container that writes what reaches it into a shared
// log, a behaviour that captures the mouse like a push button, and an application
// whose window manager can end the event loop.
#include "kivApplication.h"
#include "kivKeyboard.h"
#include "kivUbo.h"
#include "kivUiBehaviour.h"
#include "kivUiEventLoopControl.h"
#include "UiTestApplication.h"

#include <string>
#include <vector>

using InputLog = std::vector<std::string>;

using uitest::CodeText;

// Presses capture the mouse (SetFocus) and are taken; the release lets it go and hits
// when it lands inside the owner, as a push button does.
class CapturingBehaviour : public kivUiBehaviour
{
public:
    bool OnMouseClickDown(const kivPoint&) override
    {
        GetOwner()->SetFocus();
        return true;
    }
    bool OnMouseClickMove(const kivPoint&) override { return false; }
    bool OnMouseClickUp(const kivPoint& point) override
    {
        GetOwner()->ReleaseFocus();
        if (GetOwner()->GetLocBounds().contains(point))
            GetOwner()->OnBehaveHit();
        return true;
    }
};

// A container named by a four-character code that logs "<name> <event> h,v" for mouse
// events, "<name> hitName <code> from <child name>" for named hits, and key events.
class LoggingBox : public kivUbo
{
public:
    LoggingBox(InputLog& log, const char* name, bool captures = false) : log(log), captures(captures)
    {
        SetSignature(kivText(name).ToSignature());
    }

    bool HasChilds() override { return true; }
    bool CanClick() override { return clickable; }
    kivUiBehaviour* NewBehaviour() override { return captures ? new CapturingBehaviour : nullptr; }

    void OnMouseDown(const kivPoint& p) override
    {
        Write("down", p);
        kivUbo::OnMouseDown(p);
    }
    void OnMouseUp(const kivPoint& p) override
    {
        Write("up", p);
        kivUbo::OnMouseUp(p);
    }
    void OnMouseMoved(const kivPoint& p) override
    {
        Write("moved", p);
        kivUbo::OnMouseMoved(p);
    }
    void OnMouseDragged(const kivPoint& p) override
    {
        Write("dragged", p);
        kivUbo::OnMouseDragged(p);
    }
    void OnUnfocusedMouseDown(const kivPoint& p) override
    {
        Write("unfocusedDown", p);
        kivUbo::OnUnfocusedMouseDown(p);
    }
    void OnUnfocusedMouseMoved(const kivPoint& p) override
    {
        Write("unfocusedMoved", p);
        kivUbo::OnUnfocusedMouseMoved(p);
    }
    void OnMouseWheel(const kivPoint& p, long delta) override
    {
        Write("wheel " + std::to_string(delta), p);
        kivUbo::OnMouseWheel(p, delta);
    }
    void OnHitName(unsigned long name) override
    {
        log.push_back(Name() + " hitName " + CodeText(name) + " from " +
                      CodeText(GetCurrentItemHitRef()->GetSignature()));
        kivUbo::OnHitName(name);
    }
    void Destroy() override
    {
        log.push_back(Name() + " destroy");
        kivUbo::Destroy();
    }

    std::string Name() const { return CodeText(GetSignature()); }

    bool clickable = true;

private:
    void Write(const std::string& event, const kivPoint& p)
    {
        log.push_back(Name() + " " + event + " " + std::to_string(p.h) + "," + std::to_string(p.v));
    }

    InputLog& log;
    bool captures;
};

// Subscribes to notifications and logs "<sender name> <code> <value>".
class NotificationLogger : public kivApplicationObject
{
public:
    explicit NotificationLogger(InputLog& log) : log(log) {}
    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value) override
    {
        auto* ubo = dynamic_cast<kivUbo*>(sender);
        log.push_back((ubo ? CodeText(ubo->GetSignature()) : "?") + " " + CodeText(code) + " " + std::to_string(value));
    }

private:
    InputLog& log;
};

class StoppableWindowManager : public kivUbo, public kivUiEventLoopControl
{
public:
    bool HasChilds() override { return true; }
    void Shutdown() override { ++shutdowns; }
    int shutdowns = 0;
};

// An application whose services are plain objects, but for a window manager that
// counts shutdowns and a real keyboard service.
class InputTestApplication : public kivApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family != kivCode("Appl"))
            return kivApplication::OnNewObject(family, kind, param);
        if (kind == kivCode("Wind"))
            return new StoppableWindowManager;
        if (kind == kivCode("Keyb"))
            return new kivKeyboard;
        return new kivApplicationObject;
    }
    StoppableWindowManager* Manager() { return dynamic_cast<StoppableWindowManager*>(GetWindowManager()); }
};

// Gives a tree an application, so that what the tree releases (behaviours, counted
// children) lands in the application's trash, and at the end takes the tree down and
// empties the trash. Declare it after the tree's objects: it must end before them.
class TreeApplication
{
public:
    explicit TreeApplication(kivUbo& root) : root(root)
    {
        app.Init();
        root.SetApplication(&app);
    }
    ~TreeApplication()
    {
        root.Exit();
        app.Exit();
    }

    InputTestApplication app;

private:
    kivUbo& root;
};
