/*
 * Checks how the drawn position of a smooth dragger follows its user value over time. Unless the
 * speed is 0, setting a user value only sets the target; the test then ticks the fixture's window
 * manager by hand and records the drawn position after each step. The table lists these positions
 * for whole sequences of values, ticks and attribute changes, and each glide must end with the
 * animation stopped and the dragger off the tick. Two further tests cover a widget that leaves the
 * tree during a glide and a dragger that has no tick at all.
 */
#include "BehaviourTestObjects.h"

#include <gtest/gtest.h>

namespace
{
using namespace behavetest;

using Trace = std::vector<int>;

// first, first + step, ... up to last.
Trace Ramp(int first, int last, int step)
{
    // The sign of step gives the direction, and step must not be 0, as p would never move on. The
    // last value is included when the steps meet it: Ramp(4, 20, 4) is 4, 8, 12, 16, 20.
    Trace ramp;
    for (int p = first; step > 0 ? p <= last : p >= last; p += step)
        ramp.push_back(p);
    return ramp;
}

Trace Join(std::initializer_list<Trace> parts)
{
    Trace joined;
    for (const Trace& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

struct Op
{
    enum Kind
    {
        user,
        attribute,
        ticks
    } kind;
    // Holds a tick count or an attribute value as well as a user value; the test casts it back to
    // a whole number for those two.
    float value;
    const char* code = "";
};

Op User(float value)
{
    return {Op::user, value};
}
Op Ticks(int count)
{
    return {Op::ticks, static_cast<float>(count)};
}
Op Attribute(const char* code, long value)
{
    return {Op::attribute, static_cast<float>(value), code};
}

struct GlideCase
{
    const char* name;
    std::vector<Op> ops;
    Trace shown; // after each user value, attribute and tick
    int restarts;
};

// Ticks are 1/32 s and both ranges 0..128 unless a case says otherwise: at speed 1
// the drawn position moves 4 a tick.
const std::vector<GlideCase> kGlideCases = {
    {"speed 1: the whole range in one second, in even steps, ending on the target",
     {User(128), Ticks(33)},
     Join({{0}, Ramp(4, 128, 4), {128}}),
     0},
    {"speed 2 takes half the time", {Attribute("Smoo", 200), User(128), Ticks(16)}, Join({{0, 0}, Ramp(8, 128, 8)}), 0},
    {"speed 0 jumps at once", {Attribute("Smoo", 0), User(70), Ticks(1)}, {0, 70, 70}, 0},
    {"a nearer target on the same side ends the running leg there",
     {User(128), Ticks(5), User(60), Ticks(11)},
     Join({{0}, Ramp(4, 20, 4), {20}, Ramp(24, 60, 4), {60}}),
     0},
    {"a farther target on the same side ends the running leg there",
     {User(50), Ticks(5), User(128), Ticks(27)},
     Join({{0}, Ramp(4, 20, 4), {20}, Ramp(24, 128, 4)}),
     0},
    {"a target behind the drawn position starts a new leg from it",
     {User(128), Ticks(5), User(0), Ticks(6)},
     Join({{0}, Ramp(4, 20, 4), {20}, Ramp(16, 0, -4), {0}}),
     1},
    {"a reversal lands on a target between the start and the drawn position",
     {User(128), Ticks(10), User(30), Ticks(3)},
     Join({{0}, Ramp(4, 40, 4), {40, 36, 32, 30}}),
     1},
    {"a reversed display range still glides to its target",
     {Attribute("dMin", 128), Attribute("dMax", 0), User(64), Ticks(16)},
     Join({{0, 0, 0}, Ramp(4, 64, 4)}),
     0},
    {"a negative speed glides as a positive one",
     {Attribute("Smoo", -100), User(128), Ticks(32)},
     Join({{0, 0}, Ramp(4, 128, 4)}),
     0},
    {"speed set to 0 during a glide lands on the next tick",
     {User(128), Ticks(2), Attribute("Smoo", 0), Ticks(2)},
     {0, 4, 8, 8, 128, 128},
     0},
};

using kivUiBehaviourSmoothDraggerTest = BehaviourFixture;

TEST_F(kivUiBehaviourSmoothDraggerTest, TheDrawnPositionGlidesTickByTick)
{
    for (const GlideCase& c : kGlideCases)
    {
        SCOPED_TRACE(c.name);
        BehaveWidget* widget = app.AddWidget(root, "smoo", "knob", 0, 0, 10, 10);
        // 12800 is in hundredths and makes the user maximum 128, the same as the display maximum,
        // so user values and drawn positions are the same numbers. At speed 1 a tick of 1/32 s
        // then moves 128 / 32 = 4. A case's own attributes come later and replace these.
        widget->SetAttribute(kivCode("uMax"), 12800L);
        widget->SetAttribute(kivCode("dMax"), 128L);
        auto* dragger = dynamic_cast<kivUiBehaviourSmoothDragger*>(widget->GetBehaviour());
        ASSERT_NE(dragger, nullptr);
        TickingWindowManager* ticker = app.Ticker();
        ticker->restarts = 0;
        app.log.clear();

        Trace shown;
        for (const Op& op : c.ops)
        {
            if (op.kind == Op::ticks)
            {
                // Each tick is recorded by itself, so a tick beyond the end shows as a repeated
                // position, such as the second 128 after 33 ticks.
                for (int i = 0; i < static_cast<int>(op.value); ++i)
                {
                    ticker->Tick();
                    shown.push_back(static_cast<int>(dragger->GetDisplayValue()));
                }
                continue;
            }
            if (op.kind == Op::user)
                dragger->SetUserValue(op.value);
            else
                widget->SetAttribute(kivText(op.code).ToSignature(), static_cast<long>(op.value));
            shown.push_back(static_cast<int>(dragger->GetDisplayValue()));
        }

        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ticker->restarts, c.restarts);
        EXPECT_FALSE(dragger->IsAnimating());
        EXPECT_FALSE(ticker->IsRegistered(dragger)) << "the tick is left once the target is reached";
        // Every move of the drawn position redraws the owner, and nothing else does.
        size_t moves = 0;
        // Starting at 1 misses no move, since every case's list begins with 0, where the drawn
        // position starts. With speed 0 the positions 0, 70, 70 hold one move, so one redraw is
        // expected.
        for (size_t i = 1; i < shown.size(); ++i)
            moves += shown[i] != shown[i - 1] ? 1 : 0;
        EXPECT_EQ(app.log.size(), moves);
        widget->Exit();
    }
}

TEST_F(kivUiBehaviourSmoothDraggerTest, LeavingTheTreeDuringAGlideLeavesTheTick)
{
    BehaveWidget* widget = app.AddWidget(root, "smoo", "knob", 0, 0, 10, 10);
    kivUiBehaviour* dragger = widget->GetBehaviour();
    dragger->SetUserValue(100);
    // Without this check the one after Exit could pass for a dragger that never joined the tick.
    ASSERT_TRUE(app.Ticker()->IsRegistered(dragger));
    widget->Exit();
    EXPECT_FALSE(app.Ticker()->IsRegistered(dragger));
}

// Without a window manager that keeps UI timers there is no tick: the value is drawn
// at once rather than never.
TEST(kivUiBehaviourSmoothDragger, WithoutAUiTickTheValueIsDrawnAtOnce)
{
    kivUiBehaviourSmoothDragger dragger;
    EXPECT_TRUE(dragger.SetUserValue(60));
    EXPECT_FLOAT_EQ(dragger.GetDisplayValue(), 60);
    EXPECT_FALSE(dragger.IsAnimating());
}
}
