#pragma once
#include "kivUiBitmapText.h"

// A label that shows one line of its content ('cont', one entry a line) and rolls
// through the lines when dragged vertically, one line per 2 pixels, upwards to later
// lines; its value is the line shown, and every applied step hits. It takes the mouse
// only with 'Clik' set, and a press alone does not hit. Event-loop thread only.
class kivUiBitmapTextRolling : public kivUiBitmapText
{
public:
    unsigned long GetName() const override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    void OnMouseDown(const kivPoint& point) override;
    // Shows line n when the content has it; otherwise nothing changes.
    void SetValue(long value) override;
    long GetValue() override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiBitmapText::SetAttribute;

private:
    long lineCount = -1; // -1 until content is set
    kivText content;
    kivPoint lastPoint; // where the last step was applied
    long currentLine = 0;
};
