#pragma once
#include "kivUiDocumentReceiver.h"
#include "kivUiEventsBase.h"
#include "kivWindowAttributes.h"

class kivPath;
class kivWindowManager;
typedef struct _GMainLoop GMainLoop;
typedef struct _GdkEventConfigure GdkEventConfigure;
typedef struct _GtkWindow GtkWindow;

// A top-level window ('iWin'): a GtkWindow whose content is a GtkFixed, on which the
// tree draws and in which the native controls of the tree are placed, over the drawing.
// Its bounds are the content rectangle in screen coordinates. The window attributes
// choose, when Create makes the GtkWindow, its type hint, decorations, resizing and
// modality. It joins the window manager when created and leaves it when its GtkWindow
// goes; a window closed for good (close box, 'clos', Destroy) exits itself from the
// event loop once the call that closed it has returned. Its standard keys: Escape hits
// the cancel button, or closes a secondary window that has none; Return and Enter hit
// the default button (kivWindowKeys), whichever button has the focus, unless a
// multi-line field takes them; Ctrl+W closes a secondary window. UI thread only.
class kivWindow : public kivUiEventsBase, public kivUiDocumentReceiver
{
public:
    kivWindow();
    ~kivWindow() override;

    unsigned long GetName() const override;

    // Hooks: empty here.
    virtual void OnWindowReady();
    virtual void OnWindowActivate();
    virtual void OnWindowDeactivate();
    void OnOpenDocument(kivPath& path) override;
    // Calls OnOpenDocument.
    virtual void OnDropDocument(kivPath& path, kivPoint& point);
    // Paints what is pending now.
    virtual void Flush();
    virtual bool isModifiersShiftPressed();
    virtual bool isModifiersCommandPressed();
    virtual bool isModifiersOptionPressed();
    virtual bool isModifiersControlPressed();
    // Places the window against the parent (or the display, without one); an unknown
    // mode leaves it where it is.
    virtual void RepositionWindow(unsigned long mode, kivWindow* parent, long dx, long dy);
    // The parent is the manager's window of that code.
    virtual void RepositionWindow(unsigned long mode, unsigned long code, long dx, long dy);
    // Init, application, name, Create and AfterCreate of a window the caller made.
    virtual void CompleteSetup(kivApplication* app, unsigned long code);
    // The window becomes a sheet standing over that one.
    virtual void UseAsParent(kivWindow* window);
    // Runs before the GtkWindow is made: all-zero bounds become (50, 50, 250, 150).
    virtual void OnCreatePrepare();
    virtual bool ConstrainResizingBounds(kivRect& proposed, const kivRect& current);

    void Exit() override;
    void Create() override;
    using kivUbo::Create;
    void Destroy() override;
    void AfterCreate() override;
    void SetBounds(const kivRect& newBounds) override;
    using kivUbo::SetBounds;
    // Held back while updates are locked.
    void Invalidate(const kivRect& area) override;
    using kivUbo::Invalidate;
    // Nested: redraws once the last lock is given back, when something was invalidated.
    void LockUpdates(bool locked) override;
    bool HasChilds() override;
    void OnUpdate(const kivRect& area) override;
    void OnTextChanged() override;
    void OnVisibleChanged() override;
    void OffsetToAbsoluteContainer(kivRect& area) override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    void SetAttribute(unsigned long code, long value) override;
    bool GetAttribute(unsigned long code, kivText& out) override;
    // The GtkWindow; the GtkFixed of the content; null.
    void* GetNativeWindowRef() override;
    void* GetNativeContainerRef() override;
    void* GetNativeGraphicContextRef() override;
    void OffsetMouseAsRelative(kivPoint& point) override;
    void FocusToNextSelectable() override;
    void ClipToVisible(kivRect& area) override;
    // Below the menu bar, when the window has one.
    kivPoint ContentOffset() override;
    bool needsMoveAndDrag() override;
    bool needsKeyRelease() override;
    bool NativeEvent_window(GdkEvent* event) override;
    bool NativeEvent_keyboard(GdkEvent* event) override;
    // The standard keys; any other key (and a standard one nothing takes) is sent to
    // the subscribers ('kedo').
    void OnKeyDown(unsigned long character) override;
    void OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value) override;

    // Files dropped at a point of the content, as URIs ("file:///..."): every one
    // becomes OnDropDocument, or none when one of them is no local file. False when
    // the drop is refused.
    bool ReceiveDrop(const char* const* uris, const kivPoint& point);

    const kivWindowAttributes& Attributes() const { return attributes; }
    bool IsModalLoopRunning() const { return modalLoop != nullptr; }
    // Every window but the one holding the application's menu bar.
    bool IsSecondary();
    // The modal loop returns (when it runs): the window went, or the program ends.
    void EndModalLoop();

private:
    struct Callbacks; // GTK's entry points, in the source file
    bool IsSheet() const;
    kivWindowManager* Manager();
    void MakeContent(GtkWidget* window);
    void ApplyStyle(GtkWindow* window, const kivWindowStyle& style);
    // Size hints for the fixed directions and the limits.
    void ApplySizeLimits();
    void InstallDropHandler();
    int BarHeight() const;
    void Activated(bool active);
    void BoundsChanged(const GdkEventConfigure& configure);
    void RunModalLoop();
    // As the close box: closes when OnAskClose agrees.
    void AskToClose();
    // True when the key was taken.
    bool Cancel();
    bool PressDefault();
    bool FocusTakesReturn();
    // After a close that was no Exit: the window exits from the event loop.
    void ScheduleExit();
    void CancelExit();

    GtkWidget* nativeWindow = nullptr; // weak: null once GTK finalises it
    GtkWidget* content = nullptr;      // the GtkFixed; weak, the same
    kivWindow* sheetParent = nullptr;  // not owned; forgotten when it is destroyed
    kivWindowAttributes attributes;
    GMainLoop* modalLoop = nullptr;         // while the modal loop runs
    unsigned int exitSource = 0;            // the pending deferred Exit (a GLib source)
    kivWindowManager* exitWaiter = nullptr; // the manager told of it; it outlives the wait
    int updateLocks = 0;
    bool redrawHeld = false; // invalidated while locked
    bool exiting = false;
    bool standardKeyTaken = false; // by OnKeyDown, during the key event
};
