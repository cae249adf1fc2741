#pragma once
#include <string>
#include <vector>

// A small reader for the flat XML documents clients post ("<userData>", "<message>",
// "<administration>", "<sub>" ...) and the writer of the replies' texts.
//
//   element := "<" name ">" content "</" name ">"     no attributes, no self-closing tags
//   Lookups find the first "<name>" in the given text and the first "</name>" after it,
//   so an element must not hold another of the same name. Entities lt, gt, amp, quot
//   and apos are decoded by Unescape; any other "&" stays as it is.
class XmlFields
{
public:
    // The content of the first element `name`; false when there is none, or when its
    // closing tag is missing.
    static bool Find(const std::string& text, const std::string& name, std::string& content);
    // The content of the element, or "" when it is missing.
    static std::string Content(const std::string& text, const std::string& name);
    // The content of every element `name` in document order.
    static std::vector<std::string> All(const std::string& text, const std::string& name);
    // The content read as a decimal integer: false when missing or not a number.
    static bool Number(const std::string& text, const std::string& name, long& value);

    // Decimal integer, blanks around it allowed; false for anything else.
    static bool ParseNumber(const std::string& text, long& value);

    static std::string Escape(const std::string& plain);
    static std::string Unescape(const std::string& escaped);
    // "<name>" + content + "</name>", the content as it is.
    static std::string Element(const std::string& name, const std::string& content);
};
