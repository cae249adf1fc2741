/*
 * Places an icon in the middle of a bitmap widget's face, chosen from two by the clicked and
 * status flags of its behaviour. The owner passes its attributes here to name the icons and calls
 * the button or the check variant when it draws.
 */
#include "kivUiFaceIcons.h"

#include "kivBitmap.h"
#include "kivUiBehaviour.h"
#include "kivUiBitmapImage.h"

namespace
{
constexpr unsigned long kIconOn = kivCode("IcOn");
constexpr unsigned long kIconOff = kivCode("IcOf");

// Clicked + 2 x status, as the face index of the state.
long StateOf(kivUbo& owner)
{
    kivUiBehaviour* behaviour = owner.GetBehaviour();
    // A widget without a behaviour can be neither clicked nor on, so it counts as released and
    // off.
    if (!behaviour)
        return kivUiBitmapImage::kReleasedOff;
    return (behaviour->GetClicked() ? 1 : 0) + (behaviour->GetStatus() ? 2 : 0);
}
}

bool kivUiFaceIcons::SetAttribute(kivUiBitmapImage& owner, unsigned long code, const kivText& name)
{
    if (code == kIconOn)
        iconOn = kivUiBitmapImage::BitmapNamed(owner, name);
    else if (code == kIconOff)
        iconOff = kivUiBitmapImage::BitmapNamed(owner, name);
    else
        return false;
    return true;
}

void kivUiFaceIcons::DrawButtonIcon(kivUiBitmapImage& owner, const kivRect& clip) const
{
    // Clicked is the 1 in the state's sum, so odd states are the clicked ones, whatever the
    // status.
    const bool clicked = StateOf(owner) % 2 == 1;
    DrawCentred(owner, clicked ? iconOn : iconOff, 0, clip);
}

void kivUiFaceIcons::DrawCheckIcon(kivUiBitmapImage& owner, const kivRect& clip) const
{
    // Here both icons must be present, whereas a button draws whichever of its icons it has.
    if (!iconOn || !iconOff)
        return;
    const long state = StateOf(owner);
    // The on icon stands for exactly one of clicked and status. A click on a box that is off thus
    // shows on at once, and a click on one that is on shows off.
    const bool showsOn = state == kivUiBitmapImage::kPressedOff || state == kivUiBitmapImage::kReleasedOn;
    DrawCentred(owner, showsOn ? iconOn : iconOff, 1, clip);
}

void kivUiFaceIcons::DrawCentred(kivUiBitmapImage& owner, kivBitmap* icon, long raise, const kivRect& clip)
{
    if (!icon)
        return;
    kivRect placed(icon->GetRect());
    placed.align(owner.GetLocBounds(), kivRectCornerCentre);
    // The offset is negative because v grows downwards: a raise of 1 moves the icon up by 1.
    placed.offset(0, static_cast<int32_t>(-raise));
    owner.DrawBitmap(icon, icon->GetRect(), placed, clip);
}
