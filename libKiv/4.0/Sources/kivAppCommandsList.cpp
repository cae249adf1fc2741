/*
 * Keeps posted commands in the order they came and sends one to its target per timer tick,
 * stopping the timer on the first tick that finds none left.
 */
#include "kivAppCommandsList.h"

void kivAppCommandsList::Append(const comds_elem_data& command)
{
    commands.push_back(command);
}

void kivAppCommandsList::TimerCallback()
{
    if (commands.empty())
    {
        TimerStop();
        return;
    }
    comds_elem_data next = commands.front();
    commands.pop_front();
    if (next.target)
        next.target->OnCommand(next.command, next.p1, next.p2);
}
