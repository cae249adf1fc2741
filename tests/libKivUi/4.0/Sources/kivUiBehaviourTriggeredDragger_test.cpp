/*
 * Checks a dragger whose user value is the index of a frame and whose drawn position is that
 * frame's position. One table builds the frame list from layout codes, a second picks frames by
 * user value with gliding turned off, and the last test runs the glide on the fixture's ticks. The
 * first two use draggers without an owner, the last a widget in the tree, since a glide needs a
 * tick.
 */
#include "BehaviourTestObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace behavetest;

using Positions = std::vector<int32_t>;

struct Frame
{
    const char* code;
    long position;
};

struct ListCase
{
    const char* name;
    std::vector<Frame> frames;
    Positions expected;
};

// Frames are set in the order given, and a later code can shorten the list: with 5, 40, 90 in
// place, a 0 for FrP1 cuts it back to the single 5. A 0 for FrP0 leaves a list of one zero
// instead.
const std::vector<ListCase> kListCases = {
    {"listed in order", {{"FrP0", 0}, {"FrP1", 40}, {"FrP2", 90}}, {0, 40, 90}},
    {"a zero after the first ends the list", {{"FrP0", 5}, {"FrP1", 40}, {"FrP2", 90}, {"FrP1", 0}}, {5}},
    {"a zero past the end changes nothing", {{"FrP0", 5}, {"FrP1", 40}, {"FrP3", 0}}, {5, 40}},
    {"a gap fills with zero positions", {{"FrP0", 5}, {"FrP3", 70}}, {5, 0, 0, 70}},
    {"the first frame starts a new list", {{"FrP0", 5}, {"FrP1", 40}, {"FrP0", 0}}, {0}},
    {"the tenth frame is the last code", {{"FrP9", 9}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
};

TEST(kivUiBehaviourTriggeredDragger, FramesComeFromTheLayoutCodes)
{
    for (const ListCase& c : kListCases)
    {
        SCOPED_TRACE(c.name);
        kivUiBehaviourTriggeredDragger dragger;
        for (const Frame& frame : c.frames)
            dragger.SetAttribute(kivText(frame.code).ToSignature(), frame.position);
        EXPECT_EQ(dragger.GetFramePositions(), c.expected);
    }
    kivUiBehaviourTriggeredDragger dragger;
    dragger.SetPositionFrame(-1, 10);
    EXPECT_TRUE(dragger.GetFramePositions().empty()) << "a negative index is ignored";
}

struct ChoiceCase
{
    const char* name;
    Positions positions;
    float value;
    // Tells whether the chosen frame changed, not whether the drawn position moved.
    bool changed;
    float frame;
    float display;
};

// Speed 0 here, so the drawn position is the chosen frame's at once.
const std::vector<ChoiceCase> kChoiceCases = {
    {"the nearest frame, halves away from zero", {0, 40, 90}, 1.5f, true, 2, 90},
    {"just below a half rounds down", {0, 40, 90}, 1.49f, true, 1, 40},
    {"below the first frame", {0, 40, 90}, -3, false, 0, 0},
    {"past the last frame", {0, 40, 90}, 1e9f, true, 2, 90},
    {"not a number is the first frame", {0, 40, 90}, std::nanf(""), false, 0, 0},
    {"no frames: nothing changes", {}, 2, false, 0, 0},
    // The first frame is chosen at start; its position is drawn once asked for.
    {"the first frame away from 0 is drawn though the frame stays", {30, 60}, 0, false, 0, 30},
};

TEST(kivUiBehaviourTriggeredDragger, UserValuesChooseTheNearestFrame)
{
    for (const ChoiceCase& c : kChoiceCases)
    {
        SCOPED_TRACE(c.name);
        kivUiBehaviourTriggeredDragger dragger;
        dragger.SetAttribute(kivCode("Smoo"), 0L);
        for (size_t i = 0; i < c.positions.size(); ++i)
            dragger.SetPositionFrame(static_cast<long>(i), c.positions[i]);
        // With positions 0, 40, 90 a value of 1.5 rounds to frame 2, drawn at 90, while 1.49
        // rounds to frame 1, drawn at 40.
        EXPECT_EQ(dragger.SetUserValue(c.value), c.changed);
        EXPECT_FLOAT_EQ(dragger.GetUserValue(), c.frame);
        EXPECT_FLOAT_EQ(dragger.GetDisplayValue(), c.display);
    }
}

using kivUiBehaviourTriggeredDraggerFixture = BehaviourFixture;

// The user range and limits play no part; the frame glides at 2 display ranges a second.
TEST_F(kivUiBehaviourTriggeredDraggerFixture, ChosenFramesGlideAtTwiceTheSmoothSpeed)
{
    BehaveWidget* widget = app.AddWidget(root, "trig", "knob", 0, 0, 10, 10);
    // An lMax of 100 is 1.00 as a user value and would hold a plain dragger at 1; frame 2 is
    // chosen all the same.
    for (const Frame& frame : {Frame{"FrP0", 0}, Frame{"FrP1", 40}, Frame{"FrP2", 128}, Frame{"lMax", 100}})
        widget->SetAttribute(kivText(frame.code).ToSignature(), frame.position);
    // Twice the display range of 128 a second is 256 / 32 = 8 a tick, so frame 2 at 128 is reached
    // on tick 16.
    widget->SetAttribute(kivCode("dMax"), 128L);
    kivUiBehaviour* dragger = widget->GetBehaviour();

    EXPECT_TRUE(dragger->SetUserValue(2));
    EXPECT_FLOAT_EQ(dragger->GetUserValue(), 2);
    std::vector<int> shown;
    for (int tick = 0; tick < 16; ++tick)
    {
        app.Ticker()->Tick();
        shown.push_back(static_cast<int>(dragger->GetDisplayValue()));
    }
    EXPECT_EQ(shown, (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128}));
    EXPECT_FALSE(app.Ticker()->IsRegistered(dragger));
}
}
