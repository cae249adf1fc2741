/*
 * Turns the XML of a layout into an object with one content element and a list of items, so users
 * need not parse it again. Read fetches the file, has it checked and builds the object from kiv >
 * content. The constructor passes the content and each item through ElementOf, so both carry the
 * same fields.
 */
#include "kivLayoutDescription.h"

#include "kivTextFile.h"
#include "kivUbo.h"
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

// Leaves out as it was when the element is absent; the result goes into the matching has flag.
bool PointOf(const kivXmlChunk& chunk, const char* element, kivPoint& out)
{
    kivXmlChunk found;
    if (!chunk.cname(element, &found, nullptr))
        return false;
    kivUbo::ChunkToPoint(found, out);
    return true;
}
}

kivLayoutDescription::kivLayoutDescription(const kivXmlChunk& chunk) : content(ElementOf(chunk))
{
    kivXmlChunkEnumerator listed;
    // The items sit inside the same chunk that content was read from.
    listed.copy(chunk.chunkOf("itemslist"));
    listed.start("item");
    kivXmlChunk item;
    while (listed.next(&item, nullptr))
        items.push_back(ElementOf(item));
}

kivLayoutDescription::Element kivLayoutDescription::ElementOf(const kivXmlChunk& chunk)
{
    Element element;
    element.name = CodeOf(chunk, "name");
    element.kind = CodeOf(chunk, "kind");
    kivXmlChunk text;
    // The flag keeps an empty text element apart from a missing one.
    element.hasText = chunk.cname("text", &text, nullptr);
    if (element.hasText)
        element.text = text.toPureText();
    element.hasPosition = PointOf(chunk, "position", element.position);
    element.hasRelativePosition = PointOf(chunk, "relativeposition", element.relativePosition);
    element.hasSize = PointOf(chunk, "size", element.size);
    kivXmlChunkEnumerator attributes;
    attributes.copy(chunk.chunkOf("attributes"));
    attributes.start("attribute");
    kivXmlChunk attribute;
    // Pairs are appended as they come, so a name given twice stays in twice.
    while (attributes.next(&attribute, nullptr))
        element.attributes.emplace_back(CodeOf(attribute, "name"), attribute.chunkOf("value").toPureText());
    return element;
}

std::shared_ptr<const kivLayoutDescription> kivLayoutDescription::Read(kivUiResourceTexts& texts,
                                                                       const char* layoutName)
{
    kivTextFile file;
    if (!layoutName || !*layoutName || !texts.GetTextFile(layoutName, kLayoutType, file))
        return nullptr;
    kivText error;
    // The check comes before parsing; a refused layout gives null just as a missing one does.
    if (!kivUiLayoutChecker::Check(file, error))
    {
        std::printf("Layout '%s' refused: %s\n", layoutName, error.c_text());
        return nullptr;
    }
    kivXmlChunk whole;
    whole.get(file);
    kivXmlChunk contentChunk;
    if (!whole.chunkOf("kiv").cname("content", &contentChunk, nullptr))
    {
        // A document without content is no failure: the caller gets an object with hasContent
        // false, while null means that nothing usable was read.
        std::shared_ptr<kivLayoutDescription> empty(new kivLayoutDescription);
        empty->hasContent = false;
        return empty;
    }
    return std::make_shared<const kivLayoutDescription>(contentChunk);
}
