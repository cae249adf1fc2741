/*
 * Reads typed values from the children of one XML element. Every reader goes through PureTextOf
 * and assigns only when it returns a text, so a caller can set its defaults first and let the
 * element override those it holds. SetChunk has to come before the reads, as it chooses the
 * element.
 */
#include "XmlSettings.h"

namespace Vokeri
{

void XmlSettings::SetChunk(XmlChunk& chunk)
{
    copy(chunk);
}

std::optional<Text> XmlSettings::PureTextOf(char const* name) const
{
    const XmlChunk child = chunkOf(name);
    // Returning none rather than an empty text keeps a missing child from turning a number into 0
    // or clearing a string.
    if (child.nullChunk())
        return std::nullopt;
    return child.toPureText();
}

void XmlSettings::SetValue(char const* name, short& value)
{
    if (const std::optional<Text> pure = PureTextOf(name))
        value = pure->ToShort();
}

void XmlSettings::SetValue(char const* name, unsigned short& value)
{
    if (const std::optional<Text> pure = PureTextOf(name))
        value = static_cast<unsigned short>(pure->ToShort());
}

void XmlSettings::SetValue(char const* name, int& value)
{
    if (const std::optional<Text> pure = PureTextOf(name))
        value = static_cast<int>(pure->ToLong());
}

void XmlSettings::SetValue(char const* name, unsigned int& value)
{
    if (const std::optional<Text> pure = PureTextOf(name))
        value = static_cast<unsigned int>(pure->ToLong());
}

void XmlSettings::SetValue(char const* name, bool& value)
{
    // Read as a number: "1" and "2" give true, "0" gives false, and so does the word "true", which
    // reads as 0.
    if (const std::optional<Text> pure = PureTextOf(name))
        value = pure->ToShort() != 0;
}

void XmlSettings::SetValue(char const* name, std::string& value)
{
    if (const std::optional<Text> pure = PureTextOf(name))
        value = *pure;
}

void XmlSettings::SetValue(char const* name, Text& value)
{
    if (const std::optional<Text> pure = PureTextOf(name))
        value = *pure;
}

void XmlSettings::SetValueFromHtml(char const* name, std::string& value)
{
    if (const std::optional<Text> pure = PureTextOf(name))
        value = Text().FromHtmlSafe(*pure);
}

} // namespace Vokeri
