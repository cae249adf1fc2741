// Builds a tree from layouts that name each other as child layouts ('chil'), through the
// real class factory: the input holds up to four layouts "a.xml" to "d.xml", separated
// by NUL bytes, and "a.xml" is built into a container. Whatever they name (themselves,
// each other, missing layouts), the build must end, with a bounded depth.
#include "WidgetWork.h"
#include "kivUbo.h"
#include "kivTextFile.h"
#include "kivUiResourceTexts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
// The layouts of the current input, by name.
class InputLayouts : public kivApplicationObject, public kivUiResourceTexts
{
public:
    bool GetTextFile(const char* name, unsigned long type, kivTextFile& out) override
    {
        const auto found = layouts.find(name);
        if (type != kivCode("laya") || found == layouts.end())
            return false;
        out.SetRaw(static_cast<long>(found->second.size()), found->second.data());
        return true;
    }

    std::map<std::string, std::string> layouts;
};

class LayoutsApplication : public DisplaylessApplication
{
protected:
    kivObject* NewResources() override { return new InputLayouts; }
};

long Depth(kivUbo& object)
{
    long deepest = 0;
    for (long i = 0; i < object.GetCount(); ++i)
        if (kivUbo* child = object.GetItemIndex(i))
            deepest = std::max(deepest, Depth(*child));
    return deepest + 1;
}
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
    static LayoutsApplication app;
    static InputLayouts* const layouts = app.Init() ? dynamic_cast<InputLayouts*>(app.GetResources()) : nullptr;
    if (!layouts)
        std::abort();
    layouts->layouts.clear();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (char name = 'a'; name <= 'd' && start <= input.size(); ++name)
    {
        const size_t end = std::min(input.find('\0', start), input.size());
        layouts->layouts[std::string(1, name) + ".xml"] = input.substr(start, end - start);
        start = end + 1;
    }

    auto* surface = new FuzzSurface;
    surface->Dynamic();
    surface->SetApplication(&app);
    surface->SetSize(200, 200);
    kivUbo* holder = surface->CreateAndAdd(kivCode("iCon"), kivCode("hold"), 0, 0, 200, 200, 0, 0, "", true);
    if (!holder)
        std::abort();
    holder->SetAttributeCStr(kivCode("chil"), "a.xml");
    // Four layouts, none twice in a chain, each adding a few levels: a cycle that got
    // through would have recursed without end before this.
    if (Depth(*surface) > 64)
        std::abort();
    surface->Exit();
    app.EmptyTrash();
    return 0;
}
