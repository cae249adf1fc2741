#pragma once
#include "kivUiBitmapView.h"
#include "kivUiChildLayout.h"

// A container ('iBco') whose children draw into its off-screen bitmap, which it keeps
// between updates and copies to its parent. An invalidation is the only place the
// picture is composed: the rectangle is filled with the background colour, the visible
// children meeting it draw over it in child order, and that rectangle is copied up.
// An update from the parent copies the kept picture; only the first composes it all.
// LockUpdates holds everything back and, at the last unlock, composes once the union
// of what was invalidated meanwhile. Children may come from a layout resource of their
// own ('chil'). Event-loop thread only.
//
// A window paints only while GTK draws it, so a copy made outside a draw (a child's
// change) paints nothing there: the container then also asks its parent to redraw the
// rectangle, and that draw copies the kept picture.
class kivUiBitmapViewContainer : public kivUiBitmapView
{
public:
    unsigned long GetName() const override;
    // Unlocked, with the whole picture to compose at the first update; the bitmap; the
    // children of the 'chil' layout.
    void Create() override;
    void SetBounds(const kivRect& newBounds) override;
    using kivUiBitmapView::SetBounds;
    void Invalidate(const kivRect& area) override;
    using kivUiBitmapView::Invalidate;
    bool HasChilds() override;
    void OnUpdate(const kivRect& area) override;
    // Nothing: rectangles that descendants make absolute end in this container's
    // coordinates.
    void OffsetToAbsoluteContainer(kivRect& area) override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUiBitmapView::SetAttribute;
    bool GetAttribute(unsigned long code, kivText& out) override;
    void EnumerateAttributeNames(kivText& out) override;
    // Locks nest; every lock is paired with one unlock.
    void LockUpdates(bool lock) override;
    // Used from the next invalidation on.
    virtual void SetBackgroundColor(const kivColor& colour);

    bool IsLocked() const { return lockCount > 0; }

private:
    void Compose(const kivRect& area);
    void CopyToParent(const kivRect& area);

    kivUiChildLayout childLayout;
    long lockCount = 0;
    bool pendingUpdate = false;
    bool firstDraw = false;
    bool updatingForParent = false; // inside OnUpdate: the parent is drawing now
    kivColor background{0, 0, 0, 255};
    kivRect dirty; // the union of what was invalidated while locked, local coordinates
};
