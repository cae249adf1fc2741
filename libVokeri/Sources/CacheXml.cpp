#include "CacheXml.h"

#include "Checksum.h"

namespace Vokeri
{

Text CacheXml::TextOf(XmlChunk& parent, const char* name)
{
    Text decoded;
    decoded.FromHtmlSafe(parent.chunkOf(name).toPureText());
    return decoded;
}

bool CacheXml::CheckedBody(const Text& file, Text& body)
{
    // A carriage return and eight hexadecimal digits.
    const std::string::size_type checkLineLength = 9;
    body = file;
    if (body.size() < checkLineLength || body[body.size() - checkLineLength] != '\r')
        return false;
    if (!Checksum::IsCorrectInjected(body))
        return false;
    body.resize(body.size() - checkLineLength);
    return true;
}

} // namespace Vokeri
