#pragma once
#include "kivText.h"

class kivUbo;

// The layout resource whose items a container creates inside itself (attribute 'chil').
// The owner's Create loads it; a name given to an object already made loads at once,
// the new children added to those it has. Event-loop thread only.
class kivUiChildLayout
{
public:
    static constexpr unsigned long kCode = kivCode("chil");
    // The attribute names every container lists.
    static constexpr const char* kAttributeNames = "chil,visi,enab";

    void Set(kivUbo& owner, const kivText& layoutName);
    // The 'chil' attribute of the owner; false for another code.
    bool SetAttribute(kivUbo& owner, unsigned long code, const kivText& value);
    bool GetAttribute(unsigned long code, kivText& out) const;
    // Whatever name is held, an empty one included: the tree decides what that loads.
    void Load(kivUbo& owner);
    const kivText& GetLayoutName() const { return name; }

private:
    kivText name;
};
