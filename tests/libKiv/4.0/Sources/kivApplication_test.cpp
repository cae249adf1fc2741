#include "EventLoop.h"
#include "ManualTimers.h"
#include "kivApplication.h"
#include "ProgramLocation.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

std::string CodeText(unsigned long code)
{
    // The text is copied into the returned string before the temporary kivText is destroyed at the
    // end of the statement.
    return kivText().FromSignature(code).c_text();
}

// A service that writes what happens to it into a shared log.
class StandInService : public kivApplicationObject
{
public:
    // The log is kept by reference and written even by the destructor, so it must outlive the
    // service.
    StandInService(unsigned long kind, Log& log, bool initSucceeds) : kind(kind), log(log), initSucceeds(initSucceeds)
    {
    }
    // Deletion has its own entry, apart from Exit, because a service whose Init failed must be
    // deleted without ever being exited.
    ~StandInService() override { log.push_back("delete " + CodeText(kind)); }
    bool Init() override
    {
        // Logged before the result is known, so a failing Init leaves its entry too.
        log.push_back("init " + CodeText(kind));
        return initSucceeds;
    }
    void Exit() override
    {
        log.push_back("exit " + CodeText(kind));
        kivApplicationObject::Exit();
    }

private:
    unsigned long kind;
    Log& log;
    bool initSucceeds;
};

// How the one service named by failingKind goes wrong; the other services are still created
// normally.
enum class Failure
{
    none,
    initFails,
    createsNull,
    // An object that exists but is no kivApplicationObject, so start-up must refuse it as it
    // refuses null.
    createsPlainObject,
};

// An application whose factory makes stand-in services, on a hand-driven clock.
class TestApplication : public kivApplication
{
public:
    // The timers are held by address, so they must outlive the application.
    explicit TestApplication(ManualTimers& timers) : timers(timers) { SetTimers(&timers); }

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        // Services are asked for under this family alone; other requests get the base class's
        // answer.
        if (family != kivCode("Appl"))
            return kivApplication::OnNewObject(family, kind, param);
        if (kind != failingKind || failure == Failure::none)
            return new StandInService(kind, log, true);
        if (failure == Failure::createsNull)
            return nullptr;
        if (failure == Failure::createsPlainObject)
            return new kivObject;
        // What remains is initFails: the service is created and logs its init, but reports
        // failure.
        return new StandInService(kind, log, false);
    }
    float GetFloatTime() override { return static_cast<float>(timers.Now()); }
    bool PrefersWorkFolderOutOfBundle() override { return prefersOutOfBundle; }
    int Run(int, char**) override
    {
        log.push_back("run");
        // An arbitrary result that Main must hand back unchanged.
        return 7;
    }

    Log log;
    unsigned long failingKind = 0;
    Failure failure = Failure::none;
    bool prefersOutOfBundle = true;

private:
    ManualTimers& timers;
};

// Records the commands it receives, with the clock at delivery.
class CommandTarget : public kivApplicationObject
{
public:
    struct Received
    {
        unsigned long command;
        unsigned long p1;
        double at;
    };
    explicit CommandTarget(ManualTimers& timers) : timers(timers) {}
    bool OnCommand(unsigned long command, unsigned long p1, void*) override
    {
        received.push_back({command, p1, timers.Now()});
        // Posts from inside its own delivery, to show that the new command joins the queue instead
        // of arriving at once. The raised p1 (1 becomes 2) ties the second command to the first.
        if (command == kivCode("more"))
            PostCommand(this, kivCode("late"), p1 + 1, nullptr);
        return true;
    }
    std::vector<Received> received;

private:
    ManualTimers& timers;
};

class Ticking : public kivApplicationObject
{
public:
    void OnTimerCallback() override { ++ticks; }
    int ticks = 0;
};

// Logs being put in the trash and being deleted as separate entries. Given trashOnDelete, its
// destructor adds another object, so the trash grows while it is being emptied.
class TrashWatcher : public kivApplicationObject
{
public:
    TrashWatcher(Log& log, const char* name, kivApplicationObject* trashOnDelete = nullptr)
        : log(log), name(name), trashOnDelete(trashOnDelete)
    {
    }
    ~TrashWatcher() override
    {
        log.push_back(std::string("delete ") + name);
        // The base part is destroyed after this body, so the application pointer can still be read
        // here.
        if (trashOnDelete)
            GetApplication()->AddToTrash(trashOnDelete);
    }
    void OnTrash() override { log.push_back(std::string("trash ") + name); }

private:
    Log& log;
    const char* name;
    kivApplicationObject* trashOnDelete;
};

class ApplicationTest : public ::testing::Test
{
protected:
    // Declared before app and therefore destroyed after it, since the application refers to these
    // timers.
    ManualTimers timers;
    std::unique_ptr<TestApplication> app = std::make_unique<TestApplication>(timers);
};

// Services exit in the order they were started, except Rsrc, which starts first and goes last.
// Each is deleted right after its exit, before the next one exits.
const Log kFullLifeCycle = {
    "init Rsrc",   "init Wind", "init Keyb",   "init Menu", "init Clip",   "exit Wind", "delete Wind", "exit Keyb",
    "delete Keyb", "exit Menu", "delete Menu", "exit Clip", "delete Clip", "exit Rsrc", "delete Rsrc",
};

struct InitFailureCase
{
    const char* kind;
    Failure failure;
    Log expected;
};

// The failed service goes first and without an exit; those already running then leave in the usual
// order, Rsrc last. With Wind failing, Wind is deleted, then Rsrc is exited and deleted. A null or
// plain object writes no entry, so those logs stop at the service before it.
const InitFailureCase kInitFailures[] = {
    {"Rsrc", Failure::initFails, {"init Rsrc", "delete Rsrc"}},
    {"Wind", Failure::initFails, {"init Rsrc", "init Wind", "delete Wind", "exit Rsrc", "delete Rsrc"}},
    {"Clip",
     Failure::initFails,
     {"init Rsrc", "init Wind", "init Keyb", "init Menu", "init Clip", "delete Clip", "exit Wind", "delete Wind",
      "exit Keyb", "delete Keyb", "exit Menu", "delete Menu", "exit Rsrc", "delete Rsrc"}},
    {"Keyb", Failure::createsNull, {"init Rsrc", "init Wind", "exit Wind", "delete Wind", "exit Rsrc", "delete Rsrc"}},
    {"Menu",
     Failure::createsPlainObject,
     {"init Rsrc", "init Wind", "init Keyb", "exit Wind", "delete Wind", "exit Keyb", "delete Keyb", "exit Rsrc",
      "delete Rsrc"}},
};

std::string WorkingFolder()
{
    char folder[4096];
    // Gives an empty string when getcwd fails, for instance when the path does not fit the buffer.
    return getcwd(folder, sizeof folder) ? folder : "";
}

// Expects a folder ending in a slash and starts the search just before it. For "/a/bin/", of size
// 7, it searches back from index 5, finds the slash at 2 and returns "/a/".
std::string Parent(const std::string& folder)
{
    std::string parent = folder.substr(0, folder.find_last_of('/', folder.size() - 2) + 1);
    return parent;
}
}

TEST_F(ApplicationTest, MainRunsTheLifeCycleInOrder)
{
    char program[] = "/opt/vokeri/bin/vokeri";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(app->Main(1, argv), 7);
    Log expected = kFullLifeCycle;
    // The five init entries come first, so index 5 lies between the last init and the first exit.
    expected.insert(expected.begin() + 5, "run");
    EXPECT_EQ(app->log, expected);
    EXPECT_EQ(kivApplicationGlobalRef, app.get());
    // The "bin/" part is dropped because prefersOutOfBundle is true by default.
    EXPECT_STREQ(app->GetBasePath()->c_text(), "/opt/vokeri/");
    // The service was deleted during teardown, so the accessor must not return the old pointer.
    EXPECT_EQ(app->GetResources(), nullptr);
}

TEST_F(ApplicationTest, FailedServiceTearsDownWhatWasCreatedOnce)
{
    for (const InitFailureCase& c : kInitFailures)
    {
        SCOPED_TRACE(c.kind);
        // A new application for each case keeps its log free of entries from the case before.
        TestApplication failing(timers);
        // Gives the same number the factory receives as kind, so the comparison there picks this
        // service.
        failing.failingKind = kivText(c.kind).ToSignature();
        failing.failure = c.failure;
        EXPECT_FALSE(failing.Init());
        EXPECT_EQ(failing.log, c.expected);
        EXPECT_EQ(failing.GetWindowManager(), nullptr);
        EXPECT_EQ(failing.GetResources(), nullptr);
    }
    app->failingKind = kivCode("Keyb");
    app->failure = Failure::initFails;
    EXPECT_EQ(app->Main(0, nullptr), -1);
    // Main returned -1 without reaching Run, so a failed start-up never enters the program proper.
    EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "run"), 0);
}

TEST_F(ApplicationTest, BareApplicationHasNoServicesToStartWith)
{
    // Without an override, the factory answers a service request with a plain "baob" object. Init
    // rejects it, as in the Menu case above.
    kivApplication bare;
    EXPECT_FALSE(bare.Init());
    kivObject* made = bare.NewGenericObject(kivCode("Appl"), kivCode("Rsrc"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), kivCode("baob"));
    delete made;
}

TEST_F(ApplicationTest, SecondApplicationEndsTheProcessWithStatusOne)
{
    // The statement runs in a child process, so the exit does not end the test run. If the second
    // Main returned, _Exit(0) would give status 0 and fail the expectation.
    EXPECT_EXIT(
        {
            TestApplication first(timers);
            first.Main(0, nullptr);
            TestApplication second(timers);
            second.Main(0, nullptr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(ApplicationTest, BasePathFromTheProgramPath)
{
    const std::string cwd = WorkingFolder() + "/";
    // A bare name or none means a program found through PATH: its folder is this one's.
    const std::string self = ProgramLocation::ExecutablePath();
    // Keeps the trailing slash, which both Parent and the expected paths rely on.
    const std::string ownFolder = self.substr(0, self.find_last_of('/') + 1);
    // With prefersOutOfBundle the last folder of the program's path is dropped, so
    // "build/bin/vokeri" gives the working folder plus "build/". Relative paths are joined to the
    // working folder and "../" is left in place, not resolved.
    struct Case
    {
        const char* program;
        bool prefersOutOfBundle;
        std::string expected;
    } cases[] = {
        {"/opt/vokeri/bin/vokeri", true, "/opt/vokeri/"},
        {"/opt/vokeri/bin/vokeri", false, "/opt/vokeri/bin/"},
        {"vokeri", false, ownFolder},
        {"vokeri", true, Parent(ownFolder)},
        {nullptr, false, ownFolder},
        {"./bin/vokeri", true, cwd},
        {"../tree/bin/vokeri", false, cwd + "../tree/bin/"},
        {"build/bin/vokeri", true, cwd + "build/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.program ? c.program : "(null)");
        app->prefersOutOfBundle = c.prefersOutOfBundle;
        app->SetBasePathFromArg(c.program);
        EXPECT_EQ(app->GetBasePath()->c_text(), c.expected);
    }
}

TEST_F(ApplicationTest, PostedCommandsArriveOnePerTickInOrder)
{
    CommandTarget target(timers);
    target.SetApplication(app.get());
    const double posted = timers.Now();
    for (unsigned long i = 1; i <= 3; ++i)
        target.PostCommand(&target, kivCode("cmnd"), i, nullptr);
    // Just short of the first tick at 0.1, so nothing may have arrived yet.
    timers.Advance(0.09);
    EXPECT_TRUE(target.received.empty());
    // The clock now stands at 0.34, past the ticks at 0.1, 0.2 and 0.3, which deliver one command
    // each.
    timers.Advance(0.25);
    ASSERT_EQ(target.received.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(target.received[i].p1, i + 1);
        EXPECT_NEAR(target.received[i].at - posted, 0.1 * (i + 1), 1e-6);
    }
    // The queue is empty, but its timer is removed only by a further tick that finds nothing to
    // deliver.
    EXPECT_EQ(timers.Installed(), 1u);
    timers.Advance(0.1); // the tick after the last delivery finds the queue empty
    EXPECT_EQ(timers.Installed(), 0u);

    const double later = timers.Now();
    // Posting to an idle queue installs the timer anew, so the 0.1 wait counts from this post and
    // not from the earlier ticks.
    target.PostCommand(&target, kivCode("agan"), 9, nullptr);
    timers.Advance(0.1);
    ASSERT_EQ(target.received.size(), 4u);
    EXPECT_NEAR(target.received[3].at - later, 0.1, 1e-6);
}

TEST_F(ApplicationTest, CommandPostedDuringDeliveryWaitsForTheNextTick)
{
    CommandTarget target(timers);
    target.SetApplication(app.get());
    // When this is delivered, "late" is queued behind the null target's command. That one still
    // uses up a tick, so the three ticks bring "more", nothing, and "late".
    app->PostCommand(&target, kivCode("more"), 1, nullptr);
    app->PostCommand(nullptr, kivCode("lost"), 0, nullptr); // a null target is skipped
    timers.Advance(0.1);
    ASSERT_EQ(target.received.size(), 1u);
    timers.Advance(0.1); // the null target's tick
    EXPECT_EQ(target.received.size(), 1u);
    timers.Advance(0.1);
    ASSERT_EQ(target.received.size(), 2u);
    EXPECT_EQ(target.received[1].command, kivCode("late"));
    EXPECT_EQ(target.received[1].p1, 2u);
}

TEST_F(ApplicationTest, ObjectTimersStartReplaceDelayAndStop)
{
    Ticking object;
    EXPECT_FALSE(object.TimerStart(1.0, false, true)); // no application
    object.SetApplication(app.get());
    EXPECT_FALSE(object.TimerStop());
    EXPECT_TRUE(object.TimerStart(1.0, false, true));
    // Over the next second the 0.5 timer ticks twice; had the first timer survived, there would be
    // a third tick.
    EXPECT_TRUE(object.TimerStart(0.5, false, false)); // replaces: one timer remains
    EXPECT_EQ(timers.Installed(), 1u);
    timers.Advance(1.0);
    EXPECT_EQ(object.ticks, 2);
    // Only the wait for the next tick changes: none by 1.9, one at 2.0, then every 0.5 again.
    EXPECT_TRUE(app->TimerObjectSetDelay(&object, 2.0));
    timers.Advance(1.9);
    EXPECT_EQ(object.ticks, 2);
    timers.Advance(0.1);
    EXPECT_EQ(object.ticks, 3);
    timers.Advance(0.5); // the interval is unchanged
    EXPECT_EQ(object.ticks, 4);
    // Exit removes the timer without a TimerStop, which is why the delay call below has nothing to
    // act on.
    object.Exit();
    EXPECT_EQ(timers.Installed(), 0u);
    EXPECT_FALSE(app->TimerObjectSetDelay(&object, 1.0));
    EXPECT_FALSE(app->TimerObjectStart(nullptr, 1.0, true, true));

    // The second argument makes it fire once: ticks goes from 4 to 5, although 0.2 fits into the
    // second several times.
    EXPECT_TRUE(object.TimerStart(0.2, true, true));
    timers.Advance(1.0);
    EXPECT_EQ(object.ticks, 5); // once; it stays installed until stopped
    EXPECT_NE(object.GetTimerReference(), nullptr);
    EXPECT_TRUE(object.TimerStop());
}

TEST_F(ApplicationTest, DeletedObjectTakesItsTimerWithIt)
{
    auto* object = new Ticking;
    object->SetApplication(app.get());
    ASSERT_TRUE(object->TimerStart(0.1, false, true));
    delete object;
    EXPECT_EQ(timers.Installed(), 0u);
    // A timer left behind would call into the deleted object here.
    timers.Advance(1.0);
}

TEST_F(ApplicationTest, TrashHoldsEachObjectOnceAndEmptiesNewestFirst)
{
    Log log;
    auto* late = new TrashWatcher(log, "late");
    // Deleting first puts late in the trash in the middle of EmptyTrash, which must then delete
    // late in the same call.
    auto* first = new TrashWatcher(log, "first", late);
    auto* second = new TrashWatcher(log, "second");
    late->SetApplication(app.get());
    first->SetApplication(app.get());
    second->SetApplication(app.get());
    app->AddToTrash(first);
    app->AddToTrash(first);
    app->AddToTrash(nullptr);
    // Dropping the last reference moves the object to the trash; it is deleted only when the trash
    // is emptied.
    second->Dynamic()->Release(); // the last reference of an application object
    EXPECT_EQ(app->GetTrash().size(), 2u);
    EXPECT_EQ(second->Release(), -1); // waiting in the trash: not trashed again
    app->EmptyTrash();
    // "trash first" appears once despite two calls. Second was added later, so it is deleted
    // before first, and late follows once first's destructor has added it.
    EXPECT_EQ(log, (Log{"trash first", "trash second", "delete second", "delete first", "trash late", "delete late"}));
    EXPECT_TRUE(app->GetTrash().empty());
}

TEST_F(ApplicationTest, WhatALoopCallbackTrashesGoesOnceItHasReturnedToTheLoop)
{
    Log log;
    auto watcher = [&](const char* name) {
        auto* made = new TrashWatcher(log, name);
        made->SetApplication(app.get());
        return made;
    };
    // Lets the loops below run until an entry appears instead of for a guessed number of turns.
    auto logged = [&](const char* entry) { return std::find(log.begin(), log.end(), entry) != log.end(); };
    EventLoop loop;
    EventLoopTimers::Timer* inner = nullptr;
    app->AddToTrash(watcher("outside")); // no callback to wait for: kept until emptied by hand
    EventLoopTimers::Timer* outer = loop.Add(0, 0, [&] {
        app->AddToTrash(watcher("first"));
        app->AddToTrash(watcher("second"));
        // A loop run from this callback (a modal window's) deletes what its own
        // callbacks trashed, and nothing of the callback still running.
        inner = loop.Add(0, 0, [&] { app->AddToTrash(watcher("inner")); });
        // Turns the loop from within the outer callback, so inner's callback is nested inside it.
        while (!logged("delete inner"))
            EventLoop::Iterate(true);
        // Extra turns give a premature deletion of first or second the chance to show; the
        // expected log has nothing between "delete inner" and "outer returns".
        for (int turn = 0; turn < 10; ++turn)
            EventLoop::Iterate(false);
        log.push_back("outer returns");
    });
    while (!logged("delete first"))
        EventLoop::Iterate(true);
    EXPECT_EQ(log, (Log{"trash outside", "trash first", "trash second", "trash inner", "delete inner", "outer returns",
                        "delete second", "delete first"}));
    // Only "outside" is left, as it was trashed with no callback running.
    EXPECT_EQ(app->GetTrash().size(), 1u);
    app->EmptyTrash();
    EXPECT_EQ(log.back(), "delete outside");
    // Set by now: the loop above ended only after the outer callback had assigned it.
    loop.Remove(inner);
    loop.Remove(outer);
}

TEST_F(ApplicationTest, ObjectWithoutApplicationIsNeverDeletedByRelease)
{
    Log log;
    // Lives on the stack, so a delete by Release would be fatal. Its own destructor logs at the
    // end of the test, when log, declared earlier, still exists.
    TrashWatcher orphan(log, "orphan");
    EXPECT_EQ(orphan.Dynamic()->Release(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationTest, CreationRequestsReachTheApplicationsFactory)
{
    kivApplicationObject object;
    // With no application set there is no factory to ask, so the result is null.
    EXPECT_EQ(object.NewObject(kivCode("Appl"), kivCode("Keyb"), 0), nullptr);
    object.SetApplication(app.get());
    kivObject* service = object.NewObject(kivCode("Appl"), kivCode("Keyb"), 0);
    ASSERT_NE(dynamic_cast<StandInService*>(service), nullptr);
    // A created object belongs to the caller, which deletes it.
    delete service;
    kivObject* plain = object.NewObject(kivCode("GrUi"), kivCode("butn"), 5);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetName(), kivCode("baob"));
    delete plain;
    // The qualified call bypasses the application's overrides: the plain object version creates
    // nothing, even on an application.
    EXPECT_EQ(app->kivApplicationObject::OnNewObject(kivCode("Appl"), kivCode("Keyb"), 0), nullptr);
    EXPECT_EQ(object.GetName(), kivCode("oApp"));
    kivApplicationObject copy;
    EXPECT_EQ(copy.CopyApplication(&object)->GetApplication(), app.get());
}

TEST_F(ApplicationTest, WaitTimeWaitsOnTheApplicationsClock)
{
    struct SteppingClock : TestApplication
    {
        using TestApplication::TestApplication;
        // Each read moves the clock by a quarter second, so a wait ends without real time passing.
        // Quarters are exact in a float, so the fifth read is exactly 1.0.
        float GetFloatTime() override { return reads++ * 0.25f; }
        int reads = 0;
    } stepping(timers);
    stepping.WaitTime(1.0f);
    EXPECT_EQ(stepping.reads, 5); // the start, then 0.25 .. 1.0
    // Qualified to reach the base class's own clock, since the override returns the manual time.
    EXPECT_GT(app->kivApplication::GetFloatTime(), 0.0f);
}
