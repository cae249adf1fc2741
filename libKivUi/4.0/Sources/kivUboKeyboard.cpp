// Keys and the keyboard focus stacks: simple bodies for now, passed on by the input
// side.
#include "kivUbo.h"

void kivUbo::OnKeyDown(unsigned long)
{
}

void kivUbo::OnKeyRepeat(unsigned long)
{
}

void kivUbo::OnKeyUp(unsigned long)
{
}

void kivUbo::PassKeyDown(unsigned long)
{
}

void kivUbo::PassKeyRepeat(unsigned long)
{
}

void kivUbo::PassKeyUp(unsigned long)
{
}

void kivUbo::AcquireKeyboardFocus()
{
}

void kivUbo::AcquireKeyboardFocus(kivUbo*)
{
}

void kivUbo::ReleaseKeyboardFocus()
{
}

void kivUbo::ReleaseKeyboardFocus(kivUbo*)
{
}

void kivUbo::SwitchKeyboardFocus(kivUbo*)
{
}

kivUbo* kivUbo::GetFinalKeyboardFocus()
{
    return nullptr;
}
