#pragma once
// Objects for the behaviour tests: widgets that own each kind of behaviour and write
// their redraws and hits into a log, a window manager whose shared UI tick moves only
// when a test ticks it, and an application on a hand-driven clock for the
// application timers.
#include "ManualTimers.h"
#include "UiTestApplication.h"
#include "kivApplication.h"
#include "kivUbo.h"
#include "kivUiBehave_radio.h"
#include "kivUiBehaviourTriggeredDragger.h"
#include "kivUiTimersRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace behavetest
{
using Log = std::vector<std::string>;

using uitest::CodeText;

// Widget kinds: 'butn' push button, 'chkb' check box, 'radi' radio, 'drag' dragger,
// 'smoo' smooth dragger, 'trig' triggered dragger.
inline kivUiBehaviour* NewBehaviourOfKind(unsigned long kind)
{
    switch (kind)
    {
    case kivCode("butn"):
        return new kivUiBehave_button;
    case kivCode("chkb"):
        return new kivUiBehave_checkBox;
    case kivCode("radi"):
        return new kivUiBehave_radio;
    case kivCode("drag"):
        return new kivUiBehaviourDragger;
    case kivCode("smoo"):
        return new kivUiBehaviourSmoothDragger;
    case kivCode("trig"):
        return new kivUiBehaviourTriggeredDragger;
    default:
        return nullptr;
    }
}

// Logs "<name> state c<clicked> v<value>" on each redraw request.
class BehaveWidget : public kivUbo
{
public:
    BehaveWidget(Log& log, unsigned long kind) : log(log), kind(kind) {}

    kivUiBehaviour* NewBehaviour() override { return NewBehaviourOfKind(kind); }
    bool CanHilite() override { return canHilite; }
    void OnStateChanged() override
    {
        kivUiBehaviour* behaviour = GetBehaviour();
        log.push_back(CodeText(GetSignature()) + " state c" + (behaviour && behaviour->GetClicked() ? "1" : "0") +
                      " v" + std::to_string(GetValue()));
        kivUbo::OnStateChanged();
    }

    bool canHilite = true;

private:
    Log& log;
    unsigned long kind;
};

// A window-like root: holds the widgets and logs "root hitName <name>".
class BehaveRoot : public kivUbo
{
public:
    explicit BehaveRoot(Log& log) : log(log) {}
    bool HasChilds() override { return true; }
    void OnHitName(unsigned long name) override
    {
        log.push_back("root hitName " + CodeText(name));
        kivUbo::OnHitName(name);
    }

private:
    Log& log;
};

// Subscribed to 'iHit': logs "<sender name> iHit"; with exitOnHit the sender exits.
class HitListener : public kivApplicationObject
{
public:
    explicit HitListener(Log& log) : log(log) {}
    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long) override
    {
        auto* ubo = dynamic_cast<kivUbo*>(sender);
        log.push_back((ubo ? CodeText(ubo->GetSignature()) : "?") + " " + CodeText(code));
        if (exitOnHit && ubo)
            ubo->Exit();
    }

    bool exitOnHit = false;

private:
    Log& log;
};

// The shared UI tick, moved by hand: each Tick advances the clock by one tick and
// calls every registered object in order with its elapsed time and count. The tick is
// 1/32 s rather than the real 0.04 s: elapsed times are then exact as floats, so
// positions truncated from them come out the same on every machine.
class TickingWindowManager : public kivUbo, public kivUiTimersRegistry
{
public:
    static constexpr double kTickSeconds = 1.0 / 32;

    bool TimersUiStart(kivUiTimered* object, float, bool restart) override
    {
        if (Entry* entry = Find(object))
        {
            if (restart)
                *entry = {object, ticks, 0};
            return true;
        }
        entries.push_back({object, ticks, 0});
        return true;
    }
    void TimersUiStop(kivUiTimered* object) override
    {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [object](const Entry& entry) { return entry.object == object; }),
                      entries.end());
    }
    void TimersUiRestart(kivUiTimered* object) override
    {
        ++restarts;
        if (Entry* entry = Find(object))
            *entry = {object, ticks, 0};
    }

    // Elapsed time from whole ticks, so no rounding builds up over a long run.
    void Tick()
    {
        ++ticks;
        const std::vector<Entry> now = entries;
        for (const Entry& listed : now)
            if (Entry* entry = Find(listed.object))
            {
                const int count = ++entry->count;
                const float elapsed = static_cast<float>((ticks - entry->startTick) * kTickSeconds);
                entry->object->OnTimerUiCallback(elapsed, count);
            }
    }

    bool IsRegistered(kivUiTimered* object) { return Find(object) != nullptr; }

    int restarts = 0;

private:
    struct Entry
    {
        kivUiTimered* object;
        long startTick;
        int count;
    };

    Entry* Find(kivUiTimered* object)
    {
        for (Entry& entry : entries)
            if (entry.object == object)
                return &entry;
        return nullptr;
    }

    long ticks = 0;
    std::vector<Entry> entries;
};

// Services are plain objects but for the ticking window manager; widgets of the
// kinds above come from the factory; application timers run on a hand-driven clock.
class BehaveTestApplication : public kivApplication
{
public:
    BehaveTestApplication() { SetTimers(&timers); }

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("Appl"))
            return kind == kivCode("Wind") ? new TickingWindowManager : new kivApplicationObject;
        if (family == kivCode("GrUi"))
            return new BehaveWidget(log, kind);
        return kivApplication::OnNewObject(family, kind, param);
    }

    TickingWindowManager* Ticker() { return dynamic_cast<TickingWindowManager*>(GetWindowManager()); }

    BehaveRoot* NewRoot()
    {
        auto* root = new BehaveRoot(log);
        root->Dynamic();
        root->SetApplication(this);
        return root;
    }

    // A widget of that kind in the root, bounds (x, y, w, h), in a family when group > 0.
    BehaveWidget* AddWidget(kivUbo* root, const char* kind, const char* name, long x, long y, long w, long h,
                            long group = 0, long familyIndex = 0)
    {
        kivUbo* made = root->CreateAndAdd(kivText(kind).ToSignature(), kivText(name).ToSignature(), x, y, w, h, group,
                                          familyIndex, "", true);
        return dynamic_cast<BehaveWidget*>(made);
    }

    ManualTimers timers;
    Log log;
};

// An initialised application with a root to add widgets to, and a listener to
// subscribe to their hits.
class BehaviourFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.Init());
        root = app.NewRoot();
        listener.Dynamic();
    }
    void TearDown() override
    {
        root->Exit();
        app.Exit();
    }

    BehaveTestApplication app;
    BehaveRoot* root = nullptr;
    HitListener listener{app.log};
};
}
