// Building objects from layout descriptions; the grammar is described beside the
// checker that every layout text passes first (kivUiLayoutChecker.cpp).
#include "kivUbo.h"

#include "kivTextFile.h"
#include "kivUiLayoutChecker.h"
#include "kivUiResourceTexts.h"
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include <cstdio>

namespace
{
constexpr unsigned long kLayoutType = kivCode("laya");

unsigned long CodeOf(const kivXmlChunk& chunk, const char* element)
{
    return chunk.chunkOf(element).toPureText().ToSignature();
}

bool ContentChunk(const kivText& layout, kivXmlChunk& content)
{
    kivXmlChunk whole;
    whole.get(layout);
    return whole.chunkOf("kiv").cname("content", &content, nullptr);
}
}

void kivUbo::ChunkToPoint(const kivXmlChunk& chunk, kivPoint& out)
{
    const kivText pure = chunk.toPureText();
    out.set(pure.Item(0, ',').ToLong(), pure.Item(1, ',').ToLong());
}

bool kivUbo::SetupFromText(const kivText& layout)
{
    kivText error;
    if (!kivUiLayoutChecker::Check(layout, error))
    {
        std::printf("Layout refused: %s\n", error.c_text());
        return false;
    }
    kivXmlChunk content;
    if (!ContentChunk(layout, content))
    {
        std::printf("Layout refused: no kiv/content element\n");
        return false;
    }
    SetSignature(CodeOf(content, "name"));
    CreateFromDescription(content);
    return true;
}

void kivUbo::CreateFromDescription(const kivXmlChunk& content)
{
    SetupFromDescription(content);
    Create();
    SetupChildsFromDescription(content);
    AfterCreate();
}

bool kivUbo::SetupChildsFromFile(const char* layoutName)
{
    kivText layout;
    if (!ReadLayout(layoutName, layout))
        return false;
    kivXmlChunk content;
    if (ContentChunk(layout, content))
        SetupChildsFromDescription(content);
    return true;
}

bool kivUbo::SetupFromLayout(const char* layoutName)
{
    kivText layout;
    return ReadLayout(layoutName, layout) && SetupFromText(layout);
}

bool kivUbo::ReadLayout(const char* layoutName, kivText& out)
{
    if (!layoutName || !*layoutName)
        return false;
    auto* texts = dynamic_cast<kivUiResourceTexts*>(GetResources());
    kivTextFile file;
    if (!texts || !texts->GetTextFile(layoutName, kLayoutType, file))
        return false;
    kivText error;
    if (!kivUiLayoutChecker::Check(file, error))
    {
        std::printf("Layout '%s' refused: %s\n", layoutName, error.c_text());
        return false;
    }
    out.Set(file);
    return true;
}

void kivUbo::SetupChildsFromDescription(const kivXmlChunk& content)
{
    kivXmlChunk size;
    if (content.cname("size", &size, nullptr))
    {
        kivPoint designSize;
        ChunkToPoint(size, designSize);
        designBounds.set(designSize);
    }
    kivXmlChunkEnumerator items;
    items.copy(content.chunkOf("itemslist"));
    items.start("item");
    kivXmlChunk item;
    while (items.next(&item, nullptr))
        CreateChildFromDescription(item);
}

void kivUbo::CreateChildFromDescription(const kivXmlChunk& item)
{
    kivUbo* child = CreateSubItemNamed(CodeOf(item, "kind"), CodeOf(item, "name"));
    if (!child)
        return;
    child->SetupFromDescription(item);
    child->Create();
    child->AfterCreate();
    child->OnOpen();
}

void kivUbo::SetupFromDescription(const kivXmlChunk& chunk)
{
    kivXmlChunk textChunk;
    if (chunk.cname("text", &textChunk, nullptr))
        SetText(textChunk.toPureText());
    SetupBoundsFromDescription(chunk);
    SetupAttributesFromDescription(chunk);
}

void kivUbo::SetupBoundsFromDescription(const kivXmlChunk& chunk)
{
    kivXmlChunk element;
    kivPoint position;
    kivPoint offset;
    kivPoint size;
    const bool hasPosition = chunk.cname("position", &element, nullptr);
    if (hasPosition)
        ChunkToPoint(element, position);
    const bool hasRelative = chunk.cname("relativeposition", &element, nullptr);
    if (hasRelative)
        ChunkToPoint(element, offset);
    const bool hasSize = chunk.cname("size", &element, nullptr);
    if (hasSize)
        ChunkToPoint(element, size);

    if (hasPosition && !hasSize)
    {
        // The one rule that goes through SetBounds, with its redraw and notification.
        SetPosition(position);
        return;
    }
    kivRect placed(bounds);
    if (hasPosition)
        placed.setPosition(position);
    else if (hasRelative)
        placed.setPosition(PreviousSiblingPosition().add(offset));
    if (hasSize)
        placed.setSize(size);
    SetBoundsDirect(placed);
}

kivPoint kivUbo::PreviousSiblingPosition()
{
    if (!parent || index <= 0)
        return kivPoint();
    return parent->GetItemIndex(index - 1)->GetGloBounds().topLeft();
}

void kivUbo::SetupAttributesFromDescription(const kivXmlChunk& chunk)
{
    kivXmlChunkEnumerator attributes;
    attributes.copy(chunk.chunkOf("attributes"));
    attributes.start("attribute");
    kivXmlChunk attribute;
    while (attributes.next(&attribute, nullptr))
        SetAttribute(CodeOf(attribute, "name"), attribute.chunkOf("value").toPureText());
}
