#include "kivLayoutHeader.h"

#include "kivXmlChunk.h"

namespace
{
// kiv > content of the document (a view into layout); empty when there is none.
kivXmlChunk HeaderOf(const kivText& layout)
{
    kivXmlChunk document;
    document.get(layout);
    return document.chunkOf("kiv").chunkOf("content");
}
}

unsigned long kivLayoutHeader::Name(const kivText& layout)
{
    return HeaderOf(layout).chunkOf("name").toPureText().ToSignature();
}

bool kivLayoutHeader::Size(const kivText& layout, long& width, long& height)
{
    kivXmlChunk size;
    if (!HeaderOf(layout).cname("size", &size, nullptr))
        return false;
    const kivText numbers = size.toPureText();
    width = numbers.Item(0, ',').ToLong();
    height = numbers.Item(1, ',').ToLong();
    return true;
}
