/*
 * Offers a fixed set of function keys, grabs the chosen one through X11KeyGrab and forwards its
 * press and release to the delegate. The installed flag records whether there is a grab to
 * release, which makes a repeated Uninstall harmless.
 */
#include "Services/HotKeyController.h"

#include "kivTextsList.h"
#include "kivWindow.h"

namespace VokeriApplication
{
namespace
{
// The keys that can be chosen, each named as the X server names it; ended by a null name.
const char* const cHotKeyCodes[] = {"F5", "F6", "F7", "F8", nullptr};

// Returns the table's own string and not the caller's text, so the grab gets the exact spelling:
// "f5" yields "F5".
const char* KeyNamed(const kivText& name)
{
    for (const char* const* key = cHotKeyCodes; *key; ++key)
        if (name.Similar(*key))
            return *key;
    return nullptr;
}
}

HotKeyController::HotKeyController() : grab(*this)
{
}

HotKeyController::~HotKeyController()
{
    Uninstall();
}

void HotKeyController::ReadList(kivTextsList& list)
{
    list.CleanAll();
    for (const char* const* key = cHotKeyCodes; *key; ++key)
        list.Add(*key);
}

bool HotKeyController::Install(kivWindow* newWindow, const kivText& name, HotKeyDelegate* newDelegate)
{
    // The old key goes before the new name is checked, so an unknown name leaves no key installed.
    Uninstall();
    const char* key = KeyNamed(name);
    if (!key)
        return false;
    window = newWindow;
    delegate = newDelegate;
    if (window)
        CopyApplication(window);
    installed = grab.Grab(key);
    return installed;
}

void HotKeyController::Uninstall()
{
    if (!installed)
        return;
    grab.Release();
    installed = false;
}

void HotKeyController::OnGrabbedKeyPressed()
{
    if (delegate)
        delegate->HotKeyPressed(this);
}

void HotKeyController::OnGrabbedKeyReleased()
{
    if (delegate)
        delegate->HotKeyReleased(this);
}
}
