#pragma once
#include "kivPoint.h"
#include "kivUiTimered.h"

class kivText;
class kivUbo;

// The mouse and value behaviour a widget owns and consults before acting itself. The
// base tracks a press: it captures the mouse for its owner, follows the pointer in and
// out of the owner and hands each change to the ...FirstIn/MoveIn/MoveOut/UpLast...
// operations; everything else answers false or 0 unless said otherwise. The click
// behaviours and draggers derive from it. Event-loop thread only.
class kivUiBehaviour : public kivUiTimered
{
public:
    // Leaves the UI timers too (their registry keeps a plain pointer) and forgets the
    // owner, so a late timer cannot reach an owner that has gone.
    void Exit() override;

    virtual void SetUboReference(kivUbo* owner);
    virtual bool OnHit();
    virtual bool OnMouseMove(const kivPoint& point);
    // A press on the owner: inside, the mouse captured, then OnMouseClickDownFirstIn.
    virtual bool OnMouseClickDown(const kivPoint& point);
    // A drag (owner's coordinates): MoveIn or MoveOut when the pointer crossed the
    // owner's edge (edges count as inside); false when nothing changed.
    virtual bool OnMouseClickMove(const kivPoint& point);
    // The release: capture let go, then UpLastIn or UpLastOut. For an owner that cannot
    // hilite (no pressed look) the release is taken at once, the inside flag left as is.
    virtual bool OnMouseClickUp(const kivPoint& point);
    virtual bool OnMouseWheel(const kivPoint& point, long delta);
    virtual bool OnMouseClickDownFirstIn(const kivPoint& point);
    virtual bool OnMouseClickMoveIn(const kivPoint& point);
    virtual bool OnMouseClickMoveOut(const kivPoint& point);
    virtual bool OnMouseClickUpLastOut(const kivPoint& point);
    virtual bool OnMouseClickUpLastIn(const kivPoint& point);
    virtual bool GetClicked();
    virtual unsigned char GetStatus();
    virtual void SetClicked(bool clicked);
    virtual void SetStatus(bool status);
    virtual void SimulateHit();
    virtual bool OnSetActive(bool active);
    virtual float GetDisplayValue();
    // Draggers: the result of the SetUserValue it makes; false here.
    virtual bool SetDisplayValue(float value);
    virtual void SetDisplayMin(long value);
    virtual void SetDisplayMax(long value);
    virtual float GetUserValue();
    // Draggers: true when the user value changed; false here.
    virtual bool SetUserValue(float value);
    // GetUserValue truncated toward zero.
    virtual long GetUserValueAsLong();
    virtual void SetUserValueAsLong(long value);
    virtual void SetUserMin(float value);
    virtual void SetUserMax(float value);
    // True when the behaviour took the code.
    virtual bool SetAttribute(unsigned long code, const kivText& value);
    // 'dMin', 'dMax' as they stand; 'uMin', 'uMax' in hundredths.
    virtual void SetAttribute(unsigned long code, long value);

    kivUbo* GetOwner() const { return owner; }
    // True while a press that began on the owner is over it.
    bool IsInside() const { return inside; }

protected:
    // The owner's CanHilite; false without an owner.
    bool OwnerCanHilite() const;
    // Owner calls that do nothing once the owner is gone (or before it is set).
    void OwnerStateChanged() const;
    void OwnerBehaveHit() const;

private:
    kivUbo* owner = nullptr; // not owned; set once by the owner's Init, cleared by Exit
    bool inside = false;
};
