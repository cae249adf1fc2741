// A bitmap popup's item texts come from layouts and windows: any bytes must give a tree,
// and a flat fill must keep every byte of every item.
#include "FuzzInput.h"
#include "kivUiPopupMenuList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool hierarchical = data[0] & 1;
    kivText text;
    text.SetRaw(static_cast<long>(size - 1), reinterpret_cast<const char*>(data + 1));
    kivUiPopupMenuList list;
    list.StartFill(text, hierarchical);
    if (hierarchical)
        return 0;
    std::string joined;
    for (long i = 0; i < list.GetCount(); ++i)
    {
        const kivText& item = list.GetItem(i)->GetText();
        FuzzCheck(list.GetItem(i)->GetSubList() == nullptr);
        joined += (i ? "|" : "") + std::string(item.c_text(), static_cast<size_t>(item.Length()));
    }
    std::string expected;
    for (size_t i = 1; i < size; ++i)
        if (data[i] != '\r' && data[i] != '\n')
            expected += static_cast<char>(data[i]);
    std::string without;
    for (char c : joined)
        if (c != '|')
            without += c;
    std::string expectedWithout;
    for (char c : expected)
        if (c != '|')
            expectedWithout += c;
    FuzzCheck(without == expectedWithout);
    return 0;
}
