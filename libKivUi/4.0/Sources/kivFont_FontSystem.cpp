/*
 * Draws text with a system font named by an XML description instead of glyph images. Parse takes
 * family, size, style and kerning from it, and a text painter is built from family, size and style
 * when first needed. Measuring and drawing both go through that painter, so they share one font,
 * and a new description discards it.
 */
#include "kivFont_FontSystem.h"

#include "kivRect.h"
#include "kivUbo.h"
#include "kivUiTextPainter.h"
#include "kivXmlChunk.h"

#include <cstdio>

namespace
{
constexpr long kLargestSize = 1000;

// The section's pure text of the field, when it has a non-empty one.
bool FieldOf(const kivXmlChunk& section, const char* name, kivText& value)
{
    // value is overwritten even when the field is missing or empty; only the result tells whether
    // to use it.
    value = section.chunkOf(name).toPureText();
    return !value.IsEmpty();
}
}

kivFont_FontSystem::kivFont_FontSystem() = default;
kivFont_FontSystem::~kivFont_FontSystem() = default;

bool kivFont_FontSystem::Load(kivResources* resources, unsigned long id)
{
    const kivText name = FileName("fontsystem_", id, ".xml");
    kivText description;
    if (!ReadText(resources, name, description))
        return false;
    kivText error;
    if (!Parse(description, error))
    {
        Refuse(name, error);
        return false;
    }
    std::printf("Found font type 3 <%s> <%s> %ld\n", name.c_text(), family.c_text(), size);
    return true;
}

bool kivFont_FontSystem::Parse(const kivText& description, kivText& error)
{
    kivXmlChunk document;
    document.get(description);
    const kivXmlChunk content = document.chunkOf("kiv").chunkOf("content");
    // Starts from the defaults, so nothing of an earlier description carries over, and a refused
    // one leaves the members as they were.
    kivFont_FontSystem parsed;
    parsed.ApplySection(content.chunkOf("allplatforms"));
    // Applied second, so its fields override the general ones one by one: size 12 in the first and
    // 14 here gives 14, while a family named only in the first remains.
    parsed.ApplySection(content.chunkOf("macho"));
    if (parsed.size < 1 || parsed.size > kLargestSize)
    {
        error.SetEmpty();
        error.AddFmtLong("its size %ld is not 1 to 1000", parsed.size);
        return false;
    }
    family = parsed.family;
    size = parsed.size;
    bold = parsed.bold;
    italic = parsed.italic;
    kerning = parsed.kerning;
    // The painter was built from the old values; without this it would go on drawing in the
    // previous font.
    painter.reset();
    return true;
}

void kivFont_FontSystem::ApplySection(const kivXmlChunk& section)
{
    kivText value;
    if (FieldOf(section, "family", value))
        family = value;
    if (FieldOf(section, "size", value))
        size = value.ToLong();
    if (FieldOf(section, "bold", value))
        bold = value.ToLong() != 0;
    if (FieldOf(section, "italic", value))
        italic = value.ToLong() != 0;
    if (FieldOf(section, "kerning", value))
        kerning = value.ToLong();
}

// Builds the painter on first use, so loading a font that is never drawn or measured does not
// create one.
kivUiTextPainter& kivFont_FontSystem::Painter()
{
    if (!painter)
        painter = std::make_unique<kivUiTextPainter>(family, size, bold, italic);
    return *painter;
}

void kivFont_FontSystem::DrawTextBox(kivUbo* target, unsigned long flags, const kivRect& box, const kivRect& clip,
                                     const kivText& text, const kivColor& colour)
{
    auto* context = static_cast<cairo_t*>(target->AcquireNativeGraphicDeviceContextRef());
    // Nothing was acquired, so there is nothing to release. Past this point both branches run on
    // to the release at the end.
    if (!context)
        return;
    // A box with room for more than one line takes a long or broken text as lines, from
    // where its first line stands anyway: a notice or a dialog's explanation is read whole.
    if (box.height() >= 2 * size && Painter().NeedsLines(text, box.width()))
        Painter().Lines(context, box, box.top + size, clip, flags & 3, text, colour);
    else
    {
        long x = box.left;
        if ((flags & 3) == 1)
            x = box.middleWidth() - Painter().Width(text) / 2;
        else if ((flags & 3) == 2)
            x = box.right - Painter().Width(text);
        // Both branches put the first baseline at box.top + size, so a text does not jump when it
        // changes from one line to several. Alignment values 0 and 3 both mean left.
        Painter().Line(context, x, box.top + size, clip, text, colour);
    }
    target->ReleaseNativeGraphicDeviceContextRef(context);
}

void kivFont_FontSystem::DrawTextBox(kivBitmap* target, unsigned long flags, const kivRect& box, const kivRect& clip,
                                     const kivText& text, const kivColor& colour)
{
    // A box wholly outside the clip would show nothing, so the text is not laid out and no painter
    // is built for it.
    if (box.intersects(clip))
        Painter().Box(*target, box, clip, flags & 3, text, colour);
}

long kivFont_FontSystem::GetLineHeight()
{
    return Painter().LineHeight();
}

// The target plays no part: this and the bitmap overload give the same width for the same text.
long kivFont_FontSystem::GetTextWidth(kivUbo*, unsigned long, const kivText& text)
{
    return Painter().Width(text);
}

long kivFont_FontSystem::GetTextWidth(kivBitmap*, unsigned long, const kivText& text)
{
    return Painter().Width(text);
}

// Has no effect on this kind of font; widths stay as the painter measures them.
void kivFont_FontSystem::SetFixedWidth(int)
{
}

// Leaves the kerning read from the description unchanged.
void kivFont_FontSystem::SetKerning(int)
{
}
