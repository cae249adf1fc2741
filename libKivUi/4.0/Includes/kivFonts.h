#pragma once
#include "kivApplicationObject.h"

#include <memory>
#include <vector>

class kivBitmap;
class kivColor;
class kivFont;
class kivFontListElem;
class kivRect;
class kivResources;
class kivText;
class kivUbo;

// The resources' font list. A font id (four characters) loads on its first use from the
// resources' "fonts/" folder, as the first of these that loads: the glyph strip
// fontstrip_<id>.png, the glyph matrix fontmatrix_<id>.png with fontmatrix_<id>.xml, the
// system font described by fontsystem_<id>.xml. An id that loads as none is remembered:
// its texts measure 0 and draw nothing. Font id 0 means the first font ever asked for.
// Main thread only.
class kivFonts : public kivApplicationObject
{
public:
    kivFonts();
    ~kivFonts() override;

    // The font list of the resources service, null for anything else.
    static kivFonts* Of(kivApplicationObject* resources);

    void SetResources(kivResources* owner);
    // The font of the id, loaded now when it was never asked for; null when missing.
    kivFont* FindFont(unsigned long id);
    long GetTextWidth(kivBitmap* target, unsigned long id, unsigned long flags, const kivText& text);
    long GetTextWidth(kivUbo* target, unsigned long id, unsigned long flags, const kivText& text);
    // 0 for a missing font.
    long GetLineHeight(unsigned long id);
    void DrawTextBox(kivBitmap* target, unsigned long id, unsigned long flags, const kivRect& box, const kivRect& clip,
                     const kivText& text, const kivColor& colour);
    void DrawTextBox(kivUbo* target, unsigned long id, unsigned long flags, const kivRect& box, const kivRect& clip,
                     const kivText& text, const kivColor& colour);
    long GetCount() const { return static_cast<long>(elements.size()); }

private:
    // The first kind that loads for the id; null when none does. An id with a byte that
    // cannot stand in a file name has no files: nothing is read for it.
    std::unique_ptr<kivFont> LoadFont(unsigned long id);

    kivResources* resources = nullptr; // not owned
    std::vector<std::unique_ptr<kivFontListElem>> elements;
};
