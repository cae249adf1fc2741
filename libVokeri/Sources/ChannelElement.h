#pragma once
#include "ChannelInfo.h"
#include "Text.h"
#include "Xml.h"

namespace Vokeri
{

class CacheScanner;
class CacheTextWriter;

// The engine's cached record of one channel: exactly the channel record of the facade,
// so the join request fills it as that record and the facade copies it out as one.
struct ChannelElement : public ChannelInfo
{
    // Appends the "channel" element: the 21 stored fields as elements, each followed
    // by CR LF.
    void Save(CacheTextWriter& out) const;
    // Room for what Save appends: numbers at their widest, texts without entities.
    size_t SavedBytes() const;
    // Reads the stored fields from the content of a "channel" element; fields the file
    // does not carry keep their values. A stamp of 0, or a port of 0, becomes -1 so
    // the next join fetches the whole record.
    void Load(const XmlChunk& channel);
    // Reads a whole "channel" element laid out exactly as Save writes it, with Load's
    // result; false, the element unchanged, when the bytes differ from that layout.
    bool LoadWritten(CacheScanner& scanner);

private:
    // fields: the content views of the stored fields, in file order.
    void LoadFields(const XmlChunk fields[]);
};

} // namespace Vokeri
