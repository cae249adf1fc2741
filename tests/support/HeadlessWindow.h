#pragma once
#include "kivUbo.h"
#include "kivWindow.h"

#include <vector>

namespace windowtest
{
// The window class without its native window: it joins the manager and prepares as a
// created window does, and a close takes it out of the manager and notes it in `closed`
// (the fixture exits it at the end, as the event loop would).
template <typename Window>
class Headless : public Window
{
public:
    explicit Headless(std::vector<kivUbo*>& closed) : closed(closed) {}

    void Create() override
    {
        if (kivUbo* manager = this->GetWindowManager())
            manager->ChildsAdd(this);
        this->OnCreatePrepare();
        this->kivUbo::Create();
    }
    void Destroy() override
    {
        if (destroyed)
            return;
        destroyed = true;
        Window::Destroy();
        if (kivUbo* manager = this->GetParent())
            manager->ChildsRemove(this, false);
        closed.push_back(this);
    }
    void UseAsParent(kivWindow* window) override
    {
        sheetParent = window;
        Window::UseAsParent(window);
    }

    bool destroyed = false;
    kivWindow* sheetParent = nullptr;

private:
    std::vector<kivUbo*>& closed;
};
}
