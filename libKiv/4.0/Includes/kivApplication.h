#pragma once
#include "EventLoop.h"
#include "kivAppCommandsList.h"
#include "kivApplicationObject.h"
#include "kivObjectsList.h"
#include "kivPath.h"

#include <unordered_map>

class kivText;

// The one application of a process: runs the program from Main, holds the base path
// that relative paths are resolved against, creates and tears down the five services
// through the class factory at the end of every OnNewObject chain, owns the trash that
// defers deletions until no caller can still use them, installs event-loop timers, keeps the clock and delivers
// posted commands one per 0.1 s tick. Everything runs on the event-loop thread.
class kivApplication : public kivApplicationObject
{
public:
    // How often the trash looks again while an outer callback still runs.
    static constexpr double kTrashRetrySeconds = 0.05;

    kivApplication();
    // Frees the trash's list without deleting what it still holds.
    ~kivApplication() override;

    // The end of the factory chain: a plain kivObject for every request, never null (the
    // services themselves come from the window application's factory).
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override;
    // Creates the services in the order resources, window manager, keyboard, menu,
    // clipboard; a creation that is null or no application object, or a failed Init,
    // tears down what exists and gives false (so a bare kivApplication cannot start).
    bool Init() override;
    // Tears the services down (window manager, keyboard, menu, clipboard, resources) and
    // empties the trash.
    void Exit() override;
    // Queues the command; the queue's 0.1 s timer starts with its first command.
    void PostCommand(kivApplicationObject* target, unsigned long command, unsigned long p1, void* p2) override;

    // A second application reaching Main ends the process with status 1. Returns Run's
    // result, or -1 when Init fails.
    virtual int Main(int argc, char** argv);
    virtual int Run(int argc, char** argv);
    virtual void Run();
    // Seconds since the system started (CLOCK_MONOTONIC) as a 32-bit float.
    virtual float GetFloatTime();
    // Spins on GetFloatTime until the seconds have passed.
    virtual void WaitTime(float seconds);
    virtual bool OnMenu(unsigned long command);
    // Documents go to the front window, which the window application knows; nothing here.
    virtual void OnOpenDocument(kivPath& path);
    virtual kivObject* NewGenericObject(unsigned long family, unsigned long kind);
    virtual long GetNativeInstanceRef();
    // Ends with '/'.
    virtual kivPath* GetBasePath();
    // Installs the object's timer on the calling thread's event loop (replacing its
    // running one): first after seconds, then every seconds unless once.
    virtual bool TimerObjectStart(kivApplicationObject* object, double seconds, bool once, bool notIdle);
    virtual bool TimerObjectStop(kivApplicationObject* object);
    virtual bool TimerObjectSetDelay(kivApplicationObject* object, double seconds);
    // The folder that holds the program's folder (with the preference), else the
    // program's folder. A bare program name or none: the running program's file
    // (/proc/self/exe), else the working folder.
    virtual void SetBasePathFromArg(const char* programPath);
    virtual bool PrefersWorkFolderOutOfBundle();
    // Windows are a user-interface matter: these give null and false here, and the window
    // application answers them with its windows (seen as plain objects from this layer).
    virtual kivObject* CreateWindowNamed(unsigned long code);
    virtual kivObject* CreateWindowFromLayout(const char* layout);
    virtual kivObject* CreateWindowFromText(const kivText& layout);
    virtual bool SetupWindowFromLayout(kivObject* window, const char* layout);
    virtual bool SetupWindowFromText(kivObject* window, const kivText& layout);
    // Ignores null and objects already held; the newest goes first and gets OnTrash.
    // What a loop callback trashes is deleted once that callback has returned to the
    // loop (the loop's next turn, newest first); what is trashed outside any loop
    // stays until EmptyTrash or Exit.
    virtual void AddToTrash(kivObject* object);
    // Deletes newest first, including what destructors trash meanwhile.
    virtual void EmptyTrash();
    virtual kivApplicationObject* NewWindowManager();

    void SetNativeInstanceRef(long value);
    bool PlatformInit();
    void PlatformExit();
    // SetApplication and Init; a failing object is deleted. False for null or failure.
    bool InitManager(kivApplicationObject* object);
    void ExitManager(kivApplicationObject* object);

    kivApplicationObject* GetResources() const { return resources; }
    kivApplicationObject* GetWindowManager() const { return windowManager; }
    kivApplicationObject* GetKeyboard() const { return keyboard; }
    kivApplicationObject* GetMenu() const { return menu; }
    kivApplicationObject* GetClipboard() const { return clipboard; }
    const kivObjectsList& GetTrash() const { return trash; }

    // Where timers are installed; the GLib loop unless a test puts its own clock here.
    void SetTimers(EventLoopTimers* replacement);

private:
    static kivApplicationObject* AsService(kivObject* made);
    bool CreateService(kivApplicationObject*& slot, kivObject* made);
    // On the loop's turn: deletes, newest first, what callbacks of this loop or of
    // loops run from them trashed; what callbacks of an outer loop still running
    // trashed waits for a later turn.
    void EmptyTrashOfReturnedCallbacks();
    void ScheduleTrashEmptying(double seconds);
    void DeleteService(kivApplicationObject*& slot);

    long nativeInstanceRef = 0;
    kivPath basePath;
    kivObjectsList trash;
    // What trash holds, with the loop depth it was trashed at, for a lookup in constant time.
    std::unordered_map<const kivObject*, int> trashed;
    EventLoopTimers::Timer* trashTimer = nullptr; // on eventLoop, never on a test's clock
    kivAppCommandsList commands;
    EventLoop eventLoop;
    EventLoopTimers* timers;
    kivApplicationObject* windowManager = nullptr;
    kivApplicationObject* resources = nullptr;
    kivApplicationObject* keyboard = nullptr;
    kivApplicationObject* menu = nullptr;
    kivApplicationObject* clipboard = nullptr;
};

// The application once its Main has begun; null before.
extern kivApplication* kivApplicationGlobalRef;
