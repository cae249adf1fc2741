#pragma once
#include "Task.h"

#include <cstddef>
#include <vector>

namespace Vokeri
{
// A list of tasks stepped together; it owns them and deletes each once it is no
// longer active.
class Tasks
{
public:
    Tasks() = default;
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;
    // Aborts every task still active, then deletes them all.
    virtual ~Tasks();

    // Appends a task; the list owns it from now on.
    void Run(Task* task);
    // Gives every task one turn, in the order of Run, then deletes the inactive ones.
    // A task run from inside a turn gets its first turn on the next call.
    void Process();
    size_t Count() const { return tasks.size(); }

private:
    void DeleteInactive();

    std::vector<Task*> tasks;
};
}
