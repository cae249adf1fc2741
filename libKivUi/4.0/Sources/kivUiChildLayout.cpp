/*
 * Keeps the name of a widget's child layout and has the widget set up its children from it.
 */
#include "kivUiChildLayout.h"

#include "kivUbo.h"

void kivUiChildLayout::Set(kivUbo& owner, const kivText& layoutName)
{
    name.Set(layoutName);
    // During creation the name is just stored, because the owner's Create calls Load itself once
    // its base is ready.
    if (!owner.IsCreating())
        Load(owner);
}

void kivUiChildLayout::Load(kivUbo& owner)
{
    owner.SetupChildsFromFile(name.c_text());
}

bool kivUiChildLayout::SetAttribute(kivUbo& owner, unsigned long code, const kivText& value)
{
    if (code != kCode)
        return false;
    Set(owner, value);
    return true;
}

bool kivUiChildLayout::GetAttribute(unsigned long code, kivText& out) const
{
    if (code != kCode)
        return false;
    out.Set(name);
    return true;
}
