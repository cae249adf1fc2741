#pragma once
#include "kivText.h"

namespace VokeriApplication
{
// A message text read as a web link: only its beginning counts, and a link opens its
// first word. Whether the address may really be opened is the main panel's decision.
class MessageLink
{
public:
    // The text begins with "http://", "https://" or "www.", in any letter case.
    static bool IsUrl(const kivText& text);
    // The first word of a link text, with "http://" put before it when it does not
    // begin with "http".
    static kivText AddressOf(const kivText& text);
};
}
