// Building objects from layout descriptions; the grammar is described beside the
// checker that every layout text passes first (kivUiLayoutChecker.cpp).
#include "kivUbo.h"

#include "kivLayoutDescription.h"
#include "kivUiLayoutChecker.h"
#include "kivUiResourceTexts.h"
#include "kivXmlChunk.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Deeper than any real window's containers; a chain this long is a fault in the
// resources, not a design.
constexpr size_t kDeepestNesting = 32;

// The named layouts being built, outermost first. UI thread only.
std::vector<std::string>& LayoutsBeingBuilt()
{
    static std::vector<std::string> names;
    return names;
}

// Held while a named layout builds: a layout whose items name it (or a layout that
// holds it) as their child layout would otherwise build without end, so such a layout is
// refused, with the chain on standard output, like any other damaged layout.
class NestedLayout
{
public:
    explicit NestedLayout(const std::string& name)
    {
        std::vector<std::string>& open = LayoutsBeingBuilt();
        if (std::find(open.begin(), open.end(), name) != open.end())
            Refuse("child layout " + name + " holds itself", name);
        else if (open.size() >= kDeepestNesting)
            Refuse("child layouts nest deeper than " + std::to_string(kDeepestNesting), name);
        else
        {
            open.push_back(name);
            entered = true;
        }
    }
    ~NestedLayout()
    {
        if (entered)
            LayoutsBeingBuilt().pop_back();
    }
    NestedLayout(const NestedLayout&) = delete;
    NestedLayout& operator=(const NestedLayout&) = delete;

    bool Entered() const { return entered; }

private:
    static void Refuse(const std::string& why, const std::string& name)
    {
        std::string chain;
        for (const std::string& open : LayoutsBeingBuilt())
            chain += open + " > ";
        std::printf("Layout refused: %s (%s%s)\n", why.c_str(), chain.c_str(), name.c_str());
    }

    bool entered = false;
};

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
    return SetupFromLayoutDescription(kivLayoutDescription(content));
}

bool kivUbo::SetupFromLayoutDescription(const kivLayoutDescription& layout)
{
    if (!layout.HasContent())
    {
        std::printf("Layout refused: no kiv/content element\n");
        return false;
    }
    SetSignature(layout.Content().name);
    CreateFromLayoutDescription(layout);
    return true;
}

void kivUbo::CreateFromDescription(const kivXmlChunk& content)
{
    CreateFromLayoutDescription(kivLayoutDescription(content));
}

void kivUbo::CreateFromLayoutDescription(const kivLayoutDescription& layout)
{
    SetupFromElement(layout.Content());
    Create();
    SetupChildsFromLayoutDescription(layout);
    AfterCreate();
}

bool kivUbo::SetupChildsFromFile(const char* layoutName)
{
    const std::shared_ptr<const kivLayoutDescription> layout = ReadLayout(layoutName);
    if (!layout)
        return false;
    const NestedLayout nested(layoutName);
    if (!nested.Entered())
        return false;
    if (layout->HasContent())
        SetupChildsFromLayoutDescription(*layout);
    return true;
}

bool kivUbo::SetupFromLayout(const char* layoutName)
{
    const std::shared_ptr<const kivLayoutDescription> layout = ReadLayout(layoutName);
    if (!layout)
        return false;
    const NestedLayout nested(layoutName);
    return nested.Entered() && SetupFromLayoutDescription(*layout);
}

// Held by the caller while it builds: a child's attribute may load other layouts.
std::shared_ptr<const kivLayoutDescription> kivUbo::ReadLayout(const char* layoutName)
{
    auto* texts = dynamic_cast<kivUiResourceTexts*>(GetResources());
    if (!layoutName || !*layoutName || !texts)
        return nullptr;
    return texts->GetLayoutDescription(layoutName);
}

void kivUbo::SetupChildsFromDescription(const kivXmlChunk& content)
{
    SetupChildsFromLayoutDescription(kivLayoutDescription(content));
}

void kivUbo::SetupChildsFromLayoutDescription(const kivLayoutDescription& layout)
{
    if (layout.Content().hasSize)
        designBounds.set(layout.Content().size);
    for (const kivLayoutDescription::Element& item : layout.Items())
        CreateChildFromElement(item);
}

void kivUbo::CreateChildFromElement(const kivLayoutDescription::Element& item)
{
    kivUbo* child = CreateSubItemNamed(item.kind, item.name);
    if (!child)
        return;
    child->SetupFromElement(item);
    child->Create();
    child->AfterCreate();
    child->OnOpen();
}

void kivUbo::SetupFromDescription(const kivXmlChunk& chunk)
{
    SetupFromElement(kivLayoutDescription(chunk).Content());
}

void kivUbo::SetupFromElement(const kivLayoutDescription::Element& element)
{
    if (element.hasText)
        SetText(element.text);
    SetupBoundsFromElement(element);
    for (const auto& [code, value] : element.attributes)
        SetAttribute(code, value);
}

void kivUbo::SetupBoundsFromElement(const kivLayoutDescription::Element& element)
{
    if (element.hasPosition && !element.hasSize)
    {
        // The one rule that goes through SetBounds, with its redraw and notification.
        SetPosition(element.position);
        return;
    }
    kivRect placed(bounds);
    if (element.hasPosition)
        placed.setPosition(element.position);
    else if (element.hasRelativePosition)
        placed.setPosition(PreviousSiblingPosition().add(element.relativePosition));
    if (element.hasSize)
        placed.setSize(element.size);
    SetBoundsDirect(placed);
}

kivPoint kivUbo::PreviousSiblingPosition()
{
    if (!parent || index <= 0)
        return kivPoint();
    return parent->GetItemIndex(index - 1)->GetGloBounds().topLeft();
}
