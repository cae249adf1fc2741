#pragma once
// What the desktop client's benchmarks build their windows with: the client's
// application with the services that need a display left plain, and a window's content
// without a native window that makes the window's pane. For benchmarks that link the
// client (vokeri_client).
#include "DesktoplessClientApplication.h"
#include "kivUbo.h"

using BenchApplication = DesktoplessClientApplication;

template <typename Pane>
class BenchSurface : public kivUbo
{
public:
    // A window, as a pane's parent must be.
    unsigned long GetName() const override { return kivCode("iWin"); }
    bool HasChilds() override { return true; }
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override
    {
        if (name == kivCode("pane"))
            return new Pane;
        return kivUbo::OnNewObject(family, kind, name);
    }
};
