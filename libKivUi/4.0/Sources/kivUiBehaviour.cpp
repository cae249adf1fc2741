/*
 * Neutral defaults for what a kivUbo asks of its behaviour. The mouse handlers and OnHit return
 * false, which lets the owner go on with its own handling; the getters give zero or false, and the
 * value and range setters ignore what they get. Numeric attributes are turned into calls to the
 * range setters, so a derived behaviour can override those without decoding the codes itself.
 */
#include "kivUiBehaviour.h"

void kivUiBehaviour::Exit()
{
    TimerUiStop();
    kivUiTimered::Exit();
}

void kivUiBehaviour::SetUboReference(kivUbo* newOwner)
{
    owner = newOwner;
}

bool kivUiBehaviour::OnHit()
{
    // False makes kivUbo::OnBehaveHit go on to the owner's own OnHit, which notifies subscribers
    // and tells the parent.
    return false;
}

bool kivUiBehaviour::OnMouseMove(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::OnMouseClickDown(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::OnMouseClickMove(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::OnMouseClickUp(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::OnMouseWheel(const kivPoint&, long)
{
    return false;
}

bool kivUiBehaviour::OnMouseClickDownFirstIn(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::OnMouseClickMoveIn(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::OnMouseClickMoveOut(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::OnMouseClickUpLastOut(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::OnMouseClickUpLastIn(const kivPoint&)
{
    return false;
}

bool kivUiBehaviour::GetClicked()
{
    return false;
}

unsigned char kivUiBehaviour::GetStatus()
{
    return 0;
}

void kivUiBehaviour::SetClicked(bool)
{
}

void kivUiBehaviour::SetStatus(bool)
{
}

void kivUiBehaviour::SimulateHit()
{
}

bool kivUiBehaviour::OnSetActive(bool)
{
    return false;
}

float kivUiBehaviour::GetDisplayValue()
{
    return 0.0f;
}

void kivUiBehaviour::SetDisplayValue(float)
{
}

void kivUiBehaviour::SetDisplayMin(long)
{
}

void kivUiBehaviour::SetDisplayMax(long)
{
}

float kivUiBehaviour::GetUserValue()
{
    return 0.0f;
}

void kivUiBehaviour::SetUserValue(float)
{
}

long kivUiBehaviour::GetUserValueAsLong()
{
    // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<long>(GetUserValue());
}

void kivUiBehaviour::SetUserValueAsLong(long value)
{
    // A float holds every whole number only up to 16777216; 16777217 is passed on as 16777216.
    SetUserValue(static_cast<float>(value));
}

void kivUiBehaviour::SetUserMin(float)
{
}

void kivUiBehaviour::SetUserMax(float)
{
}

bool kivUiBehaviour::SetAttribute(unsigned long, const kivText&)
{
    return false;
}

void kivUiBehaviour::SetAttribute(unsigned long code, long value)
{
    // The user range comes in hundredths.
    switch (code)
    {
    case kivCode("dMin"):
        SetDisplayMin(value);
        break;
    case kivCode("dMax"):
        SetDisplayMax(value);
        break;
    case kivCode("uMin"):
        // Divided as a double so that the fraction survives: 250 sets a minimum of 2.5.
        SetUserMin(static_cast<float>(value / 100.0));
        break;
    case kivCode("uMax"):
        SetUserMax(static_cast<float>(value / 100.0));
        break;
    default:
        break;
    }
}
