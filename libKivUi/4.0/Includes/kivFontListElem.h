#pragma once
#include <memory>

class kivFont;

// One entry of the font list: a font id and the font loaded for it, none when every
// kind failed (the id is then not tried again).
class kivFontListElem
{
public:
    kivFontListElem(unsigned long id, std::unique_ptr<kivFont> font);
    ~kivFontListElem();
    kivFontListElem(const kivFontListElem&) = delete;
    kivFontListElem& operator=(const kivFontListElem&) = delete;

    unsigned long GetId() const { return id; }
    kivFont* GetFont() const { return font.get(); }

private:
    unsigned long id;
    std::unique_ptr<kivFont> font;
};
