/*
 * A hit on an active radio button sets its family value to 1 through the parent, in place of the
 * owner's own OnHit.
 */
#include "kivUiBehave_radio.h"

#include "kivUbo.h"

bool kivUiBehave_radio::OnHit()
{
    kivUbo* owner = GetOwner();
    if (!IsActiveBehaviour() || !owner)
        return false;
    kivUbo* parent = owner->GetParent();
    if (!parent || owner->GetFamilyGroup() == 0)
        return true;
    parent->SetFamilyValue(owner->GetFamilyGroup(), owner->GetFamilyIndex(), 1, true);
    return true;
}
