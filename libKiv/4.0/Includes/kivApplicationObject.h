#pragma once
#include "EventLoopTimers.h"
#include "kivObject.h"
#include "kivThreadRunner.h"

class kivApplication;
class kivNotificationList;

// An object that belongs to the application: services, user-interface objects and the
// client's controllers. It has an init/exit pair, commands (direct and posted), one
// event-loop timer, one background thread and a list of subscribers; its deletion goes
// through the application's trash, and its creation requests to the application's
// factory. Everything but the thread body runs on the application's event-loop thread.
class kivApplicationObject : public kivObject
{
public:
    kivApplicationObject();
    // Stops its timer and frees the notification list; a thread still running is asked
    // to return and joined (a derived body should be stopped by the derived destructor).
    ~kivApplicationObject() override;
    // It owns its subscribers' list, and its timer and thread belong to it: a copy would
    // free or stop them twice.
    kivApplicationObject(const kivApplicationObject&) = delete;
    kivApplicationObject& operator=(const kivApplicationObject&) = delete;

    unsigned long GetName() const override;
    // Into the application's trash; an object without an application is not deleted.
    void ObjectDelete() override;
    // Forwarded to the application's factory; null without one or for the application.
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override;

    virtual void SetApplication(kivApplication* app);
    virtual kivApplicationObject* CopyApplication(kivApplicationObject* other);
    virtual bool Init();
    // Stops this object's timer.
    virtual void Exit();
    virtual bool OnCommand(unsigned long command, unsigned long p1, void* p2);
    virtual void TimerCallback();
    virtual void OnTimerCallback();
    virtual void ThreadCallback();
    virtual void PostCommand(kivApplicationObject* target, unsigned long command, unsigned long p1, void* p2);
    virtual void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value);

    kivApplication* GetApplication() const { return application; }

    bool TimerStart(double seconds, bool once, bool notIdle);
    bool TimerStop();
    void SystemSleep(double seconds);
    // Written only by the application's timer operations.
    EventLoopTimers::Timer* GetTimerReference() const { return timerReference; }
    void SetTimerReference(EventLoopTimers::Timer* timer) { timerReference = timer; }

    // Runs ThreadCallback on a new thread; false while a body runs or was not stopped.
    bool ThreadStart();
    // Asks the body to return without waiting; true when a thread was started.
    bool ThreadLeave();
    // Asks the body to return and waits up to timeout seconds; true when it returned.
    bool ThreadStop(double timeout);
    // Polled by the body: false once it has been asked to return.
    bool ThreadKeepRunning() const;

    void NotificationAdd(unsigned long code, kivApplicationObject* receiver, unsigned long data);
    void NotificationRemove(unsigned long code, kivApplicationObject* receiver);
    // The list that senders Send through; null before the first NotificationAdd.
    kivNotificationList* GetNotificationList() const { return notifications; }

private:
    kivApplication* application = nullptr;
    EventLoopTimers::Timer* timerReference = nullptr;
    kivNotificationList* notifications = nullptr;
    kivThreadRunner thread;
};
