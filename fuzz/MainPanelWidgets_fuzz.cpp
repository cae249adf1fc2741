// Builds the main panel's own widgets, chosen by item name ('disp', 'talk', 'pre0',
// 'meti', ...), from arbitrary bytes taken as a layout, over the client's built
// resources, then works every widget built and draws the panel. Whatever the layout
// names and gives them, nothing may crash.
#include "Widgets/MainPanelWidgets.h"
#include "WidgetWork.h"
#include "kivUiBitmapViewContainer.h"
#include "kivUiLayoutChecker.h"
#include "kivXmlChunk.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// The panel's choice of widgets, without the panel's engine.
class Panel : public kivUiBitmapViewContainer
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override
    {
        if (kivObject* widget = VokeriApplication::MainPanelWidgets::NewForItem(name))
            return widget;
        return kivUiBitmapViewContainer::OnNewObject(family, kind, name);
    }
};
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refusals are reported on standard output; libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DisplaylessApplication& app = ApplicationOver([] { return VOKERI_RESOURCES_BUILT; });
    kivText layout;
    layout.SetRaw(static_cast<long>(size), reinterpret_cast<const char*>(data));
    kivText error;
    if (!kivUiLayoutChecker::Check(layout, error))
        return 0;

    auto* surface = new FuzzSurface;
    surface->Dynamic();
    surface->SetApplication(&app);
    surface->SetSize(400, 300);
    auto* panel = new Panel;
    panel->Dynamic();
    panel->SetSignature(kivCode("pane"));
    if (!surface->ChildsAdd(panel))
        std::abort();
    panel->SetPositionAndSize(0, 0, 320, 240);
    panel->Create();
    kivXmlChunk whole;
    whole.get(layout);
    panel->SetupChildsFromDescription(whole.chunkOf("kiv").chunkOf("content"));
    panel->DoUpdate();
    for (long i = 0; i < panel->GetCount(); ++i)
        WorkWidget(*surface, *panel->GetItemIndex(i));
    panel->Invalidate();
    panel->DoUpdate();
    surface->Exit();
    app.EmptyTrash();
    return 0;
}
