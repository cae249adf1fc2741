#pragma once
// Objects for the container and bitmap widget tests: the real class factory of the
// window application with resources read from a folder the test writes, a window-like
// surface that records what reaches it, and a widget that fills itself with one colour
// and counts its paints.
#include "BitmapTestImages.h"
#include "TempFolder.h"
#include "UiTestApplication.h"
#include "kivBitmap.h"
#include "kivResources.h"
#include "kivUiBitmapViewContainer.h"
#include "kivWindowApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace widgettest
{
using uitest::CodeText;

// The four-character code of a text that is not a literal.
inline unsigned long Code(const char* text)
{
    return kivText(text).ToSignature();
}

inline std::string RectText(const kivRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Fills its bounds with its colour on each update and notes the area it was asked for.
class PaintedWidget : public kivUbo
{
public:
    void OnUpdate(const kivRect& area) override
    {
        updates.push_back(RectText(area));
        DrawFill(GetLocBounds(), area, colour);
    }

    kivColor colour{255, 0, 0, 255};
    std::vector<std::string> updates; // local coordinates
};

// A window as the widgets see one (200 x 200 in the fixture): holds children and notes the bitmaps drawn on it
// and the redraws asked of it, in its coordinates.
class RecordingSurface : public kivUbo
{
public:
    unsigned long GetName() const override { return kivCode("iWin"); }
    bool HasChilds() override { return true; }
    void Invalidate(const kivRect& area) override { invalidated.push_back(RectText(area)); }
    using kivUbo::Invalidate;
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip) override
    {
        drawn.push_back({bitmap, RectText(source) + " -> " + RectText(destination) + " clip " + RectText(clip)});
    }
    using kivUbo::DrawBitmap;
    void OnHitName(unsigned long name) override { hits.push_back(CodeText(name)); }

    struct Drawn
    {
        kivBitmap* bitmap;
        std::string what;
    };
    std::vector<Drawn> drawn;
    std::vector<std::string> invalidated;
    std::vector<std::string> hits; // item names of the children hit
};

// The window application's factory for every kind it knows, 'pant' making a
// PaintedWidget; resources are real, the other services plain objects.
class WidgetApplication : public kivWindowApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("pant"))
            return new PaintedWidget;
        if (family == kivCode("Appl") && kind != kivCode("Rsrc"))
            return new kivApplicationObject;
        return kivWindowApplication::OnNewObject(family, kind, param);
    }
};

inline std::string Attribute(const char* name, const std::string& value)
{
    return std::string("<attribute><name>") + name + "</name><value>" + value + "</value></attribute>";
}

// One layout item, shown ('visi' 1) before the given attributes.
inline std::string Item(const char* kind, const char* name, const char* position, const char* size,
                        const std::string& attributes = "")
{
    return std::string("<item><kind>") + kind + "</kind><name>" + name + "</name><position>" + position +
           "</position><size>" + size + "</size><attributes>" + Attribute("visi", "1") + attributes +
           "</attributes></item>";
}

inline std::string Layout(const std::string& items)
{
    return "<kiv><content><itemslist>" + items + "</itemslist></content></kiv>";
}

// A resource folder of the given files (relative paths), loaded as the application's
// resources, and a surface to build on.
class WidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.Init());
        surface = new RecordingSurface;
        surface->Dynamic();
        surface->SetApplication(&app);
        surface->SetSize(200, 200);
        surface->invalidated.clear();
    }
    void TearDown() override
    {
        surface->Exit();
        app.Exit();
    }

    void LoadResources(const std::map<std::string, std::string>& files)
    {
        const std::string root = folder / "Test.frs";
        for (const auto& [name, bytes] : files)
        {
            std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
            TempFolder::WriteFile(root + "/" + name, bytes);
        }
        TempFolder::WriteFile(root + "/kiv.frs", "");
        ASSERT_TRUE(Resources()->Load(root.c_str()));
    }

    kivResources* Resources() { return dynamic_cast<kivResources*>(app.GetResources()); }

    // A bitmap view container on the surface, at (x, y), w x h, shown.
    kivUiBitmapViewContainer* AddView(long x, long y, long w, long h)
    {
        return dynamic_cast<kivUiBitmapViewContainer*>(
            surface->CreateAndAdd(kivCode("iBco"), kivCode("view"), x, y, w, h, 0, 0, "", true));
    }

    TempFolder folder;
    WidgetApplication app;
    RecordingSurface* surface = nullptr;
};

inline std::string Pixel(kivBitmap* bitmap, long x, long y)
{
    return bitmaptest::Text(bitmaptest::ColourAt(*bitmap, x, y));
}
}
