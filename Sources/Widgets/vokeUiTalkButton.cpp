#include "Widgets/vokeUiTalkButton.h"

void vokeUiTalkButton::SetActive(bool enabled)
{
    talkEnabled = enabled;
    Invalidate();
}

// The button holds the mouse from press to release: dragging changes nothing.
void vokeUiTalkButton::OnMouseDragged(const kivPoint&)
{
}

void vokeUiTalkButton::OnMouseDown(const kivPoint&)
{
    if (!talkEnabled || GetValue() != kReleased)
        return;
    ShowFace(kPressed);
    SetFocus();
    OnHit();
}

// A release anywhere counts: leaving the button while holding it does not cancel.
void vokeUiTalkButton::OnMouseUp(const kivPoint&)
{
    if (!talkEnabled || GetValue() != kPressed)
        return;
    ShowFace(kReleased);
    ReleaseFocus();
    OnHit();
}

void vokeUiTalkButton::SetValue(long value)
{
    if (value == GetValue())
        return;
    if (GetValue() == kPressed)
    {
        ShowFace(kReleased);
        ReleaseFocus();
        return;
    }
    ShowFace(kPressed);
}

long vokeUiTalkButton::GetValue()
{
    return GetCurrentFace();
}

// The 'Face' command redraws when the face changes.
void vokeUiTalkButton::ShowFace(long face)
{
    OnCommand(kivCode("Face"), static_cast<unsigned long>(face), nullptr);
}
