#include "kivWindow.h"

#include "kivApplication.h"
#include "kivKeyboard.h"
#include "kivMenu.h"
#include "kivPath.h"
#include "kivUiFixedLayout.h"
#include "kivUiNativeKeys.h"
#include "kivWindowKeys.h"
#include "kivWindowManager.h"
#include "kivWindowPlacement.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

struct kivWindow::Callbacks
{
    static void OnWindowFilled(GtkWidget* window, GtkWidget* added, gpointer self);
    static gboolean OnExitLater(gpointer window);
    static gboolean OnDragDrop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer window);
    static void OnDragDataReceived(GtkWidget* widget, GdkDragContext* context, gint x, gint y, GtkSelectionData* data,
                                   guint info, guint time, gpointer window);
};

namespace
{
constexpr unsigned long kKindWindow = kivCode("iWin");
constexpr unsigned long kNotifyDestroy = kivCode("uDsr");
constexpr int32_t kPlacementMargin = 10; // pixels kept free around the display area
constexpr gint kNoLimit = G_MAXSHORT;    // X sizes are 16-bit

const int kWindowEvents[] = {
    GDK_DELETE,        GDK_CONFIGURE, GDK_FOCUS_CHANGE, GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE,
    GDK_MOTION_NOTIFY, GDK_SCROLL,    GDK_KEY_PRESS,    GDK_KEY_RELEASE,
};

// Drops bring the names of files.
GtkTargetEntry kDropTargets[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};

void Watch(GtkWidget*& field, GtkWidget* widget)
{
    field = widget;
    g_object_add_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&field));
}

void Unwatch(GtkWidget*& field)
{
    if (field)
        g_object_remove_weak_pointer(G_OBJECT(field), reinterpret_cast<gpointer*>(&field));
    field = nullptr;
}

// The file of a "file:" URI of this machine; empty for any other URI.
std::string LocalFile(const char* uri)
{
    gchar* host = nullptr;
    gchar* file = g_filename_from_uri(uri, &host, nullptr);
    const bool local = file && (!host || g_str_equal(host, "localhost") || g_str_equal(host, g_get_host_name()));
    std::string name = local ? file : "";
    g_free(file);
    g_free(host);
    return name;
}

// The local file names of the URIs; false when one is no local file, or none is given.
bool LocalFiles(const char* const* uris, std::vector<std::string>& files)
{
    for (size_t i = 0; uris && uris[i]; ++i)
    {
        std::string file = LocalFile(uris[i]);
        if (file.empty())
            return false;
        files.push_back(file);
    }
    return !files.empty();
}
}

kivWindow::kivWindow()
{
    SetVisible(true, false);
    kivUbo::SetBounds(kivRect(100, 100, 300, 200));
    SetDrawableSurface(true);
}

kivWindow::~kivWindow()
{
    CancelExit();
    if (sheetParent)
        sheetParent->NotificationRemove(kNotifyDestroy, this);
    Unwatch(content);
    if (nativeWindow)
        gtk_widget_destroy(nativeWindow);
    Unwatch(nativeWindow);
}

unsigned long kivWindow::GetName() const
{
    return kKindWindow;
}

void kivWindow::OnWindowReady()
{
}

void kivWindow::OnWindowActivate()
{
}

void kivWindow::OnWindowDeactivate()
{
}

void kivWindow::OnOpenDocument(kivPath&)
{
}

void kivWindow::OnDropDocument(kivPath& path, kivPoint&)
{
    OnOpenDocument(path);
}

void kivWindow::Flush()
{
    if (nativeWindow)
        gdk_display_flush(gtk_widget_get_display(nativeWindow));
}

bool kivWindow::isModifiersShiftPressed()
{
    auto* keyboard = dynamic_cast<kivKeyboard*>(GetKeyboard());
    return keyboard && keyboard->IsModifiersShiftPressed();
}

bool kivWindow::isModifiersCommandPressed()
{
    auto* keyboard = dynamic_cast<kivKeyboard*>(GetKeyboard());
    return keyboard && keyboard->IsModifiersCommandPressed();
}

bool kivWindow::isModifiersOptionPressed()
{
    auto* keyboard = dynamic_cast<kivKeyboard*>(GetKeyboard());
    return keyboard && keyboard->IsModifiersOptionPressed();
}

bool kivWindow::isModifiersControlPressed()
{
    auto* keyboard = dynamic_cast<kivKeyboard*>(GetKeyboard());
    return keyboard && keyboard->IsModifiersControlPressed();
}

void kivWindow::RepositionWindow(unsigned long mode, kivWindow* parent, long dx, long dy)
{
    kivUbo* manager = GetWindowManager();
    if (!manager)
        return;
    kivRect area(manager->GetGloBounds());
    area.inset(kPlacementMargin);
    const kivRect reference = parent ? parent->GetGloBounds() : area;
    kivPoint place;
    if (kivWindowPlacement::Place(mode, area, reference, GetSize(), dx, dy, place))
        SetPosition(place);
}

void kivWindow::RepositionWindow(unsigned long mode, unsigned long code, long dx, long dy)
{
    kivUbo* manager = GetWindowManager();
    kivWindow* parent = manager ? dynamic_cast<kivWindow*>(manager->FindItemNamed(code)) : nullptr;
    RepositionWindow(mode, parent, dx, dy);
}

void kivWindow::CompleteSetup(kivApplication* app, unsigned long code)
{
    Init();
    SetApplication(app);
    SetSignature(code);
    Create();
    AfterCreate();
}

void kivWindow::UseAsParent(kivWindow* window)
{
    if (sheetParent)
        sheetParent->NotificationRemove(kNotifyDestroy, this);
    sheetParent = window;
    if (window)
        window->NotificationAdd(kNotifyDestroy, this, 0);
}

void kivWindow::OnNotification(unsigned long code, kivApplicationObject* sender, unsigned long value)
{
    if (code == kNotifyDestroy && sender == sheetParent)
        sheetParent = nullptr;
    kivUiEventsBase::OnNotification(code, sender, value);
}

void kivWindow::OnCreatePrepare()
{
    if (GetGloBounds().isEqual(0, 0, 0, 0))
        kivUbo::SetBounds(kivRect(50, 50, 250, 150));
}

bool kivWindow::ConstrainResizingBounds(kivRect& proposed, const kivRect& current)
{
    return attributes.Constrain(proposed, current);
}

void kivWindow::Exit()
{
    exiting = true;
    CancelExit();
    Destroy();
    kivUiEventsBase::Exit();
}

void kivWindow::Create()
{
    if (kivUbo* manager = GetWindowManager())
        manager->ChildsAdd(this);
    OnCreatePrepare();
    if (attributes.Has(kivCode("aupo")))
        if (kivWindowManager* manager = Manager())
        {
            kivRect placed(GetGloBounds());
            manager->GetNewPosition(placed);
            kivUbo::SetBounds(placed);
        }
    const kivWindowStyle style = attributes.StyleFor(sheetParent != nullptr);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    ApplyStyle(GTK_WINDOW(window), style);
    // The window is known once its content is made: showing it waits for AfterCreate.
    MakeContent(window);
    Watch(nativeWindow, window);
    SetBounds(GetGloBounds());
    // Before the GDK window exists, so that it is made asking for these events.
    InstallEventHandlers(nativeWindow, kWindowEvents, G_N_ELEMENTS(kWindowEvents));
    // The functions reach the window manager through the GDK window.
    gtk_widget_realize(nativeWindow);
    gdk_window_set_functions(gtk_widget_get_window(nativeWindow), static_cast<GdkWMFunction>(style.functions));
    OnTextChanged();
    // Menu shortcuts work in every window, sheets and secondary windows too.
    kivApplication* app = GetApplication();
    if (auto* menu = dynamic_cast<kivMenu*>(app ? app->GetMenu() : nullptr))
        menu->ShareShortcutsWith(GTK_WINDOW(nativeWindow));
    if (attributes.Has(kivCode("ReDr")))
        InstallDropHandler();
    kivUiEventsBase::Create();
}

void kivWindow::ApplyStyle(GtkWindow* window, const kivWindowStyle& style)
{
    // Moves place the content's top-left, the point read back from the GDK window: a
    // window manager's frame would otherwise shift saved places by its title bar.
    gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
    gtk_window_set_type_hint(window, static_cast<GdkWindowTypeHint>(style.hint));
    gtk_window_set_decorated(window, style.decorated);
    gtk_window_set_deletable(window, style.deletable);
    gtk_window_set_resizable(window, style.resizable);
    gtk_window_set_modal(window, style.modal);
    gtk_window_set_keep_above(window, style.keepAbove);
    if (style.transient && sheetParent && sheetParent->nativeWindow)
        gtk_window_set_transient_for(window, GTK_WINDOW(sheetParent->nativeWindow));
}

// The tree draws on the content itself, before GTK draws the content's widgets over it.
// The content has no GDK window of its own, so pointer events reach the window's, and
// it fills the window without asking for a size: the window stays free to shrink.
void kivWindow::MakeContent(GtkWidget* window)
{
    GtkWidget* fixed = kivUiFixedLayout::New(false);
    gtk_container_add(GTK_CONTAINER(window), fixed);
    // A menu bar put on the window adds to it: the content keeps its size and place.
    g_signal_connect_after(window, "add", G_CALLBACK(Callbacks::OnWindowFilled), this);
    gtk_widget_show(fixed);
    Watch(content, fixed);
    SetNativeControl(fixed);
    gtk_widget_set_size_request(fixed, -1, -1);
    InstallUserPanelCallbacks();
}

void kivWindow::ApplySizeLimits()
{
    const kivRect& bounds = GetGloBounds();
    const kivPoint& minimum = attributes.MinimumSize();
    const kivPoint& maximum = attributes.MaximumSize();
    GdkGeometry geometry{};
    const int bar = BarHeight();
    geometry.min_width = attributes.Has(kivCode("RszX")) ? minimum.h : bounds.width();
    geometry.min_height = (attributes.Has(kivCode("RszY")) ? minimum.v : bounds.height()) + bar;
    geometry.max_width = attributes.Has(kivCode("RszX")) ? (maximum.h ? maximum.h : kNoLimit) : bounds.width();
    geometry.max_height =
        attributes.Has(kivCode("RszY")) ? (maximum.v ? maximum.v + bar : kNoLimit) : bounds.height() + bar;
    gtk_window_set_geometry_hints(GTK_WINDOW(nativeWindow), nullptr, &geometry,
                                  static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
    // GTK gives a window the user cannot resize the size its content asks for.
    if (content && !gtk_window_get_resizable(GTK_WINDOW(nativeWindow)))
        gtk_widget_set_size_request(content, std::max(1, bounds.width()), std::max(1, bounds.height()));
}

void kivWindow::InstallDropHandler()
{
    gtk_drag_dest_set(nativeWindow, static_cast<GtkDestDefaults>(GTK_DEST_DEFAULT_MOTION | GTK_DEST_DEFAULT_HIGHLIGHT),
                      kDropTargets, G_N_ELEMENTS(kDropTargets), GDK_ACTION_COPY);
    g_signal_connect(nativeWindow, "drag-drop", G_CALLBACK(Callbacks::OnDragDrop), this);
    g_signal_connect(nativeWindow, "drag-data-received", G_CALLBACK(Callbacks::OnDragDataReceived), this);
}

void kivWindow::Destroy()
{
    if (nativeWindow)
    {
        OnClose();
        if (!nativeWindow)
            return;
    }
    // Hidden or not, the loop of a window that goes ends.
    EndModalLoop();
    RemoveEventHandlers();
    RemoveUserPanelCallbacks();
    if (nativeWindow)
    {
        GtkWidget* window = nativeWindow;
        Unwatch(content);
        Unwatch(nativeWindow);
        gtk_widget_destroy(window);
        if (!exiting)
            ScheduleExit();
        kivUbo* manager = GetWindowManager();
        if (manager)
            manager->ChildsRemove(this, false);
        if (kivWindowManager* windows = Manager())
            if (kivUbo* front = windows->GetFrontWindow(false))
                windows->SetFocus(front);
    }
    kivUiEventsBase::Destroy();
}

void kivWindow::AfterCreate()
{
    kivUiEventsBase::AfterCreate();
    FocusToNextSelectable();
    OnOpen();
    if (IsVisible())
    {
        SetVisible(false, false);
        Show();
    }
    OnWindowReady();
}

void kivWindow::SetBounds(const kivRect& newBounds)
{
    kivUbo::SetBounds(newBounds);
    if (!nativeWindow)
        return;
    const kivRect& bounds = GetGloBounds();
    const int bar = BarHeight();
    ApplySizeLimits();
    gtk_window_move(GTK_WINDOW(nativeWindow), bounds.left, bounds.top - bar);
    const int width = std::max(1, bounds.width()), height = std::max(1, bounds.height()) + bar;
    gtk_window_set_default_size(GTK_WINDOW(nativeWindow), width, height);
    gtk_window_resize(GTK_WINDOW(nativeWindow), width, height);
}

// What the window holds above its content (a menu bar) is as high as the box holding
// both asks for more than the content does.
int kivWindow::BarHeight() const
{
    GtkWidget* held = nativeWindow ? gtk_bin_get_child(GTK_BIN(nativeWindow)) : nullptr;
    if (!held || !content || held == content)
        return 0;
    gint whole = 0, own = 0;
    gtk_widget_get_preferred_height(held, &whole, nullptr);
    gtk_widget_get_preferred_height(content, &own, nullptr);
    return std::max(0, whole - own);
}

void kivWindow::Callbacks::OnWindowFilled(GtkWidget*, GtkWidget*, gpointer window)
{
    auto* self = static_cast<kivWindow*>(window);
    self->SetBounds(self->GetGloBounds());
}

void kivWindow::Invalidate(const kivRect& area)
{
    if (updateLocks > 0)
    {
        redrawHeld = true;
        return;
    }
    kivUiEventsBase::Invalidate(area);
}

void kivWindow::LockUpdates(bool locked)
{
    if (locked)
    {
        ++updateLocks;
        return;
    }
    if (updateLocks == 0)
        return;
    if (--updateLocks == 0 && redrawHeld)
    {
        redrawHeld = false;
        kivUiEventsBase::Invalidate(GetLocBounds());
    }
}

bool kivWindow::HasChilds()
{
    return true;
}

// The background goes first, unless the window is metal: black, or the theme's.
void kivWindow::OnUpdate(const kivRect& area)
{
    auto* context = static_cast<cairo_t*>(AcquireNativeGraphicDeviceContextRef());
    if (nativeWindow && context && !attributes.Has(kivCode("metl")))
    {
        if (attributes.Has(kivCode("grBl")))
            DrawFill(area, area, kivColor(0, 0, 0, 255));
        else
            gtk_render_background(gtk_widget_get_style_context(nativeWindow), context, area.left, area.top,
                                  area.width(), area.height());
    }
    kivUiEventsBase::OnUpdate(area);
}

void kivWindow::OnTextChanged()
{
    if (!nativeWindow)
        return;
    gchar* title = g_utf8_make_valid(GetText(), -1);
    gtk_window_set_title(GTK_WINDOW(nativeWindow), title);
    g_free(title);
}

void kivWindow::OnVisibleChanged()
{
    if (!nativeWindow)
        return;
    if (!IsVisible())
    {
        gtk_widget_hide(nativeWindow);
        return;
    }
    if (IsSheet() && sheetParent && sheetParent->nativeWindow)
        gtk_window_set_transient_for(GTK_WINDOW(nativeWindow), GTK_WINDOW(sheetParent->nativeWindow));
    gtk_widget_show(nativeWindow);
    // Shown, GTK places the window anew.
    gtk_window_move(GTK_WINDOW(nativeWindow), GetGloBounds().left, GetGloBounds().top - BarHeight());
    if (attributes.Has(kivCode("Modl")))
        RunModalLoop();
}

void kivWindow::OffsetToAbsoluteContainer(kivRect&)
{
}

bool kivWindow::SetAttribute(unsigned long code, const kivText& value)
{
    if (attributes.Set(code, value.ToLong()))
        return true;
    return kivUiEventsBase::SetAttribute(code, value);
}

void kivWindow::SetAttribute(unsigned long code, long value)
{
    if (!attributes.Set(code, value))
        kivUiEventsBase::SetAttribute(code, value);
}

bool kivWindow::GetAttribute(unsigned long code, kivText& out)
{
    return attributes.Get(code, out) || kivUiEventsBase::GetAttribute(code, out);
}

void* kivWindow::GetNativeWindowRef()
{
    return nativeWindow;
}

void* kivWindow::GetNativeContainerRef()
{
    return content;
}

void* kivWindow::GetNativeGraphicContextRef()
{
    return nullptr;
}

void kivWindow::OffsetMouseAsRelative(kivPoint&)
{
}

// With no control holding the keys, the first child standing on a text entry gets
// them; otherwise they move on to the next control.
void kivWindow::FocusToNextSelectable()
{
    if (!nativeWindow)
        return;
    if (gtk_window_get_focus(GTK_WINDOW(nativeWindow)))
    {
        gtk_widget_child_focus(nativeWindow, GTK_DIR_TAB_FORWARD);
        return;
    }
    for (long i = 0; i < GetCount(); ++i)
    {
        auto* child = dynamic_cast<kivUiEventsBase*>(GetItemIndex(i));
        GtkWidget* control = child ? child->GetNativeControlRef() : nullptr;
        if (control && (GTK_IS_ENTRY(control) || GTK_IS_TEXT_VIEW(control)))
        {
            gtk_widget_grab_focus(control);
            return;
        }
    }
}

void kivWindow::ClipToVisible(kivRect& area)
{
    area.IntersectWith(GetLocBounds());
}

kivPoint kivWindow::ContentOffset()
{
    return kivPoint(0, BarHeight());
}

bool kivWindow::needsMoveAndDrag()
{
    return true;
}

bool kivWindow::needsKeyRelease()
{
    return true;
}

bool kivWindow::NativeEvent_window(GdkEvent* event)
{
    switch (event->type)
    {
    case GDK_DELETE:
        // Handled either way: GTK would destroy the window itself.
        AskToClose();
        return true;
    case GDK_CONFIGURE:
        BoundsChanged(event->configure);
        return false;
    case GDK_FOCUS_CHANGE:
        Activated(event->focus_change.in != 0);
        return false;
    default:
        return false;
    }
}

// Ctrl+W is taken here, before GTK's accelerators: a menu's Close item would
// otherwise close the next window in front as well. A standard key the tree took is
// handled, so that GTK does not press a focused button besides.
bool kivWindow::NativeEvent_keyboard(GdkEvent* event)
{
    const GdkEventKey& key = event->key;
    const bool controlOnly = (key.state & gtk_accelerator_get_default_mod_mask()) == GDK_CONTROL_MASK;
    if (key.type == GDK_KEY_PRESS && controlOnly && gdk_keyval_to_lower(key.keyval) == GDK_KEY_w && IsSecondary())
    {
        AskToClose();
        return true;
    }
    standardKeyTaken = false;
    const bool handled = kivUiEventsBase::NativeEvent_keyboard(event);
    return handled || standardKeyTaken;
}

void kivWindow::OnKeyDown(unsigned long character)
{
    if (character == kivUiNativeKeys::kEscape)
        standardKeyTaken = Cancel();
    else if (character == kivUiNativeKeys::kReturn || character == kivUiNativeKeys::kEnter)
        standardKeyTaken = PressDefault();
    if (!standardKeyTaken)
        kivUiEventsBase::OnKeyDown(character);
}

bool kivWindow::IsSecondary()
{
    kivApplication* app = GetApplication();
    auto* menu = dynamic_cast<kivMenu*>(app ? app->GetMenu() : nullptr);
    return !menu || !nativeWindow || menu->GetBarWindow() != GTK_WINDOW(nativeWindow);
}

void kivWindow::AskToClose()
{
    if (OnAskClose())
        Destroy();
}

// A cancel button that is off takes the key and does nothing.
bool kivWindow::Cancel()
{
    if (kivUbo* cancel = kivWindowKeys::CancelButton(*this))
    {
        if (kivWindowKeys::IsActiveButton(*cancel))
            cancel->SimulateHit();
        return true;
    }
    if (!IsSecondary())
        return false;
    AskToClose();
    return true;
}

bool kivWindow::PressDefault()
{
    if (FocusTakesReturn())
        return false;
    kivUbo* button = kivWindowKeys::DefaultButton(*this);
    if (!button)
        return false;
    if (kivWindowKeys::IsActiveButton(*button))
        button->SimulateHit();
    return true;
}

// A multi-line field takes Return as a line break. A focused button does not: Return
// is the default button's, space the focused one's.
bool kivWindow::FocusTakesReturn()
{
    GtkWidget* focus = nativeWindow ? gtk_window_get_focus(GTK_WINDOW(nativeWindow)) : nullptr;
    return focus && GTK_IS_TEXT_VIEW(focus);
}

bool kivWindow::ReceiveDrop(const char* const* uris, const kivPoint& point)
{
    std::vector<std::string> files;
    if (!LocalFiles(uris, files))
        return false;
    Acquire(); // a handler may close the window
    for (const std::string& file : files)
    {
        kivPath path(file.c_str());
        kivPoint at(point);
        OnDropDocument(path, at);
    }
    Release();
    return true;
}

bool kivWindow::IsSheet() const
{
    return sheetParent || attributes.Has(kivCode("Shet"));
}

kivWindowManager* kivWindow::Manager()
{
    return dynamic_cast<kivWindowManager*>(GetWindowManager());
}

void kivWindow::Activated(bool active)
{
    if (!active)
    {
        if (kivWindowManager* manager = Manager())
            manager->OnWindowDeactivated(this);
        OnDeactivated();
        OnWindowDeactivate();
        return;
    }
    if (kivWindowManager* manager = Manager())
        manager->OnWindowActivated(this);
    OnActivated();
    OnWindowActivate();
}

// The content's place on the screen and its new size; a size outside the limits is
// put back.
void kivWindow::BoundsChanged(const GdkEventConfigure& configure)
{
    gint x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(nativeWindow), &x, &y);
    const int bar = BarHeight();
    y += bar;
    const kivRect before(GetGloBounds());
    kivRect proposed(x, y, x + configure.width, y + configure.height - bar);
    const bool limited = !proposed.isEqualSize(before) && ConstrainResizingBounds(proposed, before);
    if (proposed.isEqual(before.left, before.top, before.right, before.bottom))
        return;
    kivUbo::SetBounds(proposed);
    if (limited)
        gtk_window_resize(GTK_WINDOW(nativeWindow), proposed.width(), proposed.height() + bar);
    if (!proposed.isEqualSize(before))
        OnSizeChanged();
}

void kivWindow::RunModalLoop()
{
    if (modalLoop)
        return;
    modalLoop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(modalLoop);
    g_main_loop_unref(modalLoop);
    modalLoop = nullptr;
}

void kivWindow::EndModalLoop()
{
    if (modalLoop)
        g_main_loop_quit(modalLoop);
}

void kivWindow::ScheduleExit()
{
    if (exitSource)
        return;
    exitSource = g_idle_add(Callbacks::OnExitLater, this);
    exitWaiter = Manager();
    if (exitWaiter)
        exitWaiter->AwaitExit(this);
}

void kivWindow::CancelExit()
{
    if (exitSource)
        g_source_remove(exitSource);
    exitSource = 0;
    if (exitWaiter)
        exitWaiter->ForgetExit(this);
    exitWaiter = nullptr;
}

gboolean kivWindow::Callbacks::OnExitLater(gpointer window)
{
    auto* self = static_cast<kivWindow*>(window);
    // The source ends with this call: Exit's CancelExit must not remove it again.
    self->exitSource = 0;
    self->Exit();
    return G_SOURCE_REMOVE;
}

gboolean kivWindow::Callbacks::OnDragDrop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer)
{
    GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
    if (target == GDK_NONE)
    {
        gtk_drag_finish(context, FALSE, FALSE, time);
        return TRUE;
    }
    gtk_drag_get_data(widget, context, target, time);
    return TRUE;
}

// The drop point is in the window's coordinates: the content's lie below the bar.
void kivWindow::Callbacks::OnDragDataReceived(GtkWidget*, GdkDragContext* context, gint x, gint y,
                                              GtkSelectionData* data, guint, guint time, gpointer window)
{
    gchar** uris = gtk_selection_data_get_uris(data);
    auto* self = static_cast<kivWindow*>(window);
    const bool accepted = self->ReceiveDrop(uris, kivPoint(x, y - self->BarHeight()));
    g_strfreev(uris);
    gtk_drag_finish(context, accepted, FALSE, time);
}
