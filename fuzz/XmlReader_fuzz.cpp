// Every lookup of the engine's XML reader, and the enumerator, over arbitrary bytes.
#include "Xml.h"

#include <cstddef>
#include <cstdint>
#include <string>

using Vokeri::Text;
using Vokeri::XmlChunk;
using Vokeri::XmlChunkEnumerator;

namespace
{
// Aborts when a view leaves the bytes it was made from.
void CheckInside(XmlChunk const& chunk, XmlChunk const& whole)
{
    if (chunk.nullChunk())
        return;
    if (chunk.begin < whole.begin || chunk.end > whole.end)
        __builtin_trap();
}

void Explore(XmlChunk const& view, XmlChunk const& whole, int depth)
{
    static const char* const kNames[] = {"a", "item", "", "name", "b"};
    for (const char* name : kNames)
    {
        const XmlChunk child = view.chunkOf(name);
        CheckInside(child, whole);
        child.toPureText();
        view.ChunkAsIntOf(name);
        view.cname_count(name);
        if (depth < 3 && !child.nullChunk())
            Explore(child, whole, depth + 1);

        XmlChunkEnumerator walk;
        walk.copy(view);
        walk.start(name);
        XmlChunk content;
        XmlChunk found;
        for (int i = 0; i < 10000 && walk.next(&content, &found); ++i)
        {
            CheckInside(content, whole);
            CheckInside(found, whole);
        }
    }
    XmlChunk content;
    XmlChunk name;
    for (short n = 0; n < 4; ++n)
        if (view.get_index(n, &content, &name))
            CheckInside(content, whole);
    view.count();
    XmlChunk tag;
    if (view.next(tag))
    {
        CheckInside(tag, whole);
        view.close(tag, &name);
    }
    char buffer[16];
    view.put(buffer, sizeof buffer);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly `size` bytes, so reading past the view is caught.
    const Text text(std::string(reinterpret_cast<const char*>(data), size));
    XmlChunk whole;
    whole.get(text);
    Explore(whole, whole, 0);
    return 0;
}
