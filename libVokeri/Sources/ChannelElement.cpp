#include "ChannelElement.h"

#include "CacheXml.h"
#include "Documents.h"

namespace Vokeri
{

namespace
{
int NumberOf(XmlChunk& channel, const char* name)
{
    return static_cast<int>(channel.ChunkAsIntOf(name));
}
}

void ChannelElement::Save(Text& out) const
{
    const ImageInfo& plateDesktop = images[Documents::PlateDesktop];
    const ImageInfo& platePhone = images[Documents::PlatePhone];
    const ImageInfo& icon = images[Documents::ChannelIcon];
    out.AddXMLChunkInt("number", number, true);
    out.AddXMLChunk("numberdisplay", numberdisplay, true);
    out.AddXMLChunk("name", name, true);
    out.AddXMLChunk("description", description, true);
    out.AddXMLChunk("descriptionDesktop", descriptionDesktop, true);
    out.AddXMLChunk("details", details, true);
    out.AddXMLChunkInt("timestamp", timestamp, true);
    out.AddXMLChunkInt("platedesktoptimestamp", plateDesktop.timestamp, true);
    out.AddXMLChunk("platedesktoppath", plateDesktop.path, true);
    out.AddXMLChunkInt("plateiphonetimestamp", platePhone.timestamp, true);
    out.AddXMLChunk("plateiphonepath", platePhone.path, true);
    out.AddXMLChunkInt("icontimestamp", icon.timestamp, true);
    out.AddXMLChunk("iconpath", icon.path, true);
    out.AddXMLChunkInt("permissions", permissions, true);
    out.AddXMLChunkInt("codec", codec, true);
    out.AddXMLChunkInt("port", port, true);
    out.AddXMLChunkInt("hidenumberonplates", hidenumberonplates ? 1 : 0, true);
    out.AddXMLChunk("address", address, true);
    out.AddXMLChunkInt("adminid", adminid, true);
    out.AddXMLChunkInt("cy", cy, true);
    out.AddXMLChunkInt("lang", lang, true);
}

void ChannelElement::Load(XmlChunk& channel)
{
    ImageInfo& plateDesktop = images[Documents::PlateDesktop];
    ImageInfo& platePhone = images[Documents::PlatePhone];
    ImageInfo& icon = images[Documents::ChannelIcon];
    number = NumberOf(channel, "number");
    timestamp = NumberOf(channel, "timestamp");
    adminid = NumberOf(channel, "adminid");
    permissions = NumberOf(channel, "permissions");
    codec = NumberOf(channel, "codec");
    port = NumberOf(channel, "port");
    cy = NumberOf(channel, "cy");
    lang = NumberOf(channel, "lang");
    plateDesktop.timestamp = NumberOf(channel, "platedesktoptimestamp");
    platePhone.timestamp = NumberOf(channel, "plateiphonetimestamp");
    icon.timestamp = NumberOf(channel, "icontimestamp");
    hidenumberonplates = NumberOf(channel, "hidenumberonplates") != 0;
    numberdisplay = CacheXml::TextOf(channel, "numberdisplay");
    name = CacheXml::TextOf(channel, "name");
    description = CacheXml::TextOf(channel, "description");
    descriptionDesktop = CacheXml::TextOf(channel, "descriptionDesktop");
    details = CacheXml::TextOf(channel, "details");
    address = CacheXml::TextOf(channel, "address");
    plateDesktop.path = CacheXml::TextOf(channel, "platedesktoppath");
    platePhone.path = CacheXml::TextOf(channel, "plateiphonepath");
    icon.path = CacheXml::TextOf(channel, "iconpath");
    if (timestamp == 0 || port == 0)
        timestamp = -1;
}

} // namespace Vokeri
