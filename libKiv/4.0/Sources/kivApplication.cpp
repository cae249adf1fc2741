#include "kivApplication.h"

#include "ProgramLocation.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

kivApplication* kivApplicationGlobalRef = nullptr;

namespace
{
constexpr unsigned long kFamilyApplication = kivCode("Appl");
constexpr double kCommandTick = 0.1; // seconds between two posted commands

std::string WorkingFolder()
{
    std::string folder(256, '\0');
    while (!getcwd(&folder[0], folder.size()))
    {
        if (errno != ERANGE)
            return "/";
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}
}

kivApplication::kivApplication() : timers(&eventLoop)
{
    commands.SetApplication(this);
    SetApplication(this);
}

kivApplication::~kivApplication()
{
    TimerObjectStop(&commands);
    eventLoop.Remove(trashTimer);
    if (kivApplicationGlobalRef == this)
        kivApplicationGlobalRef = nullptr;
}

kivObject* kivApplication::OnNewObject(unsigned long, unsigned long, unsigned long)
{
    return new kivObject;
}

int kivApplication::Main(int argc, char** argv)
{
    if (kivApplicationGlobalRef && kivApplicationGlobalRef != this)
        std::_Exit(1);
    kivApplicationGlobalRef = this;
    SetBasePathFromArg(argv ? argv[0] : nullptr);
    if (!Init())
        return -1;
    int result = Run(argc, argv);
    Exit();
    return result;
}

bool kivApplication::Init()
{
    SetApplication(this);
    PlatformInit();
    return CreateService(resources, NewGenericObject(kFamilyApplication, kivCode("Rsrc"))) &&
           CreateService(windowManager, NewWindowManager()) &&
           CreateService(keyboard, NewGenericObject(kFamilyApplication, kivCode("Keyb"))) &&
           CreateService(menu, NewGenericObject(kFamilyApplication, kivCode("Menu"))) &&
           CreateService(clipboard, NewGenericObject(kFamilyApplication, kivCode("Clip")));
}

bool kivApplication::CreateService(kivApplicationObject*& slot, kivObject* made)
{
    kivApplicationObject* service = AsService(made);
    if (!service)
    {
        Exit();
        return false;
    }
    slot = service;
    if (InitManager(service))
        return true;
    slot = nullptr;
    Exit();
    return false;
}

void kivApplication::Exit()
{
    DeleteService(windowManager);
    DeleteService(keyboard);
    DeleteService(menu);
    DeleteService(clipboard);
    DeleteService(resources);
    EmptyTrash();
    PlatformExit();
}

void kivApplication::DeleteService(kivApplicationObject*& slot)
{
    ExitManager(slot);
    slot = nullptr;
}

int kivApplication::Run(int, char**)
{
    Run();
    return 0;
}

void kivApplication::Run()
{
}

bool kivApplication::PlatformInit()
{
    return true;
}

void kivApplication::PlatformExit()
{
}

bool kivApplication::InitManager(kivApplicationObject* object)
{
    if (!object)
        return false;
    object->SetApplication(this);
    if (object->Init())
        return true;
    delete object;
    return false;
}

void kivApplication::ExitManager(kivApplicationObject* object)
{
    if (!object)
        return;
    object->Exit();
    delete object;
}

kivPath* kivApplication::GetBasePath()
{
    return &basePath;
}

long kivApplication::GetNativeInstanceRef()
{
    return nativeInstanceRef;
}

void kivApplication::SetNativeInstanceRef(long value)
{
    nativeInstanceRef = value;
}

// A relative program path with a folder in it ("./bin/tool", "../x/tool") is taken
// from the working folder as it stands. A bare name was found through PATH (a desktop
// entry's "Exec=vokeri"), so it says nothing about where the program lives: the
// system's record of the running program's file is used instead.
void kivApplication::SetBasePathFromArg(const char* programPath)
{
    std::string path = programPath && std::strchr(programPath, '/') ? programPath : ProgramLocation::ExecutablePath();
    if (path.empty())
    {
        basePath.Set(WorkingFolder().c_str());
        basePath.AsFolder();
    }
    else
    {
        if (path[0] != '/')
            path = WorkingFolder() + "/" + (path.compare(0, 2, "./") == 0 ? path.substr(2) : path);
        basePath.Set(path.c_str());
        basePath.StripName();
    }
    // The program sits in <base>/bin/: the base is the folder that holds that folder.
    if (PrefersWorkFolderOutOfBundle())
        basePath.ParentFolder();
}

bool kivApplication::PrefersWorkFolderOutOfBundle()
{
    return true;
}

bool kivApplication::OnMenu(unsigned long)
{
    return false;
}

void kivApplication::OnOpenDocument(kivPath&)
{
}

kivObject* kivApplication::CreateWindowNamed(unsigned long)
{
    return nullptr;
}

kivObject* kivApplication::CreateWindowFromLayout(const char*)
{
    return nullptr;
}

kivObject* kivApplication::CreateWindowFromText(const kivText&)
{
    return nullptr;
}

bool kivApplication::SetupWindowFromLayout(kivObject*, const char*)
{
    return false;
}

bool kivApplication::SetupWindowFromText(kivObject*, const kivText&)
{
    return false;
}

kivObject* kivApplication::NewGenericObject(unsigned long family, unsigned long kind)
{
    return NewObject(family, kind, 0);
}

kivApplicationObject* kivApplication::NewWindowManager()
{
    return AsService(NewGenericObject(kFamilyApplication, kivCode("Wind")));
}

// A creation that is not an application object cannot serve: it is deleted and counts
// as a failed creation, instead of being used as a service.
kivApplicationObject* kivApplication::AsService(kivObject* made)
{
    auto* service = dynamic_cast<kivApplicationObject*>(made);
    if (!service)
        delete made;
    return service;
}

void kivApplication::AddToTrash(kivObject* object)
{
    const int depth = EventLoop::DispatchDepth();
    if (!object || !trashed.emplace(object, depth).second)
        return;
    trash.push_front(object);
    object->OnTrash();
    if (depth > 0)
        ScheduleTrashEmptying(0);
}

void kivApplication::EmptyTrash()
{
    while (!trash.empty())
    {
        kivObject* object = trash.front();
        trash.pop_front();
        trashed.erase(object);
        delete object;
    }
}

void kivApplication::ScheduleTrashEmptying(double seconds)
{
    if (!trashTimer)
        trashTimer = eventLoop.Add(seconds, 0, [this] { EmptyTrashOfReturnedCallbacks(); });
    else
        eventLoop.SetNextFire(trashTimer, seconds);
}

// Trashed at a depth of at least the current one: that callback is over. The trash is
// newest first, and callbacks nest, so the deletable ones are all at its front.
void kivApplication::EmptyTrashOfReturnedCallbacks()
{
    const int depth = EventLoop::DispatchDepth();
    while (!trash.empty())
    {
        kivObject* object = trash.front();
        const int trashedAt = trashed[object];
        if (trashedAt < depth || trashedAt == 0)
            break;
        trash.pop_front();
        trashed.erase(object);
        delete object;
    }
    // An outer callback still runs (a modal loop of its own): look again later.
    if (!trash.empty() && trashed[trash.front()] > 0)
        ScheduleTrashEmptying(kTrashRetrySeconds);
}

float kivApplication::GetFloatTime()
{
    return static_cast<float>(EventLoop::MonotonicMicroseconds()) / 1000000.0f;
}

void kivApplication::WaitTime(float seconds)
{
    float target = GetFloatTime() + seconds;
    while (GetFloatTime() < target)
    {
    }
}

void kivApplication::SetTimers(EventLoopTimers* replacement)
{
    timers = replacement ? replacement : &eventLoop;
}

bool kivApplication::TimerObjectStart(kivApplicationObject* object, double seconds, bool once, bool)
{
    if (!object)
        return false;
    if (object->GetTimerReference() && !TimerObjectStop(object))
        return false;
    // Without a user at a display every moment is idle: idle timers fire as plain ones.
    EventLoopTimers::Timer* timer = timers->Add(seconds, once ? 0 : seconds, [object] { object->TimerCallback(); });
    if (!timer)
        return false;
    object->SetTimerReference(timer);
    return true;
}

bool kivApplication::TimerObjectStop(kivApplicationObject* object)
{
    if (!object || !object->GetTimerReference())
        return false;
    bool removed = timers->Remove(object->GetTimerReference());
    object->SetTimerReference(nullptr);
    return removed;
}

bool kivApplication::TimerObjectSetDelay(kivApplicationObject* object, double seconds)
{
    if (!object || !object->GetTimerReference())
        return false;
    return timers->SetNextFire(object->GetTimerReference(), seconds);
}

void kivApplication::PostCommand(kivApplicationObject* target, unsigned long command, unsigned long p1, void* p2)
{
    commands.Append({target, command, p1, p2});
    if (commands.Count() == 1)
        TimerObjectStart(&commands, kCommandTick, false, true);
}
