#pragma once

class kivText;

// Decides whether a layout text may be built at all, before anything is made from it,
// so a damaged layout is refused whole instead of building the items before the damage.
class kivUiLayoutChecker
{
public:
    // True for a well-formed layout (also one without kiv/content, which describes
    // nothing); otherwise false and error says what is wrong and
    // where (byte offset from the start of the text).
    static bool Check(const kivText& layout, kivText& error);
    // Only that the tags are named and nest (the first part of Check), for other
    // descriptions of the same XML form.
    static bool CheckNesting(const kivText& text, kivText& error);
};
