#pragma once
#include "kivUbo.h"
#include "kivUiCairoPainter.h"

#include <cstdint>
#include <vector>

typedef union _GdkEvent GdkEvent;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GtkWidget GtkWidget;

// The kivUbo that stands on a native GTK widget: a window's content or a native
// container. It turns GDK pointer and key events into the framework's mouse and key
// calls (points in window content coordinates), draws the tree through OnUpdate when
// GTK draws the widget, keeps the widget's place, size, visibility and sensitivity in
// step with the object, and paints the drawing operations that reach it with Cairo
// during that draw. Subclasses make the widget in Create. Widgets are borrowed: their
// GTK container owns them, and a widget that GTK finalises is forgotten here. UI
// thread only.
class kivUiEventsBase : public kivUbo
{
public:
    kivUiEventsBase() = default;
    // Disconnects whatever handlers are still installed: GTK must not call a dead object.
    ~kivUiEventsBase() override;

    virtual GtkWidget* GetNativeControlRef();
    // Where the tree's content begins in the window that events come to: pointer
    // events reach the tree in content coordinates. (0, 0) here.
    virtual kivPoint ContentOffset();
    // False stops pointer moves and drags, or key releases, from being passed on.
    virtual bool needsMoveAndDrag();
    virtual bool needsKeyRelease();
    virtual void NativeTimerStart(float seconds, kivUbo* target);
    virtual void NativeTimerStop();
    // An event of an installed type; true when handled, which ends GTK's handling.
    virtual bool NativeEvent(GdkEvent* event);
    // Events that are neither pointer nor key events: not handled here; windows answer them.
    virtual bool NativeEvent_window(GdkEvent* event);
    virtual bool NativeEvent_mouse(GdkEvent* event);
    virtual bool NativeEvent_keyboard(GdkEvent* event);
    // One handler on the target's "event" signal for the listed event types (GdkEventType
    // values), asking the target for those events; replaces an earlier installation.
    virtual void InstallEventHandlers(GtkWidget* target, const int* types, unsigned long count);
    virtual void RemoveEventHandlers();
    // The whole object redraws.
    virtual void UserPanelEvent_ControlPanelDraw(short part);
    // Draws the tree whenever GTK draws the native control.
    virtual void InstallUserPanelCallbacks();
    virtual void RemoveUserPanelCallbacks();

    void SetBounds(const kivRect& newBounds) override;
    using kivUbo::SetBounds;
    // The whole native control redraws, whatever the area.
    void Invalidate(const kivRect& area) override;
    using kivUbo::Invalidate;
    void SetActive(bool active) override;
    void DoUpdate() override;
    void OnVisibleChanged() override;
    void OnUpdateFromParent(const kivRect& area) override;
    // Fills, frames, lines and primitives paint within their clip only.
    void DrawFill(const kivRect& area, const kivRect& clip, const kivColor& colour) override;
    void DrawFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long lineWidth) override;
    void DrawLine(long x1, long y1, long x2, long y2, const kivRect& clip, const kivColor& colour,
                  long lineWidth) override;
    // Through the font of the resources' font list: bitmap fonts as 'blen' bitmaps,
    // system fonts as one line on the draw's Cairo context.
    void DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect& clip,
                     const kivText& content, const kivColor& colour) override;
    // The bitmap's CopyInto, source and destination clipped together first; nothing for
    // a null bitmap or a clip that misses the destination.
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip) override;
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip,
                    unsigned long mode, const kivColor& colour) override;
    // Rectangle frames, oval frames and fills, and lines; other kinds paint nothing.
    void DrawPrimitive(kivGraphicPrimitive* primitive) override;
    // The Cairo context of the draw in progress (a cairo_t*), null outside a draw; it
    // stays GTK's: the release does nothing.
    void* AcquireNativeGraphicDeviceContextRef() override;
    void ReleaseNativeGraphicDeviceContextRef(void* context) override;

protected:
    // The widget becomes the native control and is placed and shown as the object is.
    void SetNativeControl(GtkWidget* control);
    // A GtkDrawingArea at the bounds inside a GtkFixed, drawing the tree: a user pane.
    void CreateUserPane(GtkWidget* fixed);

private:
    struct Callbacks; // GTK's entry points, in the source file
    // The parts of source and destination to paint under the clip; false for nothing.
    static bool ClipBitmapAreas(kivBitmap* bitmap, const kivRect& source, const kivRect& destination,
                                const kivRect& clip, kivRect& sourceOut, kivRect& destinationOut);
    bool Listens(int type) const;
    bool SeenAlready(const GdkEvent* event);
    void PlaceNativeControl();
    // A key press answers the repeat when its key is down already.
    void KeyPressed(uint16_t key, unsigned long character);
    void KeyReleased(uint16_t key, unsigned long character);
    void ModifiersChanged(const GdkEventKey& key);

    GtkWidget* nativeControl = nullptr; // weak: null once GTK finalises it
    GtkWidget* eventTarget = nullptr;   // weak, the same
    unsigned long eventHandler = 0;
    unsigned long drawHandler = 0;
    std::vector<int> eventTypes; // GdkEventType values
    struct SeenEvent
    {
        const GdkEvent* address;
        int type;
        uint32_t time;
    };
    SeenEvent lastEvent{nullptr, -1, 0}; // -1: GDK_NOTHING
    std::vector<uint16_t> keysDown;      // hardware key codes pressed and not yet released
    kivUiCairoPainter painter;
};
