#pragma once
#include "kivUbo.h"
#include "kivUiChildLayout.h"

// A plain grouping widget ('iCon') whose children may come from a layout resource of
// their own (attribute 'chil'). While inactive it ignores presses, for itself and every
// child; other mouse events pass. Event-loop thread only.
class kivUiContainer : public kivUbo
{
public:
    unsigned long GetName() const override;
    // Active; the tree's creation; then the children of the 'chil' layout.
    void Create() override;
    bool HasChilds() override;
    // Stores the flag only: no behaviour is told and nothing redraws.
    void SetActive(bool active) override;
    void OnMouseDown(const kivPoint& point) override;
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUbo::SetAttribute;
    bool GetAttribute(unsigned long code, kivText& out) override;
    void EnumerateAttributeNames(kivText& out) override;
    const unsigned long* GetGoodParents() override;

    bool IsContainerActive() const { return active; }

private:
    kivUiChildLayout childLayout;
    bool active = false;
};
