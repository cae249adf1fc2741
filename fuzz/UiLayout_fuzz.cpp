// Builds an object tree from arbitrary bytes as a window layout. A layout that is
// refused must leave nothing built; one that is accepted must build every item it
// lists (the factory here makes an object for every kind).
#include "kivApplication.h"
#include "kivUbo.h"
#include "kivUiLayoutChecker.h"
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
class Holder : public kivUbo
{
public:
    bool HasChilds() override { return true; }
};

class LayoutApplication : public kivApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long, unsigned long) override
    {
        if (family == kivCode("GrUi"))
            return new Holder;
        return new kivObject;
    }
};

long ListedItems(const kivText& layout)
{
    kivXmlChunk whole;
    whole.get(layout);
    kivXmlChunkEnumerator items;
    items.copy(whole.chunkOf("kiv").chunkOf("content").chunkOf("itemslist"));
    items.start("item");
    long count = 0;
    kivXmlChunk item;
    while (items.next(&item, nullptr))
        ++count;
    return count;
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
    static LayoutApplication app;
    kivText layout;
    layout.SetRaw(static_cast<long>(size), reinterpret_cast<const char*>(data));

    auto* root = new Holder;
    root->Dynamic();
    root->SetApplication(&app);
    root->SetSignature(kivCode("root"));
    kivText error;
    const bool wellFormed = kivUiLayoutChecker::Check(layout, error);
    const bool built = root->SetupFromText(layout);
    if (built && !wellFormed)
        std::abort();
    if (!built && (root->GetCount() != 0 || root->GetSignature() != kivCode("root")))
        std::abort(); // half-built
    if (built && root->GetCount() != ListedItems(layout))
        std::abort(); // items lost
    root->Exit();
    app.EmptyTrash();
    return 0;
}
