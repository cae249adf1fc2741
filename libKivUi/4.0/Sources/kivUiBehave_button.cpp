/*
 * Keeps a button's pressed look in step with the mouse and turns a release inside into a hit on
 * the owner. A press sets the look, drags in and out switch it, and the release clears it before
 * the hit goes out. A simulated hit shows the same look until the timer clears it.
 */
#include "kivUiBehave_button.h"

namespace
{
constexpr double kSimulatedPressSeconds = 0.2;
}

void kivUiBehave_button::TimerCallback()
{
    clicked = false;
    OwnerStateChanged();
}

bool kivUiBehave_button::OnMouseClickDownFirstIn(const kivPoint&)
{
    if (!active)
        return false;
    // An owner that cannot show the pressed look is hit on the press itself.
    if (!OwnerCanHilite())
    {
        OwnerBehaveHit();
        return true;
    }
    clicked = true;
    OwnerStateChanged();
    return true;
}

bool kivUiBehave_button::OnMouseClickMoveIn(const kivPoint&)
{
    return ShowPressed(true);
}

bool kivUiBehave_button::OnMouseClickMoveOut(const kivPoint&)
{
    return ShowPressed(false);
}

bool kivUiBehave_button::OnMouseClickUpLastIn(const kivPoint&)
{
    // While inactive the release still counts as handled but makes no hit.
    if (!active)
        return true;
    // The look is reset first because the hit may close the owner's window.
    clicked = false;
    OwnerStateChanged();
    OwnerBehaveHit();
    return true;
}

bool kivUiBehave_button::GetClicked()
{
    return clicked;
}

unsigned char kivUiBehave_button::GetStatus()
{
    return status ? 1 : 0;
}

void kivUiBehave_button::SetClicked(bool newClicked)
{
    if (clicked == newClicked)
        return;
    clicked = newClicked;
    OwnerStateChanged();
}

void kivUiBehave_button::SetStatus(bool newStatus)
{
    if (status == newStatus)
        return;
    status = newStatus;
    OwnerStateChanged();
}

void kivUiBehave_button::SimulateHit()
{
    clicked = true;
    OwnerStateChanged();
    // Started before the hit: a hit that closes the owner's window exits this
    // behaviour, which stops the timer; started after, it would outlive the owner.
    TimerStart(kSimulatedPressSeconds, true, true);
    OwnerBehaveHit();
}

bool kivUiBehave_button::OnSetActive(bool newActive)
{
    active = newActive;
    return true;
}

bool kivUiBehave_button::ShowPressed(bool pressed)
{
    if (!active)
        return true;
    clicked = pressed;
    OwnerStateChanged();
    return true;
}
