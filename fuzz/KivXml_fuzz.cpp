// Feeds arbitrary bytes to the framework XML reader: every lookup, count, enumeration
// and pure-text conversion over every element it can reach, a few levels deep.
#include "kivText.h"
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
void Walk(const kivXmlChunk& view, int depth)
{
    if (depth > 6)
        return;
    kivXmlChunk first;
    if (view.next(first))
    {
        const std::string name = first.toText().c_text();
        kivXmlChunk content;
        kivXmlChunk tag;
        view.cname(name.c_str(), &content, &tag);
        view.cname_count(name.c_str());
        view.close(first, &tag);
        view.chunkOf(name.c_str()).toPureText();
    }
    view.count();
    view.get_index(2, nullptr, nullptr);
    char buffer[8];
    view.put(buffer, sizeof buffer);

    kivXmlChunkEnumerator children;
    children.copy(view);
    children.start(nullptr);
    kivXmlChunk content;
    kivXmlChunk tag;
    while (children.next(&content, &tag))
    {
        tag.toPureText();
        Walk(content, depth + 1);
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader works on a text's characters, which need not end with a zero byte
    // inside the view: keep the bytes exactly, zero bytes included.
    kivText text;
    text.SetRaw(static_cast<long>(size), reinterpret_cast<const char*>(data));
    kivXmlChunk view;
    view.get(text);
    Walk(view, 0);
    return 0;
}
