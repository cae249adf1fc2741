#pragma once
#include "Services/HotKeyDelegate.h"
#include "X11KeyGrab.h"
#include "kivApplicationObject.h"

class kivText;
class kivTextsList;
class kivWindow;

namespace VokeriApplication
{
// The talk hot key: one function key of the keyboard grabbed for the whole desktop, so
// that holding it talks also while another program is in front. Its press and release
// reach the delegate on the main thread, one each however long the key is held. Main
// thread only.
class HotKeyController : public kivApplicationObject, private X11KeyGrab::Listener
{
public:
    HotKeyController();
    // Uninstalls.
    ~HotKeyController() override;

    // The names of the keys that can be chosen, in table order ("F5" to "F8"); the list
    // is emptied first.
    static void ReadList(kivTextsList& list);
    // Removes the previous key, then grabs the key of that name (ASCII case ignored). An
    // empty name or one outside the list installs nothing. False when nothing was
    // installed; a key another program holds is refused with a line on standard output.
    // The window (may be null) lends its application.
    bool Install(kivWindow* window, const kivText& name, HotKeyDelegate* delegate);
    void Uninstall();
    bool IsInstalled() const { return installed; }

private:
    void OnGrabbedKeyPressed() override;
    void OnGrabbedKeyReleased() override;

    bool installed = false;
    HotKeyDelegate* delegate = nullptr; // not owned
    kivWindow* window = nullptr;        // not owned
    X11KeyGrab grab;
};
}
