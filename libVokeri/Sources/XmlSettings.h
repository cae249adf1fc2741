#pragma once
#include <optional>
#include <string>

#include "Text.h"
#include "Xml.h"

namespace Vokeri
{

// A view of one element's content with typed readers of its direct children. A reader
// leaves its value unchanged when the child is missing or empty; otherwise it converts
// the child's pure text (numbers stop at the first non-digit, so "x" reads as 0).
// The text behind the view must outlive the reads.
class XmlSettings : public XmlChunk
{
public:
    void SetChunk(XmlChunk& chunk);

    void SetValue(char const* name, short& value);
    void SetValue(char const* name, unsigned short& value);
    void SetValue(char const* name, int& value);
    void SetValue(char const* name, unsigned int& value);
    void SetValue(char const* name, bool& value);
    void SetValue(char const* name, std::string& value);
    void SetValue(char const* name, Text& value);
    // The child's pure text with the entities lt, gt, amp, apos and quot decoded.
    void SetValueFromHtml(char const* name, std::string& value);

private:
    // The pure text of the child; none when it is missing or empty.
    std::optional<Text> PureTextOf(char const* name) const;
};

} // namespace Vokeri
