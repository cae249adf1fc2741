/*
 * Rolls through a list of lines by calling the mouse methods directly and checks the line, its
 * text and the hits that reach the recording surface. A drag counts from the press or from the
 * last step taken, so the order of the moves matters. Setting a value moves the line as well but
 * gives no hit.
 */
#include "kivUiSystemRollingText.h"

#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A rolling text on the recording surface, not created: it needs no display to roll.
class SystemRollingTextTest : public widgettest::WidgetFixture
{
protected:
    // The roll is added to the surface before any test runs; its hits and its focus are read from
    // there.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WidgetFixture::SetUp());
        roll = new kivUiSystemRollingText;
        roll->Dynamic();
        roll->SetSignature(kivCode("roll"));
        roll->SetApplication(&app);
        ASSERT_TRUE(surface->ChildsAdd(roll));
    }

    void SetLines(const char* lines) { roll->SetAttribute(kivCode("cont"), kivText(lines)); }
    std::string Shown() { return roll->GetText(); }
    size_t Hits() const { return surface->hits.size(); }

    kivUiSystemRollingText* roll = nullptr;
};
}

TEST_F(SystemRollingTextTest, DraggingRollsTwoPixelsALineAddingUpSlowMovesAndStoppingAtTheEnds)
{
    // A step starts the count afresh at the pointer and drops an odd pixel: 100 to 91 is 9 / 2 = 4
    // lines, and 90 is then 1 pixel from 91, not 2 from 92. A move too small for a step keeps the
    // old start, so 89 is 2 from 91.
    const struct
    {
        int y;
        long line;
        const char* shown;
        size_t hits;
    } drags[] = {
        {91, 4, "e", 1},  // 9 up: 4 lines
        {90, 4, "e", 1},  // 1 up: nothing yet
        {89, 4, "e", 2},  // 2 up since the last step: one line, held at the end, still a hit
        {200, 0, "a", 3}, // far down: held at the first line
        {199, 0, "a", 3}, {197, 1, "b", 4}, {200, 0, "a", 5}, // 3 down is one line: the step is truncated toward zero
    };
    SetLines("a\nb\nc\nd\ne");
    roll->OnMouseDown(kivPoint(10, 100));
    EXPECT_EQ(surface->GetFocus(), roll);
    for (const auto& drag : drags)
    {
        SCOPED_TRACE(drag.y);
        roll->OnMouseDragged(kivPoint(10, drag.y));
        EXPECT_EQ(roll->GetValue(), drag.line);
        EXPECT_EQ(Shown(), drag.shown);
        EXPECT_EQ(Hits(), drag.hits);
    }
    EXPECT_EQ(surface->hits.back(), "roll");
    roll->OnMouseUp(kivPoint(10, 200));
    EXPECT_EQ(surface->GetFocus(), nullptr);
}

TEST_F(SystemRollingTextTest, SetValueShowsOnlyALineThatExistsAndSendsNoHit)
{
    const struct
    {
        long value;
        long line;
        const char* shown;
    } cases[] = {
        {2, 2, "c"}, {5, 2, "c"}, {-1, 2, "c"}, {0, 0, "a"}, {4, 4, "e"},
    };
    SetLines("a\nb\nc\nd\ne");
    EXPECT_EQ(Shown(), "") << "a new list shows nothing until a value is set";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        roll->SetValue(c.value);
        EXPECT_EQ(roll->GetValue(), c.line);
        EXPECT_EQ(Shown(), c.shown);
    }
    EXPECT_EQ(Hits(), 0u);
}

TEST_F(SystemRollingTextTest, WithoutLinesDragsDoNothing)
{
    for (const char* lines : {static_cast<const char*>(nullptr), ""})
    {
        SCOPED_TRACE(lines ? "empty list" : "no list");
        if (lines)
            SetLines(lines);
        roll->OnMouseDown(kivPoint(0, 100));
        roll->OnMouseDragged(kivPoint(0, 50));
        roll->OnMouseDragged(kivPoint(0, 150));
        roll->OnMouseUp(kivPoint(0, 150));
        EXPECT_EQ(roll->GetValue(), 0);
        EXPECT_EQ(Shown(), "");
        EXPECT_EQ(Hits(), 0u);
    }
}
