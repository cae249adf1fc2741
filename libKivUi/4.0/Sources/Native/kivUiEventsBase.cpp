/*
 * Connects a UI object to a GTK widget: GDK events become mouse, wheel and key calls on the
 * object, and the widget's "draw" signal becomes OnUpdate. Events are filtered by the installed
 * types and checked for repeats, then sorted by NativeEvent. Drawing calls go through the painter,
 * which has a context only while OnGdkDraw runs, so outside it the clipped ones paint nothing. The
 * object keeps weak pointers to its widgets, which turn null when GTK destroys them, and its
 * handlers must be disconnected before it goes.
 */
#include "kivUiEventsBase.h"

#include "EventLoop.h"
#include "kivBitmap.h"
#include "kivFonts.h"
#include "kivGraphicPrimitive.h"
#include "kivKeyboard.h"
#include "kivUiNativeKeys.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

// Static functions, since GTK calls them with a plain pointer; the object itself travels as the
// signal's user data.
struct kivUiEventsBase::Callbacks
{
    static gboolean OnGdkEvent(GtkWidget* widget, GdkEvent* event, gpointer object);
    static gboolean OnGdkDraw(GtkWidget* widget, cairo_t* context, gpointer object);
};

namespace
{
// The events a widget must ask GDK for so that an event type reaches it. Key handling
// also watches focus changes: keys released while the window had no focus are lost.
GdkEventMask MaskFor(GdkEventType type)
{
    switch (type)
    {
    case GDK_BUTTON_PRESS:
        return GDK_BUTTON_PRESS_MASK;
    case GDK_BUTTON_RELEASE:
        return GDK_BUTTON_RELEASE_MASK;
    case GDK_MOTION_NOTIFY:
        return GDK_POINTER_MOTION_MASK;
    case GDK_SCROLL:
        return GDK_SCROLL_MASK;
    case GDK_KEY_PRESS:
        return static_cast<GdkEventMask>(GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
    case GDK_KEY_RELEASE:
        return static_cast<GdkEventMask>(GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
    // Other types ask for nothing extra; they are delivered only if GDK sends them to the widget
    // anyway.
    default:
        return static_cast<GdkEventMask>(0);
    }
}

bool IsMouseEvent(GdkEventType type)
{
    // Double and triple presses count as mouse events but lead to no call in NativeEvent_mouse:
    // GDK sends them in addition to the plain press, which has already been reported.
    return type == GDK_BUTTON_PRESS || type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS ||
           type == GDK_BUTTON_RELEASE || type == GDK_MOTION_NOTIFY || type == GDK_SCROLL;
}

constexpr guint kAnyButtonMask =
    GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK;

// The pointer in the coordinates of the window the event came to: its screen position
// minus the window's top-left on the screen. (0, 0) when the event has no position.
kivPoint WindowPoint(GdkEvent* event)
{
    GdkWindow* window = gdk_event_get_window(event);
    gdouble rootX = 0, rootY = 0;
    if (!window || !gdk_event_get_root_coords(event, &rootX, &rootY))
        return kivPoint(0, 0);
    gint originX = 0, originY = 0;
    // The event may belong to a child GDK window; measuring from the toplevel gives the same
    // coordinates whichever one it came to.
    gdk_window_get_origin(gdk_window_get_toplevel(window), &originX, &originY);
    // Floor rounds the same way on both sides of zero, where a plain cast would turn -0.5 into 0.
    // A root x of 412.7 with the window at 400 gives 12.
    return kivPoint(static_cast<int32_t>(std::floor(rootX)) - originX,
                    static_cast<int32_t>(std::floor(rootY)) - originY);
}

// Wheel steps, away from the user positive; false for an event without a direction.
bool WheelDelta(GdkEvent* event, long& delta)
{
    // Smooth scrolling has no direction and fails here; left and right fail below. The delta is
    // then left as it was.
    GdkScrollDirection direction;
    if (!gdk_event_get_scroll_direction(event, &direction))
        return false;
    if (direction == GDK_SCROLL_UP)
        delta = 1;
    else if (direction == GDK_SCROLL_DOWN)
        delta = -1;
    else
        return false;
    return true;
}

// Takes the field by reference because GObject knows the weak pointer by the field's address. It
// has to be removed before the field changes or goes away, or GObject would later write null into
// that memory.
void Forget(GtkWidget*& widget)
{
    if (widget)
        g_object_remove_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&widget));
    widget = nullptr;
}

// Holds no reference: the field turns null by itself when the widget is destroyed. The old widget
// is let go first, as the field can follow only one.
void Remember(GtkWidget*& field, GtkWidget* widget)
{
    Forget(field);
    field = widget;
    if (widget)
        g_object_add_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&field));
}
}

kivUiEventsBase::~kivUiEventsBase()
{
    // Both handlers carry this object as their data, so they are disconnected before it is gone.
    // The control is forgotten last because removing the draw handler still needs it.
    RemoveEventHandlers();
    RemoveUserPanelCallbacks();
    Forget(nativeControl);
}

GtkWidget* kivUiEventsBase::GetNativeControlRef()
{
    return nativeControl;
}

kivPoint kivUiEventsBase::ContentOffset()
{
    return kivPoint(0, 0);
}

// A false result makes NativeEvent_mouse drop motion events, drags and plain moves alike.
bool kivUiEventsBase::needsMoveAndDrag()
{
    return true;
}

// A false result only withholds PassKeyUp; KeyReleased still takes the key off the list of held
// keys.
bool kivUiEventsBase::needsKeyRelease()
{
    return true;
}

void kivUiEventsBase::NativeTimerStart(float, kivUbo*)
{
}

void kivUiEventsBase::NativeTimerStop()
{
}

// The result goes back to GTK through OnGdkEvent: true stops the event there, false lets GTK carry
// on with it.
bool kivUiEventsBase::NativeEvent(GdkEvent* event)
{
    const GdkEventType type = event->type;
    if (IsMouseEvent(type))
        return NativeEvent_mouse(event);
    if (type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE)
        return NativeEvent_keyboard(event);
    return NativeEvent_window(event);
}

bool kivUiEventsBase::NativeEvent_window(GdkEvent*)
{
    return false;
}

// Never handled: GTK still tracks native controls, moves windows and so on.
bool kivUiEventsBase::NativeEvent_mouse(GdkEvent* event)
{
    const GdkEventType type = event->type;
    if (type == GDK_MOTION_NOTIFY && !needsMoveAndDrag())
        return false;
    const kivPoint inWindow = WindowPoint(event);
    const kivPoint offset = ContentOffset();
    // With the pointer at (120, 80) in the window and an offset of (0, 25), the object is told
    // (120, 55).
    const kivPoint point(inWindow.h - offset.h, inWindow.v - offset.v);
    long delta = 0;
    // A motion is a drag when its state shows any of the five buttons held, else a plain move. A
    // scroll without a vertical direction is dropped.
    if (type == GDK_BUTTON_PRESS)
        OnMouseDown(point);
    else if (type == GDK_BUTTON_RELEASE)
        OnMouseUp(point);
    else if (type == GDK_MOTION_NOTIFY && (event->motion.state & kAnyButtonMask))
        OnMouseDragged(point);
    else if (type == GDK_MOTION_NOTIFY)
        OnMouseMoved(point);
    else if (type == GDK_SCROLL && WheelDelta(event, delta))
        OnMouseWheel(point, delta);
    return false;
}

// Keys stay unhandled so that GTK still gives them to entries and accelerators; a
// modifier key only changes the keyboard service's modifiers, and is handled.
bool kivUiEventsBase::NativeEvent_keyboard(GdkEvent* event)
{
    if (event->type != GDK_KEY_PRESS && event->type != GDK_KEY_RELEASE)
        return false;
    const GdkEventKey& key = event->key;
    // Modifiers return before the list of held keys is touched, so they cause no key down, repeat
    // or key up.
    if (key.is_modifier)
    {
        ModifiersChanged(key);
        return true;
    }
    // The hardware code identifies the key and the character only goes along with it. If Shift is
    // let go before the letter, the release brings another character but the same code, and still
    // matches its press.
    const unsigned long character = kivUiNativeKeys::CharacterOf(key.keyval);
    if (key.type == GDK_KEY_PRESS)
        KeyPressed(key.hardware_keycode, character);
    else
        KeyReleased(key.hardware_keycode, character);
    return false;
}

void kivUiEventsBase::InstallEventHandlers(GtkWidget* target, const int* types, unsigned long count)
{
    // Old handlers go even when the new arguments are refused, so a null target simply stops
    // listening. Null types are accepted with a count of 0.
    RemoveEventHandlers();
    if (!target || (!types && count))
        return;
    // The "event" signal brings every event the widget gets, so the list is kept for Listens to
    // filter by; the masks only make GDK send the wanted ones.
    eventTypes.assign(types, types + count);
    for (int type : eventTypes)
        gtk_widget_add_events(target, MaskFor(static_cast<GdkEventType>(type)));
    Remember(eventTarget, target);
    eventHandler = g_signal_connect(target, "event", G_CALLBACK(Callbacks::OnGdkEvent), this);
}

void kivUiEventsBase::RemoveEventHandlers()
{
    // If the widget was destroyed, the weak pointer is null and its handlers went with it, so
    // there is nothing to disconnect.
    if (eventTarget && eventHandler)
        g_signal_handler_disconnect(eventTarget, eventHandler);
    eventHandler = 0;
    eventTypes.clear();
    // A key held across a change of handlers would otherwise make its next press look like a
    // repeat.
    keysDown.clear();
    Forget(eventTarget);
}

void kivUiEventsBase::UserPanelEvent_ControlPanelDraw(short)
{
    OnUpdate(GetLocBounds());
}

void kivUiEventsBase::InstallUserPanelCallbacks()
{
    // Dropping an earlier handler first keeps a second call from drawing everything twice.
    RemoveUserPanelCallbacks();
    if (nativeControl)
        drawHandler = g_signal_connect(nativeControl, "draw", G_CALLBACK(Callbacks::OnGdkDraw), this);
}

void kivUiEventsBase::RemoveUserPanelCallbacks()
{
    if (nativeControl && drawHandler)
        g_signal_handler_disconnect(nativeControl, drawHandler);
    drawHandler = 0;
}

void kivUiEventsBase::SetBounds(const kivRect& newBounds)
{
    // PlaceNativeControl reads the bounds back from the object, so the base class has to take the
    // new ones first.
    kivUbo::SetBounds(newBounds);
    PlaceNativeControl();
}

// The area is ignored and the whole widget is queued. Nothing is painted here; OnGdkDraw runs
// later, when GTK draws.
void kivUiEventsBase::Invalidate(const kivRect&)
{
    VOKERI_UI_THREAD_ONLY();
    if (nativeControl)
        gtk_widget_queue_draw(nativeControl);
}

void kivUiEventsBase::SetActive(bool active)
{
    if (nativeControl)
        gtk_widget_set_sensitive(nativeControl, active);
}

// A native control draws when GTK asks it, not when its parent draws.
void kivUiEventsBase::DoUpdate()
{
}

void kivUiEventsBase::OnVisibleChanged()
{
    if (nativeControl)
        gtk_widget_set_visible(nativeControl, IsVisible());
}

void kivUiEventsBase::OnUpdateFromParent(const kivRect&)
{
}

void kivUiEventsBase::DrawFill(const kivRect& area, const kivRect& clip, const kivColor& colour)
{
    // A false result means no context or an empty clip. Nothing was saved then, so PopClip must be
    // skipped; the other clipped drawing methods follow the same pattern.
    if (!painter.PushClip(clip))
        return;
    painter.Fill(area, colour);
    painter.PopClip();
}

void kivUiEventsBase::DrawFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long lineWidth)
{
    if (!painter.PushClip(clip))
        return;
    painter.Frame(area, colour, lineWidth);
    painter.PopClip();
}

void kivUiEventsBase::DrawLine(long x1, long y1, long x2, long y2, const kivRect& clip, const kivColor& colour,
                               long lineWidth)
{
    if (!painter.PushClip(clip))
        return;
    painter.Line(x1, y1, x2, y2, colour, lineWidth);
    painter.PopClip();
}

void kivUiEventsBase::DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect& clip,
                                  const kivText& content, const kivColor& colour)
{
    // The clip is handed on rather than pushed here. Without fonts in the resources no text is
    // drawn.
    if (kivFonts* fonts = kivFonts::Of(GetResources()))
        fonts->DrawTextBox(this, font, flags, area, clip, content, colour);
}

void kivUiEventsBase::DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination,
                                 const kivRect& clip)
{
    kivRect from, to;
    if (ClipBitmapAreas(bitmap, source, destination, clip, from, to))
        bitmap->CopyInto(this, &from, &to);
}

void kivUiEventsBase::DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination,
                                 const kivRect& clip, unsigned long mode, const kivColor& colour)
{
    kivRect from, to;
    if (ClipBitmapAreas(bitmap, source, destination, clip, from, to))
        bitmap->CopyInto(this, &from, &to, mode, colour);
}

void kivUiEventsBase::DrawPrimitive(kivGraphicPrimitive* primitive)
{
    if (!primitive)
        return;
    // Null fields have defaults: the local bounds for area and clip, and the last colour the
    // painter used.
    const kivRect& area = primitive->rect ? *primitive->rect : GetLocBounds();
    const kivRect& clip = primitive->clip ? *primitive->clip : GetLocBounds();
    const kivColor colour = primitive->colour ? *primitive->colour : painter.GetCurrentColour();
    if (!painter.PushClip(clip))
        return;
    switch (primitive->kind)
    {
    case kivGraphicPrimitive::kRectFrame:
        painter.Frame(area, colour, primitive->lineWidth);
        break;
    case kivGraphicPrimitive::kOvalFrame:
        painter.Oval(area, colour, primitive->lineWidth, false);
        break;
    case kivGraphicPrimitive::kOvalFill:
        // The width plays no part in a filled oval, but the painter refuses any below 1.
        painter.Oval(area, colour, 1, true);
        break;
    case kivGraphicPrimitive::kLine:
        // The rectangle serves as two end points here, so unlike the other shapes it may be flat
        // or reversed.
        painter.Line(area.left, area.top, area.right, area.bottom, colour, primitive->lineWidth);
        break;
    default:
        break;
    }
    painter.PopClip();
}

// Lends the painter's context without a new reference, which is why the release below does
// nothing. The result is null once the draw call has ended.
void* kivUiEventsBase::AcquireNativeGraphicDeviceContextRef()
{
    return painter.GetContext();
}

void kivUiEventsBase::ReleaseNativeGraphicDeviceContextRef(void*)
{
}

void kivUiEventsBase::SetNativeControl(GtkWidget* control)
{
    // This has to come before the pointer changes, or the handler would stay on the old widget.
    // The new one gets no draw handler here; CreateUserPane installs it afterwards.
    RemoveUserPanelCallbacks();
    Remember(nativeControl, control);
    PlaceNativeControl();
    OnVisibleChanged();
}

void kivUiEventsBase::CreateUserPane(GtkWidget* fixed)
{
    if (!GTK_IS_FIXED(fixed))
        return;
    GtkWidget* pane = gtk_drawing_area_new();
    // The container takes ownership of the new widget; this object only keeps a weak pointer to
    // it.
    gtk_fixed_put(GTK_FIXED(fixed), pane, GetGloBounds().left, GetGloBounds().top);
    SetNativeControl(pane);
    InstallUserPanelCallbacks();
}

// Runs on the UI thread from GTK's event dispatch. The object is held for the call:
// the event may close it.
gboolean kivUiEventsBase::Callbacks::OnGdkEvent(GtkWidget*, GdkEvent* event, gpointer object)
{
    auto* self = static_cast<kivUiEventsBase*>(object);
    // Done before the filter, since the object need not listen for focus changes. A key released
    // in another window would otherwise stay on the list, and its next press would count as a
    // repeat.
    if (event->type == GDK_FOCUS_CHANGE && !event->focus_change.in)
        self->keysDown.clear();
    // The filter comes first, so that SeenAlready records only events the object listens for.
    if (!self->Listens(event->type) || self->SeenAlready(event))
        return FALSE;
    self->Acquire();
    const bool handled = self->NativeEvent(event);
    // This may be the last reference, so only the local result is used afterwards.
    self->Release();
    return handled ? TRUE : FALSE;
}

// GTK's "draw": the drawing operations that reach the object paint on this context.
// Other handlers of the signal still run.
gboolean kivUiEventsBase::Callbacks::OnGdkDraw(GtkWidget*, cairo_t* context, gpointer object)
{
    auto* self = static_cast<kivUiEventsBase*>(object);
    self->Acquire();
    // The context is valid only during the signal, so End must run before returning.
    self->painter.Begin(context);
    self->UserPanelEvent_ControlPanelDraw(0);
    self->painter.End();
    self->Release();
    return FALSE;
}

bool kivUiEventsBase::ClipBitmapAreas(kivBitmap* bitmap, const kivRect& source, const kivRect& destination,
                                      const kivRect& clip, kivRect& sourceOut, kivRect& destinationOut)
{
    // On false both output areas are left untouched and the callers draw nothing.
    if (!bitmap || !clip.intersects(destination))
        return false;
    clip.CopyAndClipToDestination(source, destination, sourceOut, destinationOut);
    return true;
}

// GTK 3 gives a toplevel window some events twice in one dispatch (once for its
// window-manager gestures): the same event, at the same address. Events without a time
// (close requests, focus changes) cannot be told from the next one at a reused address,
// so they are never taken for repeats: a second close request would be lost.
bool kivUiEventsBase::SeenAlready(const GdkEvent* event)
{
    const SeenEvent seen{event, event->type, gdk_event_get_time(event)};
    if (seen.time == GDK_CURRENT_TIME)
        return false;
    if (seen.address == lastEvent.address && seen.type == lastEvent.type && seen.time == lastEvent.time)
        return true;
    lastEvent = seen;
    return false;
}

bool kivUiEventsBase::Listens(int type) const
{
    return std::find(eventTypes.begin(), eventTypes.end(), type) != eventTypes.end();
}

// Bounds are in the parent's coordinates, which are those of the GtkFixed holding the
// control.
void kivUiEventsBase::PlaceNativeControl()
{
    if (!nativeControl)
        return;
    const kivRect& bounds = GetGloBounds();
    GtkWidget* holder = gtk_widget_get_parent(nativeControl);
    // A control without a parent, or in another kind of container, is only resized, not moved.
    if (GTK_IS_FIXED(holder))
        gtk_fixed_move(GTK_FIXED(holder), nativeControl, bounds.left, bounds.top);
    // Negative sizes become 0 because GTK reads -1 as "no size requested": bounds from 50 to 40
    // ask for 0, not -10.
    gtk_widget_set_size_request(nativeControl, std::max(0, bounds.width()), std::max(0, bounds.height()));
}

void kivUiEventsBase::KeyPressed(uint16_t key, unsigned long character)
{
    // A key already on the list has had no release since its first press, so this press is the
    // keyboard's auto-repeat.
    if (std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end())
    {
        PassKeyRepeat(character);
        return;
    }
    keysDown.push_back(key);
    PassKeyDown(character);
}

void kivUiEventsBase::KeyReleased(uint16_t key, unsigned long character)
{
    // The key comes off the list even if releases are not wanted, or every later press would be
    // taken for a repeat.
    keysDown.erase(std::remove(keysDown.begin(), keysDown.end(), key), keysDown.end());
    if (needsKeyRelease())
        PassKeyUp(character);
}

void kivUiEventsBase::ModifiersChanged(const GdkEventKey& key)
{
    auto* keyboard = dynamic_cast<kivKeyboard*>(GetKeyboard());
    if (!keyboard)
        return;
    const bool pressed = key.type == GDK_KEY_PRESS;
    // GDK reports the state from before the event: pressing Shift arrives without the Shift bit.
    // The key's own change is therefore worked in before the modifiers are passed on.
    keyboard->ParseModifiersChanged(
        kivUiNativeKeys::ModifiersOf(kivUiNativeKeys::StateAfter(key.state, key.keyval, pressed)));
}
