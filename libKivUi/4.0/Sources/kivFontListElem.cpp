/*
 * Ties an id to the font it owns, taking ownership on construction.
 */
#include "kivFontListElem.h"

#include "kivFont.h"

kivFontListElem::kivFontListElem(unsigned long id, std::unique_ptr<kivFont> font) : id(id), font(std::move(font))
{
}

kivFontListElem::~kivFontListElem() = default;
