/*
 * Implements the base node of a user interface tree: a child list, a rectangle in the parent's
 * coordinates with a zero-based twin, a text, a family number and an optional behaviour. ChildsAdd
 * links a child and runs Init if it had no application yet; Create, AfterCreate and OnOpen follow,
 * and Exit takes it all down again. Position and size setters end in SetBounds, which stores,
 * requests a redraw and notifies. Lookups by name or position answer with a shared dummy object
 * when nothing matches, so their callers need no null test.
 */
#include "kivUbo.h"

#include "EventLoop.h"
#include "kivApplication.h"
#include "kivNotificationList.h"
#include "kivUiBehaviour.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace
{
constexpr unsigned long kNotifyCreate = kivCode("uCrt");
constexpr unsigned long kNotifyDestroy = kivCode("uDsr");
constexpr unsigned long kNotifyBounds = kivCode("boCh");
constexpr size_t kFormatRoom = 1000;   // characters a formatted text may add to its format
constexpr size_t kItemTextRoom = 1000; // bytes of a named item's formatted text, zero included
}

kivUbo::kivUbo() = default;

kivUbo::~kivUbo() = default;

unsigned long kivUbo::GetName() const
{
    return kivCode("ubob");
}

void kivUbo::SetApplication(kivApplication* app)
{
    kivUiTimered::SetApplication(app);
    // The dummy is not in the child list, so the loop below would miss it.
    if (dummy)
        dummy->SetApplication(app);
    for (kivUbo* child : children)
        if (child)
            child->SetApplication(app);
}

bool kivUbo::Init()
{
    kivUiBehaviour* made = NewBehaviour();
    if (!made)
        return true;
    behaviour = made;
    behaviour->Dynamic();
    behaviour->SetApplication(GetApplication());
    // The behaviour must know its application and its owner before its own Init runs.
    behaviour->SetUboReference(this);
    behaviour->Init();
    return true;
}

// The order matters: subscribers hear of the destruction while children, behaviour and parent are
// still in place, and the link to the parent is cut near the end.
void kivUbo::Exit()
{
    Destroy();
    if (behaviour)
    {
        kivUiBehaviour* owned = behaviour;
        // Cleared before the behaviour's Exit, so a call that comes back into this object
        // meanwhile finds no behaviour instead of one half taken down.
        behaviour = nullptr;
        owned->Exit();
        owned->Release();
    }
    ChildsListDestroy();
    if (dummy)
    {
        kivUbo* owned = dummy;
        dummy = nullptr;
        owned->Exit();
    }
    // The registry keeps a plain pointer: an exited object must not be ticked.
    TimerUiStop();
    kivUiTimered::Exit();
    ReleaseEveryKeyboardEntry();
    if (parent)
    {
        // Must come before parent is cleared: Place looks only at children whose parent is the
        // searched object, so otherwise the entry would stay in the parent's list.
        parent->ChildsRemove(this, false);
        parent = nullptr;
    }
    // Has to stay last, since releasing may free this object.
    Release();
}

bool kivUbo::OnCommand(unsigned long, unsigned long, void*)
{
    return false;
}

// Setting the present value does nothing, and without notify only the flag changes. Invalidate
// does not look at the flag, so hiding also makes the parent redraw the uncovered area.
void kivUbo::SetVisible(bool newVisible, bool notify)
{
    VOKERI_UI_THREAD_ONLY();
    if (visible == newVisible)
        return;
    visible = newVisible;
    if (!notify)
        return;
    OnVisibleChanged();
    Invalidate();
}

void kivUbo::SetIndex(long newIndex)
{
    index = newIndex;
}

void kivUbo::Create()
{
    SendNotification(kNotifyCreate);
}

void kivUbo::Destroy()
{
    SendNotification(kNotifyDestroy);
    NotificationRemove(kNotifyDestroy, nullptr);
}

// Hidden children are skipped, so their AfterCreate does not run from here.
void kivUbo::AfterCreate()
{
    creating = false;
    // By position: a child's AfterCreate may add or remove children.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] && children[i]->IsVisible())
            children[i]->AfterCreate();
}

// Redraws the new area only, and notifies even when the rectangle is unchanged. A caller that
// moves a visible object must invalidate the old area first, as MoveToPosition does.
void kivUbo::SetBounds(const kivRect& newBounds)
{
    SetBoundsDirect(newBounds);
    Invalidate(localBounds);
    SendNotification(kNotifyBounds);
}

void kivUbo::MoveToPosition(long x, long y)
{
    if (bounds.left == x && bounds.top == y)
        return;
    // Marks the old place while bounds still describe it; SetPosition then marks the new one.
    Invalidate();
    SetPosition(x, y);
}

void kivUbo::MoveToPosition(const kivPoint& position)
{
    MoveToPosition(position.h, position.v);
}

// With this answer ChildsAdd refuses every child, as it does on the dummy, which is a plain
// kivUbo.
bool kivUbo::HasChilds()
{
    return false;
}

bool kivUbo::ChildsAdd(kivUbo* child)
{
    if (!HasChilds() || !child || HasItemRef(child))
        return false;
    // An ancestor under its own descendant would make a loop that every walk down the
    // tree follows for ever.
    for (const kivUbo* above = this; above; above = above->parent)
        if (above == child)
            return false;
    // Tested before the child leaves its old parent, so a refused child stays where it was.
    if (!child->IsGoodParent(GetName()))
        return false;
    // A child in two lists would be exited by both parents.
    if (child->parent)
        child->parent->ChildsRemove(child, false);
    // Read before SetApplication below changes the answer: a child moved over from another parent
    // already ran Init and must not run it twice.
    const bool hadApplication = child->GetApplication() != nullptr;
    children.push_back(child);
    child->SetApplication(GetApplication());
    child->parent = this;
    child->SetIndex(static_cast<long>(children.size()) - 1);
    if (!hadApplication)
        child->Init();
    return true;
}

// Only unlinks: the child is neither exited nor released, and its parent pointer is left for the
// caller to change.
void kivUbo::ChildsRemove(kivUbo* child, bool)
{
    auto found = Place(child);
    if (found == children.end() || !child)
        return;
    // Later siblings move down one place. With children 0 to 3 and child 1 removed, next starts at
    // 1, so the old 2 becomes 1 and the old 3 becomes 2, matching their positions after the erase.
    long next = child->GetIndex();
    for (auto after = found + 1; after != children.end(); ++after)
        if (*after)
            (*after)->SetIndex(next++);
    children.erase(found);
}

void kivUbo::ChildsNamedRemove(unsigned long name, bool)
{
    // Uses FindItemNamed, not GetItemNamed: an unknown name would otherwise exit the dummy while
    // this object still points at it.
    if (kivUbo* child = FindItemNamed(name))
        child->Exit();
}

void kivUbo::ChildsRemoveAll()
{
    // The last entry is read afresh on each round because a child's Exit takes it out of this
    // list. Working from the back leaves no later siblings to renumber.
    while (!children.empty())
    {
        kivUbo* child = children.back();
        if (!child)
        {
            children.pop_back();
            continue;
        }
        child->Exit();
        ChildsRemove(child, false);
    }
}

void kivUbo::SetActive(bool active)
{
    if (behaviour)
        behaviour->OnSetActive(active);
}

void kivUbo::OnActivated()
{
}

void kivUbo::OnDeactivated()
{
}

bool kivUbo::IsActive()
{
    return true;
}

void kivUbo::OnBoundsChanged()
{
    SendNotification(kNotifyBounds);
}

void kivUbo::OnSizeChanged()
{
}

void kivUbo::OnOpen()
{
}

void kivUbo::OnClose()
{
}

bool kivUbo::OnAskClose()
{
    return true;
}

void kivUbo::OnTextChanged()
{
}

void kivUbo::OnVisibleChanged()
{
}

void kivUbo::OnStateChanged()
{
    Invalidate();
}

// Null counts as empty text, and OnTextChanged runs even when the text stays the same.
void kivUbo::SetText(const char* newText)
{
    text.Set(newText ? newText : "");
    OnTextChanged();
}

void kivUbo::SetText(const kivText& newText)
{
    SetText(newText.c_text());
}

void kivUbo::SetTitle(const char* title)
{
    SetText(title);
}

const char* kivUbo::GetText()
{
    return text.c_text();
}

void kivUbo::GetText(kivText& out)
{
    out.Set(text);
}

void kivUbo::SetTextFormat(const char* format, ...)
{
    if (!format)
        return;
    // Text beyond the room is cut. The format "%s items" has 8 characters, so the buffer takes
    // 1009 bytes and the result at most 1008 characters. Formatting here first lets an argument
    // point into the present text, which is replaced only afterwards.
    std::vector<char> room(std::char_traits<char>::length(format) + kFormatRoom + 1);
    va_list args;
    va_start(args, format);
    std::vsnprintf(room.data(), room.size(), format, args);
    va_end(args);
    text.Set(room.data());
    OnTextChanged();
}

void kivUbo::SetValue(long value)
{
    OnSetValue(value);
}

long kivUbo::GetValue()
{
    return OnGetValue();
}

// The value is reduced to on or off, so 5 and 1 set the same status. Without a behaviour it is
// dropped, and OnGetValue answers 0.
void kivUbo::OnSetValue(long value)
{
    if (behaviour)
        behaviour->SetStatus(value != 0);
}

long kivUbo::OnGetValue()
{
    return behaviour ? behaviour->GetStatus() : 0;
}

// Group 0 means no family: the family methods return at once for it.
void kivUbo::SetupFamily(long group, long familyMemberIndex)
{
    familyGroup = group;
    familyIndex = familyMemberIndex;
}

// Works like a set of radio buttons. With members 1, 2 and 3 in group 7, a call with index 2 and
// value 1 gives them 0, 1 and 0; an index that no member has sets them all to 0.
void kivUbo::SetFamilyValue(long group, long familyMemberIndex, long value, bool notify)
{
    if (group == 0)
        return;
    for (size_t i = 0; i < children.size(); ++i)
    {
        kivUbo* member = children[i];
        if (member && member->familyGroup == group)
            member->SetValue(member->familyIndex == familyMemberIndex ? value : 0);
    }
    if (!notify)
        return;
    // The family's hit comes from its lowest member, whichever was chosen; members whose
    // index is not below the number of children never qualify.
    kivUbo* lowest = nullptr;
    // With four children and members numbered 2, 1 and 4, the minimum goes from 4 to 2 to 1, and
    // member 4 never qualifies. Of two members with the same index, the earlier child wins.
    long minimum = static_cast<long>(children.size());
    for (kivUbo* member : children)
        if (member && member->familyGroup == group && member->familyIndex < minimum)
        {
            lowest = member;
            minimum = member->familyIndex;
        }
    if (lowest)
        lowest->OnHit();
}

// Returns the index of the first member, in child order, whose value is not 0. Since 0 also stands
// for none, a chosen member with index 0 cannot be told from an empty choice.
long kivUbo::GetFamilyGroupValue(long group)
{
    if (group == 0)
        return 0;
    for (size_t i = 0; i < children.size(); ++i)
    {
        kivUbo* member = children[i];
        if (member && member->familyGroup == group && member->GetValue() != 0)
            return member->familyIndex;
    }
    return 0;
}

bool kivUbo::CanClick()
{
    return true;
}

// The named item only supplies the group, so any member's name will do; the members are sought
// among this object's own children.
long kivUbo::GetItemNameFamilyValue(unsigned long name)
{
    return GetFamilyGroupValue(GetItemNamed(name)->familyGroup);
}

void kivUbo::SetItemNameFamilyValue(unsigned long name, long familyMemberIndex, long value, bool notify)
{
    SetFamilyValue(GetItemNamed(name)->familyGroup, familyMemberIndex, value, notify);
}

// Adds the origin of each level, the root's included. An area at 0, 0 in an object at 5, 5 whose
// parent is a root at 10, 20 ends at 15, 25.
void kivUbo::OffsetToAbsoluteContainer(kivRect& area)
{
    area.offset(bounds.left, bounds.top);
    if (parent)
        parent->OffsetToAbsoluteContainer(area);
}

kivUbo* kivUbo::CreateSubItemNamed(unsigned long kind, unsigned long name)
{
    kivUbo* child = NewSubItemNamed(kind, name);
    if (!child)
        return nullptr;
    child->Dynamic();
    child->SetSignature(name);
    if (ChildsAdd(child))
        return child;
    // Nothing else knows the refused object, and without an application its Release
    // would never free it.
    delete child;
    return nullptr;
}

// Bounds, family and text are set before Create notifies, so subscribers see them filled in. A
// failure yields the dummy, not null, so a caller cannot detect it with a null test.
kivUbo* kivUbo::CreateAndAdd(unsigned long kind, unsigned long name, long x, long y, long w, long h,
                             long familyGroupNumber, long familyMemberIndex, const char* newText, bool show)
{
    kivUbo* child = CreateSubItemNamed(kind, name);
    if (!child)
        return GetDummy();
    child->SetPositionAndSize(x, y, w, h);
    child->SetupFamily(familyGroupNumber, familyMemberIndex);
    child->SetText(newText);
    child->Create();
    child->AfterCreate();
    child->OnOpen();
    if (show)
        child->SetVisible(true, true);
    return child;
}

// Runs the same start sequence for an object the caller made, but does not show it. On false the
// child is not in this list and stays the caller's to free.
bool kivUbo::AddAndRun(kivUbo* child)
{
    if (!ChildsAdd(child))
        return false;
    child->Create();
    child->AfterCreate();
    child->OnOpen();
    return true;
}

bool kivUbo::AddToAndRun(kivUbo* newParent)
{
    return newParent && newParent->AddAndRun(this);
}

void* kivUbo::GetNativeWindowRef()
{
    return nullptr;
}

void* kivUbo::GetNativeContainerRef()
{
    return nullptr;
}

void* kivUbo::GetNativeGraphicContextRef()
{
    return nullptr;
}

void* kivUbo::AcquireNativeGraphicDeviceContextRef()
{
    return nullptr;
}

void kivUbo::ReleaseNativeGraphicDeviceContextRef(void*)
{
}

// Init keeps whatever an override returns, and Exit later calls Exit and Release on it; null means
// no behaviour.
kivUiBehaviour* kivUbo::NewBehaviour()
{
    return nullptr;
}

kivUiBehaviour* kivUbo::GetBehaviour()
{
    return behaviour;
}

// These bounds are relative to the parent, not to the window; the local ones have the same size
// with their origin at 0, 0.
const kivRect& kivUbo::GetGloBounds()
{
    return bounds;
}

const kivRect& kivUbo::GetLocBounds()
{
    return localBounds;
}

long kivUbo::GetWidth()
{
    return localBounds.width();
}

long kivUbo::GetHeight()
{
    return localBounds.height();
}

kivPoint kivUbo::GetSize()
{
    return localBounds.getSize();
}

kivPoint kivUbo::GetPosition()
{
    return bounds.topLeft();
}

void kivUbo::SetWidth(long w)
{
    SetSize(w, GetHeight());
}

void kivUbo::SetHeight(long h)
{
    SetSize(GetWidth(), h);
}

// Expects a point in the parent's coordinates: with bounds at 10, 20 the point 15, 25 becomes 5,
// 5. The temporary copy keeps input and output apart.
void kivUbo::OffsetMouseAsRelative(kivPoint& point)
{
    CopyAndAdaptToMe(kivPoint(point), point);
}

long kivUbo::GetCount()
{
    return static_cast<long>(children.size());
}

long kivUbo::GetIndex()
{
    return index;
}

// The list of kinds ends with 0. A null list accepts every parent, while one that holds only the 0
// accepts none.
bool kivUbo::IsGoodParent(unsigned long kind)
{
    const unsigned long* accepted = GetGoodParents();
    if (!accepted)
        return true;
    for (; *accepted; ++accepted)
        if (*accepted == kind)
            return true;
    return false;
}

const unsigned long* kivUbo::GetGoodParents()
{
    return nullptr;
}

void kivUbo::FocusToNextSelectable()
{
    if (parent)
        parent->FocusToNextSelectable();
}

bool kivUbo::OnMenu(unsigned long command)
{
    VOKERI_UI_THREAD_ONLY();
    return OnCommand(command, 0, nullptr);
}

// Reaches direct children only and ignores their answers; going by position allows a handler to
// change the list.
void kivUbo::SendChildsCommand(unsigned long command, unsigned long p1, void* p2)
{
    VOKERI_UI_THREAD_ONLY();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i])
            children[i]->OnCommand(command, p1, p2);
}

bool kivUbo::CanHilite()
{
    return false;
}

bool kivUbo::IsVisible()
{
    return visible;
}

kivUbo* kivUbo::GetWindowManager()
{
    kivApplication* app = GetApplication();
    return app ? dynamic_cast<kivUbo*>(app->GetWindowManager()) : nullptr;
}

kivApplicationObject* kivUbo::GetKeyboard()
{
    kivApplication* app = GetApplication();
    return app ? app->GetKeyboard() : nullptr;
}

// The request climbs to the root, and the root's application answers; keyboard and menu come
// straight from this object's own application.
kivApplicationObject* kivUbo::GetResources()
{
    if (parent)
        return parent->GetResources();
    kivApplication* app = GetApplication();
    return app ? app->GetResources() : nullptr;
}

kivApplicationObject* kivUbo::GetMenu()
{
    kivApplication* app = GetApplication();
    return app ? app->GetMenu() : nullptr;
}

void kivUbo::PostItemCommand(unsigned long name, unsigned long command, unsigned long p1, void* p2)
{
    VOKERI_UI_THREAD_ONLY();
    PostCommand(GetItemNamed(name), command, p1, p2);
}

bool kivUbo::SendItemCommand(unsigned long name, unsigned long command, unsigned long p1, void* p2)
{
    VOKERI_UI_THREAD_ONLY();
    return GetItemNamed(name)->OnCommand(command, p1, p2);
}

void kivUbo::RepositionProportional(const kivRect& oldParentBounds, const kivRect& newParentBounds)
{
    const long oldW = oldParentBounds.width();
    const long oldH = oldParentBounds.height();
    if (oldW <= 0 || oldH <= 0)
        return;
    const long newW = newParentBounds.width();
    const long newH = newParentBounds.height();
    // Multiplying before dividing keeps the fraction: a left edge of 10 in a parent grown from 100
    // to 150 gives 1500 / 100 = 15, whereas 150 / 100 first would give 1 and leave it at 10.
    SetBounds(bounds.left * newW / oldW, bounds.top * newH / oldH, bounds.right * newW / oldW,
              bounds.bottom * newH / oldH);
}

// One level converts to the parent's coordinates, two to the grandparent's; the climb ends early
// at the root.
void kivUbo::OffsetAtParent(kivPoint& point, int levels)
{
    for (kivUbo* at = this; at && levels > 0; at = at->parent, --levels)
        point.add(at->bounds.topLeft());
}

// The ancestor's own origin is not added, so the result is in its coordinates. Null, or an object
// that is not above this one, makes the climb include the root.
void kivUbo::OffsetAtParent(kivPoint& point, kivUbo* ancestor)
{
    for (kivUbo* at = this; at && at != ancestor; at = at->parent)
        point.add(at->bounds.topLeft());
}

void kivUbo::OffsetAtParent(kivRect& area, int levels)
{
    kivPoint shift;
    OffsetAtParent(shift, levels);
    area.offset(shift);
}

void kivUbo::OffsetAtParent(kivRect& area, kivUbo* ancestor)
{
    kivPoint shift;
    OffsetAtParent(shift, ancestor);
    area.offset(shift);
}

kivUbo* kivUbo::FindParentNamed(unsigned long kind)
{
    for (kivUbo* at = parent; at; at = at->parent)
        if (at->GetName() == kind)
            return at;
    return nullptr;
}

kivUbo* kivUbo::FindParentSigned(unsigned long name)
{
    for (kivUbo* at = parent; at; at = at->parent)
        if (at->GetSignature() == name)
            return at;
    return nullptr;
}

// The caller owns the result. An object of another type is deleted here, because nobody else would
// hold it.
kivUbo* kivUbo::NewSubItemNamed(unsigned long kind, unsigned long name)
{
    kivObject* made = OnNewObject(kivCode("GrUi"), kind, name);
    kivUbo* ubo = dynamic_cast<kivUbo*>(made);
    if (!ubo)
        delete made;
    return ubo;
}

long kivUbo::GetElemsGrowCount()
{
    return 0;
}

void kivUbo::CopyAndAdaptToParent(const kivRect& in, kivRect& out)
{
    out.copy(in).offset(bounds.left, bounds.top);
}

void kivUbo::CopyAndAdaptToMe(const kivRect& in, kivRect& out)
{
    out.copy(in).offset(-bounds.left, -bounds.top);
}

void kivUbo::CopyAndAdaptToParent(const kivPoint& in, kivPoint& out)
{
    out.set(in).add(bounds.left, bounds.top);
}

void kivUbo::CopyAndAdaptToMe(const kivPoint& in, kivPoint& out)
{
    out.set(in).subtract(bounds.left, bounds.top);
}

void kivUbo::ChildsListDestroy()
{
    ChildsRemoveAll();
}

// Made on first need and then reused for every failed lookup, so what one caller stores in it the
// next can read back. It has no parent, so its redraw requests go nowhere.
kivUbo* kivUbo::GetDummy()
{
    if (!dummy)
    {
        dummy = new kivUbo;
        dummy->Dynamic();
        dummy->SetApplication(GetApplication());
    }
    return dummy;
}

kivUbo* kivUbo::FindItemNamed(unsigned long name)
{
    for (kivUbo* child : children)
        if (child && child->itemName == name)
            return child;
    return nullptr;
}

kivUbo* kivUbo::GetItemNamed(unsigned long name)
{
    kivUbo* found = FindItemNamed(name);
    return found ? found : GetDummy();
}

// A 0 ends the path, and a leading 0 gives this object. After a missing name the search goes on in
// the dummy, which answers with a dummy of its own, so the result is never null.
kivUbo* kivUbo::GetItemNamed(unsigned long first, unsigned long second, unsigned long third, unsigned long fourth)
{
    kivUbo* at = this;
    for (unsigned long name : {first, second, third, fourth})
    {
        if (name == 0)
            break;
        at = at->GetItemNamed(name);
    }
    return at;
}

kivUbo* kivUbo::GetItemIndex(long position)
{
    if (position < 0 || position >= GetCount())
        return GetDummy();
    kivUbo* child = children[static_cast<size_t>(position)];
    return child ? child : GetDummy();
}

bool kivUbo::HasItemRef(const kivUbo* child) const
{
    return Place(child) != children.end();
}

// Only ChildsAdd puts a child in the list, and it makes this the child's parent: a child
// of another parent is not here, and a child's own index finds it without a search
// (a list of many rows would make every add and remove scan it).
kivUboList::const_iterator kivUbo::Place(const kivUbo* child) const
{
    if (child && child->parent != this)
        return children.end();
    // The index is only a hint, since SetIndex can give it another value; the entry must really be
    // this child, or the search below decides.
    if (child && child->index >= 0 && static_cast<size_t>(child->index) < children.size() &&
        children[static_cast<size_t>(child->index)] == child)
        return children.begin() + child->index;
    return std::find(children.begin(), children.end(), child);
}

void kivUbo::SetBounds(long left, long top, long right, long bottom)
{
    SetBounds(kivRect(left, top, right, bottom));
}

// Right and bottom are sums: 10, 20, 30, 40 gives the edges 10, 20, 40, 60.
void kivUbo::SetPositionAndSize(long x, long y, long w, long h)
{
    SetBounds(x, y, x + w, y + h);
}

void kivUbo::SetPosition(long x, long y)
{
    SetPositionAndSize(x, y, bounds.width(), bounds.height());
}

void kivUbo::SetPosition(const kivPoint& position)
{
    SetPosition(position.h, position.v);
}

void kivUbo::SetSize(long w, long h)
{
    SetPositionAndSize(bounds.left, bounds.top, w, h);
}

void kivUbo::SetSize(const kivPoint& size)
{
    SetSize(size.h, size.v);
}

void kivUbo::SetItemNameActive(unsigned long name, bool active)
{
    GetItemNamed(name)->SetActive(active);
}

void kivUbo::SetItemNameVisible(unsigned long name, bool show)
{
    GetItemNamed(name)->SetVisible(show, true);
}

void kivUbo::SetItemNameAttribute(unsigned long name, unsigned long code, long value)
{
    GetItemNamed(name)->SetAttribute(code, value);
}

void kivUbo::SetItemNameValue(unsigned long name, long value)
{
    GetItemNamed(name)->SetValue(value);
}

long kivUbo::GetItemNameValue(unsigned long name)
{
    return GetItemNamed(name)->GetValue();
}

void kivUbo::GetItemNameText(unsigned long name, kivText& out)
{
    GetItemNamed(name)->GetText(out);
}

void kivUbo::SetItemNameText(unsigned long name, const kivText& newText)
{
    GetItemNamed(name)->SetText(newText);
}

void kivUbo::SetItemNameText(unsigned long name, const char* newText)
{
    GetItemNamed(name)->SetText(newText);
}

// Unlike SetTextFormat the room is fixed: a result longer than 999 characters is cut.
void kivUbo::SetItemNameTextFormat(unsigned long name, const char* format, ...)
{
    if (!format)
        return;
    char room[kItemTextRoom];
    va_list args;
    va_start(args, format);
    std::vsnprintf(room, sizeof room, format, args);
    va_end(args);
    GetItemNamed(name)->SetText(room);
}

// Keeps both rectangles in step without a redraw or a notification; changing bounds alone would
// leave the local size stale.
void kivUbo::SetBoundsDirect(const kivRect& newBounds)
{
    bounds.copy(newBounds);
    localBounds.SetSizeZeroOffset(bounds);
}

void kivUbo::SendNotification(unsigned long code)
{
    if (kivNotificationList* list = GetNotificationList())
        list->Send(code);
}
