/*
 * The readers look up one child element by name in the view; status and numbers are taken from
 * Pure's trimmed text, whereas Raw and HtmlSafe start from the element's text with its markup.
 */
#include "PhpReply.h"

#include "PhpRequestes.h"

namespace Vokeri
{

bool PhpReply::Has(char const* name) const
{
    return view.cname(name, nullptr, nullptr);
}

bool PhpReply::StatusIs(char const* word) const
{
    return Pure("status").Similar(word);
}

Text PhpReply::Pure(char const* name) const
{
    return view.chunkOf(name).toPureText();
}

Text PhpReply::Raw(char const* name) const
{
    return view.chunkOf(name).toText();
}

long PhpReply::Number(char const* name) const
{
    return Pure(name).ToLong();
}

short PhpReply::Short(char const* name) const
{
    return Pure(name).ToShort();
}

std::string PhpReply::HtmlSafe(char const* name) const
{
    return PhpRequestes::StdFromHtmlSafe(view.chunkOf(name));
}

}
