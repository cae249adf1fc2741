/*
 * Looks fonts up by four-byte id, loads each one on first use and hands measuring and drawing on
 * to it. Every text call goes through FindFont, which turns to LoadFont for an id not yet in the
 * list; LoadFont tries the kinds in order against the resources given by SetResources.
 * SetResources therefore has to come before the first lookup, as a failed load is remembered too.
 * Without a font, measuring gives 0 and drawing does nothing.
 */
#include "kivFonts.h"

#include "kivFontListElem.h"
#include "kivFont_FontMatrix.h"
#include "kivFont_FontStrip.h"
#include "kivFont_FontSystem.h"
#include "kivResources.h"

namespace
{
template <typename Kind>
std::unique_ptr<kivFont> Make()
{
    return std::make_unique<Kind>();
}

// The kinds in the order they are tried.
std::unique_ptr<kivFont> (*const kKinds[])() = {Make<kivFont_FontStrip>, Make<kivFont_FontMatrix>,
                                                Make<kivFont_FontSystem>};

// Looks at the low 32 bits, highest byte first; one byte outside printable ASCII, or a slash of
// either kind, refuses the id. 0x61620000 passes 0x61 and 0x62 and fails at the third byte.
bool NameableId(unsigned long id)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const unsigned long c = (id >> shift) & 0xFF;
        if (c < 0x20 || c > 0x7E || c == '/' || c == '\\')
            return false;
    }
    return true;
}
}

kivFonts::kivFonts() = default;
kivFonts::~kivFonts() = default;

kivFonts* kivFonts::Of(kivApplicationObject* service)
{
    // The cast gives null both for a null service and for one of another class.
    auto* owner = dynamic_cast<kivResources*>(service);
    return owner ? owner->GetFonts() : nullptr;
}

void kivFonts::SetResources(kivResources* owner)
{
    resources = owner;
}

kivFont* kivFonts::FindFont(unsigned long id)
{
    // Id 0 asks for whichever font is first in the list.
    if (!elements.empty() && (id == 0 || elements.front()->GetId() == id))
        return elements.front()->GetFont();
    for (const auto& element : elements)
        if (element->GetId() == id)
            return element->GetFont();
    // The element is added even when LoadFont returns null, so a font that can't be loaded costs
    // one round of attempts, not one per call.
    elements.push_back(std::make_unique<kivFontListElem>(id, LoadFont(id)));
    return elements.back()->GetFont();
}

std::unique_ptr<kivFont> kivFonts::LoadFont(unsigned long id)
{
    if (!NameableId(id))
        return nullptr;
    // The first kind that loads wins; a failed one is destroyed before the next is made.
    for (const auto& make : kKinds)
    {
        std::unique_ptr<kivFont> font = make();
        if (font->Load(resources, id))
            return font;
    }
    return nullptr;
}

long kivFonts::GetTextWidth(kivBitmap* target, unsigned long id, unsigned long flags, const kivText& text)
{
    kivFont* font = FindFont(id);
    return font ? font->GetTextWidth(target, flags, text) : 0;
}

long kivFonts::GetTextWidth(kivUbo* target, unsigned long id, unsigned long flags, const kivText& text)
{
    kivFont* font = FindFont(id);
    return font ? font->GetTextWidth(target, flags, text) : 0;
}

long kivFonts::GetLineHeight(unsigned long id)
{
    kivFont* font = FindFont(id);
    return font ? font->GetLineHeight() : 0;
}

void kivFonts::DrawTextBox(kivBitmap* target, unsigned long id, unsigned long flags, const kivRect& box,
                           const kivRect& clip, const kivText& text, const kivColor& colour)
{
    // A null target skips FindFont as well, so it never causes a load.
    if (kivFont* font = target ? FindFont(id) : nullptr)
        font->DrawTextBox(target, flags, box, clip, text, colour);
}

void kivFonts::DrawTextBox(kivUbo* target, unsigned long id, unsigned long flags, const kivRect& box,
                           const kivRect& clip, const kivText& text, const kivColor& colour)
{
    if (kivFont* font = target ? FindFont(id) : nullptr)
        font->DrawTextBox(target, flags, box, clip, text, colour);
}
