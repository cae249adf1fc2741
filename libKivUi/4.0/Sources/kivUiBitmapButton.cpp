/*
 * Chooses a button's bitmap from its enabled, clicked and status flags, and supplies the button
 * behaviour that holds the last two.
 */
#include "kivUiBitmapButton.h"

#include "kivUiBehave_button.h"

unsigned long kivUiBitmapButton::GetName() const
{
    return kivCode("iBbt");
}

kivUiBehaviour* kivUiBitmapButton::NewBehaviour()
{
    return new kivUiBehave_button;
}

// A disabled button without a disabled face shows its state's.
long kivUiBitmapButton::GetShownFace()
{
    if (!IsEnabled() && GetFace(kDisabled))
        return kDisabled;
    kivUiBehaviour* behaviour = GetBehaviour();
    if (!behaviour)
        return kReleasedOff;
    // The on faces lie kReleasedOn above the off faces, so one sum covers four cases.
    return (behaviour->GetClicked() ? kPressedOff : kReleasedOff) + (behaviour->GetStatus() ? kReleasedOn : 0);
}
