#pragma once
// The desktop client's widgets on the framework's real factory, headless: a test
// application that is the engine's provider (a RecordingClient) and runs its timers and
// float time on a hand-driven clock, and a panel that makes the main panel's widgets by
// item name and notes every named hit that reaches it; the kind 'tscr' makes a scroll
// bar. Its fixture builds a panel from
// a layout and images the test gives.
#include "Widgets/MainPanelWidgets.h"
#include "Widgets/UiScrollBar.h"
#include "WidgetTestObjects.h"
#include "Windows/WindowFixture.h"
#include "kivKeyboard.h"
#include "kivWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace clienttest
{
using widgettest::Attribute;
using widgettest::Item;
using widgettest::Layout;

// A bitmap view container as the main panel is one, without the engine side.
class TestPanel : public kivUiBitmapViewContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override
    {
        if (kivObject* made = VokeriApplication::MainPanelWidgets::NewForItem(name))
            return made;
        return kivUiBitmapViewContainer::OnNewObject(family, kind, name);
    }
    void OnHitName(unsigned long name) override
    {
        hits.push_back(uitest::CodeText(name));
        kivUiBitmapViewContainer::OnHitName(name);
    }

    std::vector<std::string> hits;
};

class ClientTestApplication : public windowtest::EngineProviderApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("tpan"))
            return new TestPanel;
        // The list panes make their scroll bars by name; the tests by this kind.
        if (family == kivCode("GrUi") && kind == kivCode("tscr"))
            return new VokeriApplication::UiScrollBar;
        return windowtest::EngineProviderApplication::OnNewObject(family, kind, param);
    }
    // None before start-up makes the engine and after the end deletes it.
    Vokeri::IClient* ClientEngine() override { return engineMade ? &engine : nullptr; }

    kivKeyboard* Keyboard() { return dynamic_cast<kivKeyboard*>(GetKeyboard()); }

    // A counted window of this application, at (5, 5), 300 x 200, not made native.
    kivWindow* NewWindow()
    {
        auto* window = new kivWindow;
        window->Dynamic();
        window->SetApplication(this);
        window->SetPositionAndSize(5, 5, 300, 200);
        return window;
    }

    bool engineMade = true;
};

class ClientWidgetsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.Init());
        surface = new widgettest::RecordingSurface;
        surface->Dynamic();
        surface->SetApplication(&app);
        surface->SetSize(400, 200);
    }
    void TearDown() override
    {
        surface->Exit();
        app.Exit();
    }

    // Writes the resource folder, then a panel of size w x h at (0, 0) built from the
    // layout "panel.xml" among the files.
    void BuildPanel(const std::map<std::string, std::string>& files, long w, long h)
    {
        const std::string root = folder / "Test.frs";
        for (const auto& [name, bytes] : files)
        {
            std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
            TempFolder::WriteFile(root + "/" + name, bytes);
        }
        TempFolder::WriteFile(root + "/kiv.frs", "");
        ASSERT_TRUE(dynamic_cast<kivResources*>(app.GetResources())->Load(root.c_str()));
        panel = dynamic_cast<TestPanel*>(
            surface->CreateAndAdd(kivCode("tpan"), kivCode("pane"), 0, 0, w, h, 0, 0, "", true));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->SetupChildsFromFile("panel.xml"));
    }

    template <typename Widget>
    Widget* Named(const char* name)
    {
        auto* widget = dynamic_cast<Widget*>(panel->FindItemNamed(widgettest::Code(name)));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The panel's picture after a full update.
    kivBitmap* Picture()
    {
        panel->Invalidate();
        return panel->getViewBitmap();
    }

    TempFolder folder;
    ClientTestApplication app;
    widgettest::RecordingSurface* surface = nullptr;
    TestPanel* panel = nullptr;
};
}
