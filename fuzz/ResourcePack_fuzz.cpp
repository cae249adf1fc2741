// Opens arbitrary bytes as a resource pack from memory and serves every entry its
// directory lists.
#include "kivAtomsFile.h"
#include "kivFileDump.h"
#include "kivRamFile.h"
#include "kivResourcePack.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kivRamFile ram;
    if (!ram.OpenData(data, size))
        return 0;
    kivAtomsFile atoms;
    if (!atoms.Open(&ram, kivFile::kOpenRead))
        return 0;
    kivResourcePack pack;
    if (!pack.Open(&atoms))
        return 0;
    for (unsigned long i = 0; i < pack.GetResourcesCount(); ++i)
    {
        kivPath name;
        kivFileDump dump;
        if (pack.GetResourceName(i, name))
            pack.GetResource(name, dump);
    }
    pack.ResourceExists(kivPath("missing"));
    return 0;
}
