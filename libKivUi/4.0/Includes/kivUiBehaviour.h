#pragma once
#include "kivPoint.h"
#include "kivUiTimered.h"

class kivText;
class kivUbo;

// The mouse and value behaviour a widget owns and consults before acting itself. The
// base takes nothing: every operation answers false or 0 unless said otherwise; the
// click behaviours and draggers derive from it. Event-loop thread only.
class kivUiBehaviour : public kivUiTimered
{
public:
    // Leaves the UI timers too: their registry keeps a plain pointer.
    void Exit() override;

    virtual void SetUboReference(kivUbo* owner);
    virtual bool OnHit();
    virtual bool OnMouseMove(const kivPoint& point);
    virtual bool OnMouseClickDown(const kivPoint& point);
    virtual bool OnMouseClickMove(const kivPoint& point);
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
    virtual void SetDisplayValue(float value);
    virtual void SetDisplayMin(long value);
    virtual void SetDisplayMax(long value);
    virtual float GetUserValue();
    virtual void SetUserValue(float value);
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

private:
    kivUbo* owner = nullptr; // not owned; set once by the owner's Init
};
