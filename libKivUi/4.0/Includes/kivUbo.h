#pragma once
#include "kivColor.h"
#include "kivLayoutDescription.h"
#include "kivRect.h"
#include "kivText.h"
#include "kivUiTimered.h"

#include <list>
#include <memory>
#include <vector>

class kivBitmap;
class kivGraphicPrimitive;
class kivUbo;
class kivUiBehaviour;
class kivXmlChunk;

// The children of an object in drawing and hit order: later children lie on top.
using kivUboList = std::vector<kivUbo*>;

// One corner's tie to an anchor point of the parent, kept as the distance measured
// against the parent's design rectangle.
struct kivUboMagnet
{
    kivRectCornerId id = kivRectCornerNone;
    kivPoint offset;
};

// The base of every laid-out user-interface object: windows, containers, widgets and
// the window manager. Children are named among their siblings by four-character item
// names; a lookup that misses answers the dummy child, a hidden parentless object that
// absorbs every call. Objects made for the tree are counted (Dynamic) and give that
// reference up at the end of their own Exit; the destructor never touches the
// children. Event-loop thread only: nothing is locked.
class kivUbo : public kivUiTimered
{
public:
    kivUbo();
    ~kivUbo() override;

    // Identity and application-object operations.
    unsigned long GetName() const override;
    void SetApplication(kivApplication* app) override;
    bool Init() override;
    void Exit() override;
    bool OnCommand(unsigned long command, unsigned long p1, void* p2) override;

    virtual void SetVisible(bool visible, bool notify);
    virtual void SetIndex(long newIndex);
    virtual void Create();
    virtual void Destroy();
    virtual void AfterCreate();
    virtual void SetBounds(const kivRect& newBounds);
    virtual void MoveToPosition(long x, long y);
    virtual void MoveToPosition(const kivPoint& position);
    virtual void Invalidate();
    virtual void Invalidate(const kivRect& area);
    virtual bool HasChilds();
    virtual bool ChildsAdd(kivUbo* child);
    virtual void ChildsRemove(kivUbo* child, bool flag);
    virtual void ChildsNamedRemove(unsigned long name, bool flag);
    virtual void ChildsRemoveAll();
    virtual void SetActive(bool active);
    virtual void OnActivated();
    virtual void OnDeactivated();
    virtual bool IsActive();
    virtual void OnUpdate(const kivRect& area);
    virtual void DoUpdate();
    virtual void OnBoundsChanged();
    virtual void OnSizeChanged();
    virtual void OnOpen();
    virtual void OnClose();
    virtual void OnHit();
    virtual void OnHit(long childIndex);
    virtual void OnHitName(unsigned long name);
    virtual long GetCurrentItemHit();
    virtual kivUbo* GetCurrentItemHitRef();
    virtual void OnMouseMoved(const kivPoint& point);
    virtual void OnMouseDragged(const kivPoint& point);
    virtual void OnMouseUp(const kivPoint& point);
    virtual void OnMouseDown(const kivPoint& point);
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual bool OnMouseMovedHandled(const kivPoint& point);
    virtual void OnMouseWheel(const kivPoint& point, long delta);
    virtual void OnUnfocusedMouseMoved(const kivPoint& point);
    virtual void OnUnfocusedMouseDragged(const kivPoint& point);
    virtual void OnUnfocusedMouseUp(const kivPoint& point);
    virtual void OnUnfocusedMouseDown(const kivPoint& point);
    virtual void SetFocus();
    virtual void SetFocus(kivUbo* child);
    virtual void ReleaseFocus();
    virtual kivUbo* GetFocus();
    virtual bool HasFocus(kivUbo* child);
    virtual void OnKeyDown(unsigned long character);
    virtual void OnKeyRepeat(unsigned long character);
    virtual void OnKeyUp(unsigned long character);
    virtual void PassKeyDown(unsigned long character);
    virtual void PassKeyRepeat(unsigned long character);
    virtual void PassKeyUp(unsigned long character);
    virtual void AcquireKeyboardFocus();
    virtual void AcquireKeyboardFocus(kivUbo* object);
    virtual void ReleaseKeyboardFocus();
    virtual void ReleaseKeyboardFocus(kivUbo* object);
    virtual void SwitchKeyboardFocus(kivUbo* object);
    virtual kivUbo* GetFinalKeyboardFocus();
    virtual bool OnAskClose();
    virtual void OnTextChanged();
    virtual void OnVisibleChanged();
    virtual void OnStateChanged();
    virtual void SetText(const char* newText);
    virtual void SetText(const kivText& newText);
    virtual void SetTitle(const char* title);
    virtual const char* GetText();
    virtual void GetText(kivText& out);
    virtual void SetValue(long value);
    virtual long GetValue();
    virtual void OnSetValue(long value);
    virtual long OnGetValue();
    virtual void SetupFamily(long group, long familyMemberIndex);
    virtual void SetFamilyValue(long group, long familyMemberIndex, long value, bool notify);
    virtual bool CanClick();
    virtual long GetItemNameFamilyValue(unsigned long name);
    virtual void SetItemNameFamilyValue(unsigned long name, long familyMemberIndex, long value, bool notify);
    virtual void OffsetToAbsoluteContainer(kivRect& area);
    // Makes, counts, names and adds a child; null when none was made or it was refused.
    virtual kivUbo* CreateSubItemNamed(unsigned long kind, unsigned long name);
    virtual kivUbo* CreateAndAdd(unsigned long kind, unsigned long name, long x, long y, long w, long h,
                                 long familyGroup, long familyMemberIndex, const char* newText, bool visible);
    // Adds the child, then its Create, AfterCreate and OnOpen; false when refused.
    virtual bool AddAndRun(kivUbo* child);
    virtual bool AddToAndRun(kivUbo* newParent);
    virtual void SetupFromDescription(const kivXmlChunk& chunk);
    virtual void SetupChildsFromDescription(const kivXmlChunk& content);
    virtual bool SetupChildsFromFile(const char* layoutName);
    virtual void CreateFromDescription(const kivXmlChunk& content);
    // SetupFromText of the named layout resource.
    virtual bool SetupFromLayout(const char* layoutName);
    virtual bool SetupFromText(const kivText& layout);
    // The same from a layout already read: each object built gets its own values.
    void CreateFromLayoutDescription(const kivLayoutDescription& layout);
    void SetupChildsFromLayoutDescription(const kivLayoutDescription& layout);
    bool SetupFromLayoutDescription(const kivLayoutDescription& layout);
    // Answers true; codes no class knows are accepted and ignored.
    virtual bool SetAttribute(unsigned long code, const kivText& value);
    virtual void SetAttribute(unsigned long code, long value);
    virtual bool GetAttribute(unsigned long code, kivText& out);
    virtual void SetAttributeObject(unsigned long code, kivObject* object);
    virtual kivObject* GetAttributeObject(unsigned long code);
    virtual void SetAttributeImage(unsigned long code, kivBitmap* image);
    virtual kivBitmap* GetAttributeImage(unsigned long code);
    // The codes GetAttribute reports, ','-separated.
    virtual void EnumerateAttributeNames(kivText& out);
    virtual void ComposeAttributesDescription(kivText& out);
    virtual void ComposeItemDescription(kivText& out);
    virtual void ComposeItemsList(kivText& out);
    virtual void* GetNativeWindowRef();
    virtual void* GetNativeContainerRef();
    virtual void* GetNativeGraphicContextRef();
    virtual void* AcquireNativeGraphicDeviceContextRef();
    virtual void ReleaseNativeGraphicDeviceContextRef(void* context);
    virtual kivUiBehaviour* NewBehaviour();
    virtual kivUiBehaviour* GetBehaviour();
    virtual void OnBehaveHit();
    virtual void SimulateHit();
    virtual const kivRect& GetGloBounds();
    virtual const kivRect& GetLocBounds();
    virtual long GetWidth();
    virtual long GetHeight();
    virtual kivPoint GetSize();
    virtual kivPoint GetPosition();
    virtual void SetWidth(long w);
    virtual void SetHeight(long h);
    // From the parent's coordinates to this object's.
    virtual void OffsetMouseAsRelative(kivPoint& point);
    virtual long GetCount();
    virtual long GetIndex();
    virtual bool IsGoodParent(unsigned long kind);
    // Zero-terminated kind codes this class accepts as parent; null accepts any.
    virtual const unsigned long* GetGoodParents();
    virtual void DrawFill(const kivRect& area, const kivRect& clip, const kivColor& colour);
    virtual void DrawFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long lineWidth);
    virtual void DrawLine(long x1, long y1, long x2, long y2, const kivRect& clip, const kivColor& colour,
                          long lineWidth);
    virtual void DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect& clip,
                             const kivText& content, const kivColor& colour);
    virtual void MeasureText(unsigned long font, unsigned long flags, const kivText& content, kivPoint& size);
    virtual void DrawArc(const kivRect& area, const kivRect& clip, const kivColor& colour, long startAngle,
                         long arcAngle);
    virtual void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip);
    virtual void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip,
                            unsigned long mode, const kivColor& colour);
    virtual void DrawNativeText(const kivText& content, const kivRect& area, const kivRect& clip);
    virtual void DrawOvalFill(const kivRect& area, const kivRect& clip, const kivColor& colour);
    virtual void DrawOvalFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long lineWidth);
    virtual void DrawPrimitive(kivGraphicPrimitive* primitive);
    virtual void FocusToNextSelectable();
    virtual bool OnMenu(unsigned long command);
    // The command to every direct child, in list order.
    virtual void SendChildsCommand(unsigned long command, unsigned long p1, void* p2);
    virtual bool CanHilite();
    virtual bool IsVisible();
    virtual void OnUpdateFromParent(const kivRect& area);
    virtual void OnMouseUpFromParent(const kivPoint& point);
    virtual void OnMouseDownFromParent(const kivPoint& point);
    virtual void OnMouseMovedFromParent(const kivPoint& point);
    virtual void OnMouseDraggedFromParent(const kivPoint& point);
    virtual void OnUnfocusedMouseDownFromParent(const kivPoint& point);
    virtual void OnUnfocusedMouseUpFromParent(const kivPoint& point);
    virtual void OnUnfocusedMouseMovedFromParent(const kivPoint& point);
    virtual void OnUnfocusedMouseDraggedFromParent(const kivPoint& point);
    virtual void OnMouseWheelFromParent(const kivPoint& point, long delta);
    virtual void GetWidestDrawable(kivUbo** surface, kivRect* area);
    // The application's services; null without an application. The resources are asked
    // of the parent first; only a root answers the application's own.
    virtual kivUbo* GetWindowManager();
    virtual kivApplicationObject* GetKeyboard();
    virtual kivApplicationObject* GetResources();
    virtual kivApplicationObject* GetMenu();
    virtual void PostItemCommand(unsigned long name, unsigned long command, unsigned long p1, void* p2);
    virtual bool SendItemCommand(unsigned long name, unsigned long command, unsigned long p1, void* p2);
    virtual void ConfigureItemMagnets(unsigned long name, long topLeftId, long bottomRightId);
    virtual void ConfigureMagnets(long topLeftId, long bottomRightId);
    virtual void ApplyMagnets();
    virtual void OnApplyMagnets();
    virtual void OnAfterApplyMagnets();
    virtual void ClipToVisible(kivRect& area);
    virtual void LockUpdates(bool locked);
    // Scales the bounds by the ratio of the parent's new size to its old one.
    virtual void RepositionProportional(const kivRect& oldParentBounds, const kivRect& newParentBounds);
    // Into the coordinates of the ancestor that many levels up (or of the given one).
    virtual void OffsetAtParent(kivPoint& point, int levels);
    virtual void OffsetAtParent(kivPoint& point, kivUbo* ancestor);
    virtual void OffsetAtParent(kivRect& area, int levels);
    virtual void OffsetAtParent(kivRect& area, kivUbo* ancestor);
    // The nearest ancestor of that kind code, or with that item name; null when none.
    virtual kivUbo* FindParentNamed(unsigned long kind);
    virtual kivUbo* FindParentSigned(unsigned long name);
    virtual kivRect GetOriginalBounds();
    virtual kivUbo* NewSubItemNamed(unsigned long kind, unsigned long name);
    virtual long GetElemsGrowCount();
    virtual void CopyAndAdaptToParent(const kivRect& in, kivRect& out);
    virtual void CopyAndAdaptToMe(const kivRect& in, kivRect& out);
    virtual void CopyAndAdaptToParent(const kivPoint& in, kivPoint& out);
    virtual void CopyAndAdaptToMe(const kivPoint& in, kivPoint& out);
    virtual void ChildsListDestroy();

    // Item name.
    unsigned long GetSignature() const { return itemName; }
    void SetSignature(unsigned long name) { itemName = name; }

    // Tree and named children.
    kivUbo* GetParent() const { return parent; }
    kivUbo* GetDummy();
    kivUbo* FindItemNamed(unsigned long name);
    kivUbo* GetItemNamed(unsigned long name);
    // A path of names ended by the first 0; a missing step continues in that level's
    // dummy child. Never null.
    kivUbo* GetItemNamed(unsigned long first, unsigned long second, unsigned long third = 0, unsigned long fourth = 0);
    kivUbo* GetItemIndex(long position);
    bool HasItemRef(const kivUbo* child) const;

    // Bounds; every setter ends in SetBounds(const kivRect&).
    void SetBounds(long left, long top, long right, long bottom);
    void SetPositionAndSize(long x, long y, long w, long h);
    void SetPosition(long x, long y);
    void SetPosition(const kivPoint& position);
    void SetSize(long w, long h);
    void SetSize(const kivPoint& size);
    const kivRect& GetDesignBounds() const { return designBounds; }

    void Show() { SetVisible(true, true); }
    void Hide() { SetVisible(false, true); }
    bool IsCreating() const { return creating; }
    bool IsDrawableSurface() const { return drawableSurface; }
    void SetDrawableSurface(bool surface) { drawableSurface = surface; }
    // Formats into the text with room for the format's length plus 1000 characters.
    void SetTextFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Families (radio groups among the children).
    long GetFamilyGroup() const { return familyGroup; }
    long GetFamilyIndex() const { return familyIndex; }
    long GetFamilyGroupValue(long group);

    // One operation on the named direct child, or on the dummy child.
    void SetItemNameActive(unsigned long name, bool active);
    void SetItemNameVisible(unsigned long name, bool visible);
    void SetItemNameAttribute(unsigned long name, unsigned long code, long value);
    void SetItemNameValue(unsigned long name, long value);
    long GetItemNameValue(unsigned long name);
    void GetItemNameText(unsigned long name, kivText& out);
    void SetItemNameText(unsigned long name, const kivText& newText);
    void SetItemNameText(unsigned long name, const char* newText);
    // At most 999 characters reach the child.
    void SetItemNameTextFormat(unsigned long name, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // Mouse routing state.
    kivUbo* FindContaining(const kivPoint& point);
    void UnfocusedEventsActivate();
    void UnfocusedEventsDeactivate();
    bool GetEveryHit() const { return everyHit; }
    long GetUnfocusedListeners() const { return unfocusedListeners; }
    const kivUboMagnet& GetTopLeftMagnet() const { return topLeftMagnet; }
    const kivUboMagnet& GetBottomRightMagnet() const { return bottomRightMagnet; }
    const std::list<kivUbo*>& GetKeyboardFocusStack() const { return keyboardFocusStack; }

    bool SetAttributeCStr(unsigned long code, const char* value);

    // The two numbers of "x,y" as decimal integers; a missing or bad item gives 0.
    static void ChunkToPoint(const kivXmlChunk& chunk, kivPoint& out);

protected:
    // The configured magnet of one corner: id from the attribute value minus 1.
    void ConfigureMagnet(kivUboMagnet& magnet, const kivPoint& cornerPoint, long id);
    kivUboMagnet& TopLeftMagnet() { return topLeftMagnet; }
    kivUboMagnet& BottomRightMagnet() { return bottomRightMagnet; }
    std::list<kivUbo*>& KeyboardFocusStack() { return keyboardFocusStack; }
    // Gives back every keyboard entry the ancestors still hold for this object.
    void ReleaseEveryKeyboardEntry();
    void SetFocusChild(kivUbo* child) { focusChild = child; }
    void SetCurrentItemHit(long childIndex) { currentItemHit = childIndex; }
    void SetUnfocusedListeners(long count) { unfocusedListeners = count; }
    const kivUboList& Children() const { return children; }
    // For a parent that may go before a child it let go: the child forgets it.
    void ForgetParentOf(kivUbo* child)
    {
        if (child && child->parent == this)
            child->parent = nullptr;
    }

private:
    // A layout resource, checked and read; null (with a line on standard output) when
    // it cannot be read or is malformed.
    std::shared_ptr<const kivLayoutDescription> ReadLayout(const char* layoutName);
    // Text, bounds and attributes of one layout element, in that order.
    void SetupFromElement(const kivLayoutDescription::Element& element);
    // Bounds from a layout's position, relativeposition and size elements.
    void SetupBoundsFromElement(const kivLayoutDescription::Element& element);
    // Makes and runs the child one layout item describes; skips it when it cannot be made.
    void CreateChildFromElement(const kivLayoutDescription::Element& item);
    kivPoint PreviousSiblingPosition();
    // Where the child is in the list; the end when it is not a child of this object.
    kivUboList::const_iterator Place(const kivUbo* child) const;
    void SetBoundsDirect(const kivRect& newBounds);
    void SendNotification(unsigned long code);

    kivUbo* parent = nullptr;
    kivUiBehaviour* behaviour = nullptr; // owned; counted
    long index = 0;
    bool visible = false;
    kivRect bounds;
    kivRect localBounds;
    kivRect designBounds;
    long familyGroup = 0;
    long familyIndex = 0;
    unsigned long itemName = 0;
    kivText text;
    kivUbo* dummy = nullptr; // owned; counted
    long currentItemHit = -1;
    bool creating = true;
    bool drawableSurface = false;
    kivUboMagnet topLeftMagnet;
    kivUboMagnet bottomRightMagnet;
    kivUboList children;
    kivUbo* focusChild = nullptr;
    long unfocusedListeners = 0;
    bool everyHit = false;
    std::list<kivUbo*> keyboardFocusStack; // most recent first; owns only its nodes
};
