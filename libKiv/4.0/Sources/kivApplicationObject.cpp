/*
 * Gives an object its link to the application: creation, deferred deletion, posted commands and
 * timers go through the application pointer, while threads and notifications are handled by
 * members of the object itself. SetApplication or CopyApplication has to come first. Without the
 * pointer, timer calls return false, creation returns null and posted commands are dropped. A
 * timer tick enters at TimerCallback, which by default goes on to OnTimerCallback.
 */
#include "kivApplicationObject.h"

#include "kivApplication.h"
#include "kivNotificationList.h"

kivApplicationObject::kivApplicationObject() = default;

kivApplicationObject::~kivApplicationObject()
{
    // A timer must not fire into a deleted object. The application stops its own.
    if (timerReference && application && application != this)
        application->TimerObjectStop(this);
    delete notifications;
}

unsigned long kivApplicationObject::GetName() const
{
    return kivCode("oApp");
}

// The object goes into the application's trash and is deleted later, so a callback still running
// on it can finish.
void kivApplicationObject::ObjectDelete()
{
    if (application)
        application->AddToTrash(this);
}

kivObject* kivApplicationObject::OnNewObject(unsigned long family, unsigned long kind, unsigned long param)
{
    // An object that is its own application gets null here instead of asking itself again.
    if (!application || application == this)
        return nullptr;
    return application->NewObject(family, kind, param);
}

void kivApplicationObject::SetApplication(kivApplication* app)
{
    application = app;
}

kivApplicationObject* kivApplicationObject::CopyApplication(kivApplicationObject* other)
{
    if (other)
        application = other->application;
    return this;
}

bool kivApplicationObject::Init()
{
    return true;
}

void kivApplicationObject::Exit()
{
    if (timerReference && application)
        application->TimerObjectStop(this);
}

bool kivApplicationObject::OnCommand(unsigned long, unsigned long, void*)
{
    return false;
}

void kivApplicationObject::TimerCallback()
{
    OnTimerCallback();
}

void kivApplicationObject::OnTimerCallback()
{
}

void kivApplicationObject::ThreadCallback()
{
}

void kivApplicationObject::PostCommand(kivApplicationObject* target, unsigned long command, unsigned long p1, void* p2)
{
    if (application)
        application->PostCommand(target, command, p1, p2);
}

void kivApplicationObject::OnNotification(unsigned long, kivApplicationObject*, unsigned long)
{
}

// A timer that is already running is stopped and replaced, so the object has at most one.
bool kivApplicationObject::TimerStart(double seconds, bool once, bool notIdle)
{
    return application && application->TimerObjectStart(this, seconds, once, notIdle);
}

bool kivApplicationObject::TimerStop()
{
    return application && application->TimerObjectStop(this);
}

void kivApplicationObject::SystemSleep(double)
{
}

bool kivApplicationObject::ThreadStart()
{
    return thread.Start([this] { ThreadCallback(); });
}

bool kivApplicationObject::ThreadLeave()
{
    return thread.Leave();
}

bool kivApplicationObject::ThreadStop(double timeout)
{
    return thread.Stop(timeout);
}

bool kivApplicationObject::ThreadKeepRunning() const
{
    return thread.KeepRunning();
}

// The list is created on the first registration, so objects that nobody listens to carry just a
// null pointer.
void kivApplicationObject::NotificationAdd(unsigned long code, kivApplicationObject* receiver, unsigned long data)
{
    if (!notifications)
    {
        notifications = new kivNotificationList;
        notifications->SetSender(this);
    }
    notifications->Add(code, receiver, data);
}

void kivApplicationObject::NotificationRemove(unsigned long code, kivApplicationObject* receiver)
{
    if (!notifications)
        return;
    notifications->Remove(code, receiver);
    // Dropping the empty list brings back the null state, from which NotificationAdd builds a new
    // one.
    if (notifications->IsEmpty())
    {
        delete notifications;
        notifications = nullptr;
    }
}
