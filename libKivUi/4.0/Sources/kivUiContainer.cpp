/*
 * A plain container whose children come from a layout named by attribute, with a switch that keeps
 * mouse presses from the base handling.
 */
#include "kivUiContainer.h"

namespace
{
const unsigned long kGoodParents[] = {
    kivCode("iWin"), kivCode("iCon"), kivCode("iSco"), kivCode("iBco"), kivCode("iCos"), kivCode("iBde"), 0};
}

unsigned long kivUiContainer::GetName() const
{
    return kivCode("iCon");
}

void kivUiContainer::Create()
{
    active = true;
    kivUbo::Create();
    // The children are set up last, when the container itself has been created.
    childLayout.Load(*this);
}

bool kivUiContainer::HasChilds()
{
    return true;
}

void kivUiContainer::SetActive(bool newActive)
{
    active = newActive;
}

void kivUiContainer::OnMouseDown(const kivPoint& point)
{
    // An inactive container drops the press here; Create makes it active again.
    if (active)
        kivUbo::OnMouseDown(point);
}

bool kivUiContainer::SetAttribute(unsigned long code, const kivText& value)
{
    // The layout is asked first, and codes it does not know go on to the base.
    return childLayout.SetAttribute(*this, code, value) || kivUbo::SetAttribute(code, value);
}

bool kivUiContainer::GetAttribute(unsigned long code, kivText& out)
{
    return childLayout.GetAttribute(code, out) || kivUbo::GetAttribute(code, out);
}

void kivUiContainer::EnumerateAttributeNames(kivText& out)
{
    out.Set(kivUiChildLayout::kAttributeNames);
}

const unsigned long* kivUiContainer::GetGoodParents()
{
    return kGoodParents;
}
