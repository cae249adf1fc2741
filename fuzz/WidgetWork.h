#pragma once
// What the widget fuzz targets share: the surface their layouts are built on, an
// application without a display, and what they do to each widget a layout built.
#include "kivResources.h"
#include "kivUbo.h"
#include "kivWindowApplication.h"

#include <cstdlib>
#include <string>

// Stands for a window: it holds the tree.
class FuzzSurface : public kivUbo
{
public:
    unsigned long GetName() const override { return kivCode("iWin"); }
    bool HasChilds() override { return true; }
};

// Services other than the resources are plain objects: no window manager, no display.
class DisplaylessApplication : public kivWindowApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("Appl") && kind == kivCode("Rsrc"))
            if (kivObject* own = NewResources())
                return own;
        if (family == kivCode("Appl") && kind != kivCode("Rsrc"))
            return new kivApplicationObject;
        return kivWindowApplication::OnNewObject(family, kind, param);
    }

protected:
    // A target's own resources; null: the framework's resource folders.
    virtual kivObject* NewResources() { return nullptr; }
};

// The application, started once, over the resource folder that `folder` gives on the
// first call.
template <class Folder>
DisplaylessApplication& ApplicationOver(Folder folder)
{
    static DisplaylessApplication app;
    static const bool ready = app.Init() && dynamic_cast<kivResources*>(app.GetResources()) &&
                              dynamic_cast<kivResources*>(app.GetResources())->Load(std::string(folder()).c_str());
    if (!ready)
        std::abort();
    return app;
}

// Everything a user or the program does to a widget, at its centre and far outside.
inline void WorkWidget(kivUbo& surface, kivUbo& widget)
{
    const kivPoint centre = widget.GetGloBounds().corner(kivRectCornerCentre);
    const kivPoint far(centre.h + 300, centre.v - 300);
    for (long value : {-5L, 0L, 3L, 250L, 2147483647L})
        widget.SetValue(value);
    surface.OnMouseDown(centre);
    surface.OnMouseDragged(kivPoint(centre.h, centre.v - 7));
    surface.OnMouseDragged(far);
    surface.OnMouseUp(far);
    surface.OnMouseWheel(centre, 3);
    surface.OnMouseWheel(centre, -1000);
    for (int tick = 0; tick < 3; ++tick)
        widget.TimerCallback();
    // A click that opens what the widget opens (a popup's list), the mouse going down
    // over it, and a click there.
    surface.OnMouseDown(centre);
    surface.OnMouseUp(centre);
    for (long down = 0; down <= 60; down += 6)
        surface.OnMouseMoved(kivPoint(centre.h + down / 2, centre.v + down));
    const kivPoint below(centre.h, centre.v + 20);
    surface.OnMouseDown(below);
    surface.OnMouseUp(below);
    widget.SetActive(false);
    surface.OnMouseDown(centre);
    surface.OnMouseUp(centre);
    widget.SetActive(true);
    widget.SetSize(widget.GetHeight(), widget.GetWidth());
}
