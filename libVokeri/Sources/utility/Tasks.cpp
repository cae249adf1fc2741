#include "Tasks.h"

#include <algorithm>

namespace Vokeri
{
Tasks::~Tasks()
{
    for (Task* task : tasks)
        task->Abort();
    Process();
}

void Tasks::Run(Task* task)
{
    if (task)
        tasks.push_back(task);
}

void Tasks::Process()
{
    // Indexed, since a turn may run a new task and grow the vector.
    const size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i)
        tasks[i]->Process();
    DeleteInactive();
}

void Tasks::DeleteInactive()
{
    auto inactive = std::stable_partition(tasks.begin(), tasks.end(), [](Task* task) { return task->IsActive(); });
    for (auto it = inactive; it != tasks.end(); ++it)
        delete *it;
    tasks.erase(inactive, tasks.end());
}
}
