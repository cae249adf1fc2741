#pragma once
#include "kivApplicationObject.h"

#include <deque>

// One posted command. The target is a plain pointer: it must outlive its commands.
struct comds_elem_data
{
    kivApplicationObject* target;
    unsigned long command;
    unsigned long p1;
    void* p2;
};

// The application's queue of posted commands, delivered one per tick of its own
// repeating timer (started by the application when the first command arrives).
class kivAppCommandsList : public kivApplicationObject
{
public:
    void Append(const comds_elem_data& command);
    size_t Count() const { return commands.size(); }
    // Delivers the oldest command to its target's OnCommand; stops the timer when
    // there is none. A command posted during the delivery waits for the next tick.
    void TimerCallback() override;

private:
    std::deque<comds_elem_data> commands;
};
