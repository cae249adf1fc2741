/*
 * Recognises a link by its prefix alone and builds the address from the first word.
 */
#include "Windows/Messages/MessageLink.h"

namespace VokeriApplication
{
namespace
{
bool BeginsWith(const kivText& text, const char* prefix)
{
    return text.Left(static_cast<long>(std::char_traits<char>::length(prefix))).Similar(prefix);
}
}

bool MessageLink::IsUrl(const kivText& text)
{
    return BeginsWith(text, "http://") || BeginsWith(text, "https://") || BeginsWith(text, "www.");
}

kivText MessageLink::AddressOf(const kivText& text)
{
    const kivText word = text.Words(0, 1);
    if (BeginsWith(word, "http"))
        return word;
    kivText address("http://");
    address.Add(word);
    return address;
}
}
