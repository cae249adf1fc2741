// Reads arbitrary bytes as an atoms file from memory: the header, then typed atoms,
// texts, sizes and a byte dump, the way the framework's readers take them.
#include "kivAtomsFile.h"
#include "kivFileDump.h"
#include "kivRamFile.h"
#include "kivText.h"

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
    const unsigned long tags[] = {kivCode("Size"), kivCode("Name"), kivCode("Data"),
                                  kivCode("size"), kivCode("data"), kivCode("flag")};
    for (int round = 0; round < 8; ++round)
    {
        for (unsigned long tag : tags)
        {
            long value = 0;
            long long wide = 0;
            bool flag = false;
            unsigned char bytes[6];
            kivText text;
            unsigned long atomSize = 0;
            unsigned long offset = 0;
            atoms.ReadLong(tag, value);
            atoms.ReadInt64(tag, wide);
            atoms.ReadBool(tag, flag);
            atoms.ReadAtom(tag, bytes, sizeof bytes);
            atoms.ReadText(tag, text);
            atoms.ReadAtomSize(tag, atomSize);
            atoms.ReadAtomDataSizeOffset(tag, atomSize, offset);
        }
        kivFileDump dump;
        dump.Load(atoms);
    }
    return 0;
}
