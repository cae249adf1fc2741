/*
 * Reads a named layout's description, with this object as the source.
 */
#include "kivUiResourceTexts.h"

#include "kivLayoutDescription.h"

std::shared_ptr<const kivLayoutDescription> kivUiResourceTexts::GetLayoutDescription(const char* name)
{
    return kivLayoutDescription::Read(*this, name);
}
