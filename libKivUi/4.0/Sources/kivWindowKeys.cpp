/*
 * Finds the items of a window that stand for its default and cancel actions, and tells whether a
 * button is active. Each lookup first walks the tree for a mark held in one attribute, then walks
 * it again by signature if no mark turned up. Both walks pass over a hidden item with all that
 * lies under it, and nothing is cached, so the answer follows the window's present state.
 */
#include "kivWindowKeys.h"

#include "kivUbo.h"
#include "kivUiBehave_button.h"

namespace
{
constexpr unsigned long kMark = kivCode("defa");
}

kivUbo* kivWindowKeys::DefaultButton(kivUbo& window)
{
    if (kivUbo* marked = Marked(window, "1"))
        return marked;
    return Named(window, kivCode("Okay"));
}

kivUbo* kivWindowKeys::CancelButton(kivUbo& window)
{
    if (kivUbo* marked = Marked(window, "2"))
        return marked;
    // Each signature gets a walk of its own, so a 'Canc' deep in the tree wins over a 'canc' near
    // the top.
    if (kivUbo* cancel = Named(window, kivCode("Canc")))
        return cancel;
    return Named(window, kivCode("canc"));
}

bool kivWindowKeys::IsActiveButton(kivUbo& button)
{
    if (auto* behaviour = dynamic_cast<kivUiBehave_button*>(button.GetBehaviour()))
        return behaviour->IsActiveBehaviour();
    return button.IsActive();
}

// Depth first, in the order of the children, through shown items only.
kivUbo* kivWindowKeys::Marked(kivUbo& under, const char* mark)
{
    for (long i = 0; i < under.GetCount(); ++i)
    {
        kivUbo* child = under.GetItemIndex(i);
        if (!child || !child->IsVisible())
            continue;
        kivText value;
        if (child->GetAttribute(kMark, value) && value.IsEqual(mark))
            return child;
        if (kivUbo* found = Marked(*child, mark))
            return found;
    }
    return nullptr;
}

kivUbo* kivWindowKeys::Named(kivUbo& under, unsigned long name)
{
    for (long i = 0; i < under.GetCount(); ++i)
    {
        kivUbo* child = under.GetItemIndex(i);
        if (!child || !child->IsVisible())
            continue;
        if (child->GetSignature() == name)
            return child;
        if (kivUbo* found = Named(*child, name))
            return found;
    }
    return nullptr;
}
