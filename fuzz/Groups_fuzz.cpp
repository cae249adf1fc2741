// Any groups text loads without a fault, and the saved form is stable: once a text has
// been through one load and save (which drops a name's bytes after a NUL and then its
// trailing blanks), saving what it loads gives the same text again.
#include <cstdlib>

#include "Documents.h"
#include "Groups.h"
#include "TextLocalizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Vokeri::Documents documents; // never initialised: no file is touched
    static Vokeri::TextLocalizer localizer;
    Vokeri::Groups groups(documents);
    groups.Setup(&localizer);
    Vokeri::Text in(std::string(reinterpret_cast<const char*>(data), size));
    Vokeri::Text saved;
    for (int round = 0; round < 2; ++round)
    {
        groups.Load(in);
        saved.clear();
        groups.Save(saved);
        in = saved;
    }
    groups.Load(saved);
    Vokeri::Text again;
    groups.Save(again);
    if (saved != again)
        abort();
    return 0;
}
