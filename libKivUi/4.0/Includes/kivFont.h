#pragma once
#include "kivObject.h"

#include <memory>

class kivBitmap;
class kivColor;
class kivFileDump;
class kivRect;
class kivResources;
class kivText;
class kivUbo;

// One font of the resources' font list: measures and draws 8-bit texts, each byte one
// glyph. Flags & 3 give the alignment in the box (0 left, 1 centred, 2 right); the text
// hangs from the top of the box. Main thread only.
class kivFont : public kivObject
{
public:
    // Reads the font's files for the four-character id; false when they are missing or
    // damaged (a damaged file is refused with a line on standard output).
    virtual bool Load(kivResources* resources, unsigned long id) = 0;
    // Through the object's drawing operations, in its coordinates.
    virtual void DrawTextBox(kivUbo* target, unsigned long flags, const kivRect& box, const kivRect& clip,
                             const kivText& text, const kivColor& colour) = 0;
    // Into the bitmap's pixels.
    virtual void DrawTextBox(kivBitmap* target, unsigned long flags, const kivRect& box, const kivRect& clip,
                             const kivText& text, const kivColor& colour) = 0;
    // Width in pixels; the flags are not used.
    virtual long GetTextWidth(kivUbo* target, unsigned long flags, const kivText& text) = 0;
    virtual long GetTextWidth(kivBitmap* target, unsigned long flags, const kivText& text) = 0;
    // The height in pixels of one line of text; 0 when the font cannot tell.
    virtual long GetLineHeight();
    virtual void SetFixedWidth(int width) = 0;
    virtual void SetKerning(int kerning) = 0;

protected:
    // prefix + the id's four characters + extension, as the fonts' files are named.
    static kivText FileName(const char* prefix, unsigned long id, const char* extension);
    // The bytes of the font resource of that name; false when it is missing.
    static bool ReadFile(kivResources* resources, const kivText& name, kivFileDump& data);
    // The same bytes as a text, as they stand.
    static bool ReadText(kivResources* resources, const kivText& name, kivText& text);
    // The image of that font resource decoded into image (made through the resources
    // when null); false when missing or undecodable.
    static bool ReadImage(kivResources* resources, const kivText& name, std::unique_ptr<kivBitmap>& image);
    static bool DecodeImage(kivResources* resources, const kivFileDump& data, std::unique_ptr<kivBitmap>& image);
    // The line on standard output that says why a font file was refused.
    static void Refuse(const kivText& name, const kivText& reason);
};
