// Keys go down a chain of keyboard focus stacks: each object passes a key to the front
// entry of its stack, and the object at the end of the chain, whose own stack is empty,
// reports it to its subscribers. Acquiring puts the object in front of its parent's
// stack and the parent in front of its own parent's, up to the root, so every stack on
// the path holds one entry for each acquisition below it. Event-loop thread only.
#include "kivUbo.h"

#include "kivNotificationList.h"

#include <algorithm>

namespace
{
constexpr unsigned long kNotifyKeyDown = kivCode("kedo");
constexpr unsigned long kNotifyKeyRepeat = kivCode("kere");
constexpr unsigned long kNotifyKeyUp = kivCode("keup");

bool Holds(const kivUbo& holder, const kivUbo* object)
{
    const auto& stack = holder.GetKeyboardFocusStack();
    return std::find(stack.begin(), stack.end(), object) != stack.end();
}

bool IsSelfOrAncestor(const kivUbo* candidate, const kivUbo* of)
{
    for (const kivUbo* at = of; at; at = at->GetParent())
        if (at == candidate)
            return true;
    return false;
}

void SendKey(kivUbo& ubo, unsigned long code, unsigned long character)
{
    if (kivNotificationList* list = ubo.GetNotificationList())
        list->Send(code, character);
}
}

void kivUbo::OnKeyDown(unsigned long character)
{
    SendKey(*this, kNotifyKeyDown, character);
}

void kivUbo::OnKeyRepeat(unsigned long character)
{
    SendKey(*this, kNotifyKeyRepeat, character);
}

void kivUbo::OnKeyUp(unsigned long character)
{
    SendKey(*this, kNotifyKeyUp, character);
}

void kivUbo::PassKeyDown(unsigned long character)
{
    if (keyboardFocusStack.empty())
        OnKeyDown(character);
    else
        keyboardFocusStack.front()->PassKeyDown(character);
}

void kivUbo::PassKeyRepeat(unsigned long character)
{
    if (keyboardFocusStack.empty())
        OnKeyRepeat(character);
    else
        keyboardFocusStack.front()->PassKeyRepeat(character);
}

void kivUbo::PassKeyUp(unsigned long character)
{
    if (keyboardFocusStack.empty())
        OnKeyUp(character);
    else
        keyboardFocusStack.front()->PassKeyUp(character);
}

void kivUbo::AcquireKeyboardFocus()
{
    if (parent)
        parent->AcquireKeyboardFocus(this);
}

// An object cannot stand in its own stack or in a descendant's: keys would go round
// that loop for ever.
void kivUbo::AcquireKeyboardFocus(kivUbo* object)
{
    if (!object || IsSelfOrAncestor(object, this))
        return;
    keyboardFocusStack.push_front(object);
    AcquireKeyboardFocus();
}

// Asks the nearest ancestor that holds this object: the parent when the object asked
// for the keyboard itself, a farther one when that ancestor put it in its own stack
// (SwitchKeyboardFocus may). Nothing when none holds it.
void kivUbo::ReleaseKeyboardFocus()
{
    for (kivUbo* holder = parent; holder; holder = holder->parent)
        if (Holds(*holder, this))
        {
            holder->ReleaseKeyboardFocus(this);
            return;
        }
}

// Takes out the object's most recent entry, not whatever stands in front: a release by
// an object that no longer has the keyboard must not take it from the one that has it.
// Only a removed entry is passed on, so the ancestors' entries stay matched.
void kivUbo::ReleaseKeyboardFocus(kivUbo* object)
{
    auto entry = std::find(keyboardFocusStack.begin(), keyboardFocusStack.end(), object);
    if (!object || entry == keyboardFocusStack.end())
        return;
    keyboardFocusStack.erase(entry);
    ReleaseKeyboardFocus();
}

void kivUbo::SwitchKeyboardFocus(kivUbo* object)
{
    kivUbo* current = GetFinalKeyboardFocus();
    if (current == object)
        return;
    if (current)
        current->ReleaseKeyboardFocus();
    AcquireKeyboardFocus(object);
}

kivUbo* kivUbo::GetFinalKeyboardFocus()
{
    if (keyboardFocusStack.empty())
        return nullptr;
    kivUbo* front = keyboardFocusStack.front();
    kivUbo* further = front->GetFinalKeyboardFocus();
    return further ? further : front;
}
