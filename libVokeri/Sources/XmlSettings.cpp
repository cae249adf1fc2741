#include "XmlSettings.h"

namespace Vokeri
{

void XmlSettings::SetChunk(XmlChunk& chunk)
{
    copy(chunk);
}

bool XmlSettings::PureTextOf(char const* name, Text& out)
{
    XmlChunk child = chunkOf(name);
    if (child.nullChunk())
        return false;
    out = child.toPureText();
    return true;
}

void XmlSettings::SetValue(char const* name, short& value)
{
    Text pure;
    if (PureTextOf(name, pure))
        value = pure.ToShort();
}

void XmlSettings::SetValue(char const* name, unsigned short& value)
{
    Text pure;
    if (PureTextOf(name, pure))
        value = static_cast<unsigned short>(pure.ToShort());
}

void XmlSettings::SetValue(char const* name, int& value)
{
    Text pure;
    if (PureTextOf(name, pure))
        value = static_cast<int>(pure.ToLong());
}

void XmlSettings::SetValue(char const* name, unsigned int& value)
{
    Text pure;
    if (PureTextOf(name, pure))
        value = static_cast<unsigned int>(pure.ToLong());
}

void XmlSettings::SetValue(char const* name, bool& value)
{
    Text pure;
    if (PureTextOf(name, pure))
        value = pure.ToShort() != 0;
}

void XmlSettings::SetValue(char const* name, std::string& value)
{
    Text pure;
    if (PureTextOf(name, pure))
        value = pure;
}

void XmlSettings::SetValue(char const* name, Text& value)
{
    Text pure;
    if (PureTextOf(name, pure))
        value = pure;
}

void XmlSettings::SetValueFromHtml(char const* name, std::string& value)
{
    Text pure;
    if (PureTextOf(name, pure))
        value = Text().FromHtmlSafe(pure);
}

} // namespace Vokeri
