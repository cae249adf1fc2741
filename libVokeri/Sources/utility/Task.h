#pragma once

namespace Vokeri
{
// A cooperative task: begun on its first Process, stepped on the later ones, until it
// ends or is aborted. The hooks do nothing here; a task overrides the ones it needs.
class Task
{
public:
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    virtual void OnBegin() {}
    virtual void OnStep() {}
    virtual void OnEnd() {}
    virtual void OnAbort() {}

    // OnBegin on the first call, OnStep on later ones; nothing once inactive.
    void Process();
    // OnEnd, once, while active.
    void End();
    // OnAbort, once, while active.
    void Abort();
    bool IsActive() const { return active; }

private:
    bool first = true;
    bool active = true; // neither ended nor aborted
};
}
