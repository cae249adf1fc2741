/*
 * Turns the wheel tick by tick: TurnTo sets a target angle, and Step moves the angle towards it
 * or, once there, creeps on.
 */
#include "Windows/People/PeopleWheelRotation.h"

namespace VokeriApplication
{
void PeopleWheelRotation::TurnTo(int id, int position, int count)
{
    if (id == lastTalker || count <= 0)
        return;
    const int whole = static_cast<int>(angle);
    int turns = whole / 360;
    const int rest = whole - 360 * turns;
    // At angle 650 with position 1 of 4, top is 270 and rest 290, so the target goes one turn
    // further, to 990.
    const int top = 360 - position * (360 / count);
    if (rest > top)
        ++turns;
    target = static_cast<float>(360 * turns + top);
    lastTalker = id;
}

void PeopleWheelRotation::Step()
{
    if (angle < target)
    {
        const float slowest = (target - angle) / 30 + 1;
        speed = speed + 1 < slowest ? speed + 1 : slowest;
        angle += speed;
    }
    else
    {
        speed = kCreep;
        angle += kCreep;
    }
    if (angle >= kWrap)
    {
        angle -= kWrap;
        target -= kWrap;
    }
}
}
