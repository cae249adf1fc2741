#pragma once
#include "kivUiDecorateHelper.h"

// A container of the given kind that paints a decoration (kivUiDecorateHelper) over
// its children: the container's attributes and the ten decoration codes alike, and a
// value that picks the off or on look. Event-loop thread only.
template <class Container>
class kivUiDecorated : public Container
{
public:
    // The children first, then fill and frame over them.
    void OnUpdate(const kivRect& area) override
    {
        Container::OnUpdate(area);
        decoration.Draw(*this, area, nullptr);
    }
    // The decoration takes its codes, and the container still sees every code.
    bool SetAttribute(unsigned long code, const kivText& value) override
    {
        decoration.SetAttribute(code, value);
        return Container::SetAttribute(code, value);
    }
    using Container::SetAttribute;
    void SetValue(long value) override
    {
        decoration.SetValue(value);
        this->Invalidate();
    }

private:
    kivUiDecorateHelper decoration;
};
