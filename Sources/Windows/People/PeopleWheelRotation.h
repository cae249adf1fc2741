#pragma once

namespace VokeriApplication
{
// How far the people wheel has turned, in degrees: it creeps on slowly, and turns a new
// talker's place on the ring to the top, fast at first and slowing near it. The angle
// stays within [0, kWrap) (the target moves with it), so the creep is never lost in the
// float's precision after long use. UI thread only.
class PeopleWheelRotation
{
public:
    static constexpr float kCreep = 0.1f; // degrees per tick with nothing to reach
    // Ten turns: the inner ring turns at a tenth of the angle, so at a wrap both rings
    // are drawn where they were.
    static constexpr float kWrap = 3600;

    // The person at `position` of `count` on the ring starts talking: unless it is the
    // last one turned, the target becomes the next angle (not behind the current one)
    // that puts the place at the top.
    void TurnTo(int id, int position, int count);
    // One tick.
    void Step();

    float Angle() const { return angle; }
    // Where the first person of a ring is drawn, in degrees clockwise from the right: at
    // the top of the outer ring for the angle 0; the inner ring turns ten times slower.
    float OuterRingAngle() const { return angle - 90; }
    float InnerRingAngle() const { return angle / 10; }
    float Target() const { return target; }
    float Speed() const { return speed; }

private:
    float angle = 0;
    float target = 0;
    float speed = 0;
    int lastTalker = 0;
};
}
