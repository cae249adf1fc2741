#include "kivUiBehave_checkBox.h"

#include "kivUbo.h"

bool kivUiBehave_checkBox::OnHit()
{
    kivUbo* owner = GetOwner();
    if (!IsActiveBehaviour() || !owner)
        return false;
    owner->SetValue(owner->GetValue() == 0 ? 1 : 0);
    owner->OnStateChanged();
    owner->OnHit();
    return true;
}

// The hit redraws the owner; the pressed look ends without a redraw of its own.
bool kivUiBehave_checkBox::OnMouseClickUpLastIn(const kivPoint&)
{
    if (!IsActiveBehaviour())
        return true;
    ClearClickedQuietly();
    OwnerBehaveHit();
    return true;
}
