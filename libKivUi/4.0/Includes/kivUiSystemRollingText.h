#pragma once
#include "kivUiSystemStaticText.h"

#include <cstdint>

// A native static text showing one line of a list ('cont', one entry a line) that the
// user rolls through by dragging up (next lines) or down (previous lines) over it, one
// line per 2 pixels. The value is the index of the line shown; each drag step that
// moves by at least one line sends a hit, also when held at either end. Drags are
// ignored while the list is unset or empty. UI thread only.
class kivUiSystemRollingText : public kivUiSystemStaticText
{
public:
    unsigned long GetName() const override;
    void OnMouseDown(const kivPoint& point) override;
    void OnMouseDragged(const kivPoint& point) override;
    void OnMouseUp(const kivPoint& point) override;
    // Shows line v; a v that is negative or past the lines changes nothing. No hit.
    void SetValue(long value) override;
    long GetValue() override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiSystemStaticText::SetAttribute;

private:
    kivText lines;
    int32_t lineCount = -1; // -1: no list set
    kivPoint lastPoint;
    int32_t currentLine = 0;
};
