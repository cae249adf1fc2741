#pragma once
#include "kivPoint.h"
#include "kivText.h"

#include <memory>
#include <utility>
#include <vector>

class kivUiResourceTexts;
class kivXmlChunk;

// A layout's content read once into plain values, so that every object built from it
// (each row of a list) is set up without scanning the text again. Holds exactly what
// the object tree reads of the text: the root's and each item's name, kind, text,
// position, relative position, size and attributes, in document order.
class kivLayoutDescription
{
public:
    // One object of the layout: the content element itself, or an item of its list.
    struct Element
    {
        unsigned long name = 0;
        unsigned long kind = 0;
        bool hasText = false;
        kivText text;
        bool hasPosition = false;
        kivPoint position;
        bool hasRelativePosition = false;
        kivPoint relativePosition;
        bool hasSize = false;
        kivPoint size;
        std::vector<std::pair<unsigned long, kivText>> attributes;
    };

    // From a layout's content element (kiv/content).
    explicit kivLayoutDescription(const kivXmlChunk& content);

    // The named layout of the resources, checked and read; null (with a line on
    // standard output for a malformed one) when it cannot be read. A text without
    // kiv/content gives a description whose HasContent is false.
    static std::shared_ptr<const kivLayoutDescription> Read(kivUiResourceTexts& texts, const char* layoutName);

    const Element& Content() const { return content; }
    const std::vector<Element>& Items() const { return items; }
    bool HasContent() const { return hasContent; }

private:
    kivLayoutDescription() = default;
    static Element ElementOf(const kivXmlChunk& chunk);

    Element content;
    std::vector<Element> items;
    bool hasContent = true;
};
