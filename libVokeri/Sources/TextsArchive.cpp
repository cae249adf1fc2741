// The archive's XML form, one element per line, each line ended by CR LF:
//
//   <archive>
//   <item>
//   <name>public.cbsounds</name>      the name
//   <data>1</data>                    the value
//   </item>
//   ...                               one item per element, in order
//   </archive>
//
// Names and values have '&', '<' and '>' written as entities, so any value reads back
// whole; a value without them is written byte for byte.

#include "TextsArchive.h"

#include <cstdio>

namespace Vokeri
{

namespace
{
// Undoes the escaping done when the XML was written. Without it a stored "&" would come back as
// its entity, and the next save would escape that entity's own "&" again.
Text Decoded(XmlChunk const& item, char const* element)
{
    Text value;
    return value.FromHtmlSafe(item.chunkOf(element).toText());
}
}

// Has, Get and Set all search through here, so they agree on which element a name means even when
// the list holds the name twice. The scan is linear, and the result must be checked against size()
// before it is used as an index.
size_t TextsArchive::TextArchiveList::IndexOf(Text const& name) const
{
    size_t index = 0;
    while (index < size() && !(*this)[index].name.IsEqual(name))
        ++index;
    return index;
}

bool TextsArchive::TextArchiveList::Has(Text const& name) const
{
    return IndexOf(name) < size();
}

Text TextsArchive::TextArchiveList::Get(Text const& name) const
{
    const size_t index = IndexOf(name);
    // An absent name and a name stored with empty data give the same answer here; Has tells them
    // apart.
    return index < size() ? (*this)[index].data : Text();
}

void TextsArchive::TextArchiveList::Set(Text const& name, Text const& data)
{
    const size_t index = IndexOf(name);
    // Replacing in place keeps the element's position, so a changed value does not move its item
    // in the written XML.
    if (index < size())
        (*this)[index].data = data;
    else
        push_back({name, data});
}

void TextsArchive::TextArchiveList::Dump() const
{
    std::printf("TextArchiveDump....\n");
    for (const TextArchiveElement& element : *this)
        std::printf("%s >> %s\n", element.name.c_str(), element.data.c_str());
    std::printf("....end\n");
}

bool TextsArchive::Has(Text const& name) const
{
    return list.Has(name);
}

Text TextsArchive::GetValueText(Text const& name) const
{
    return list.Get(name);
}

long TextsArchive::GetValueInt(Text const& name) const
{
    return list.Get(name).ToLong();
}

float TextsArchive::GetValueFloat(Text const& name) const
{
    return list.Get(name).ToFloat();
}

void TextsArchive::SetValueText(Text const& name, Text const& data)
{
    list.Set(name, data);
}

void TextsArchive::SetValueText(char const* name, char const* data)
{
    list.Set(Text(name), Text(data));
}

void TextsArchive::SetValueInt(Text const& name, int value)
{
    list.Set(name, Text().AddStdFormat("%d", value));
}

void TextsArchive::SetValueFloat(Text const& name, float value)
{
    // Four decimals are kept, so a value may come back rounded: 0.123456 is stored as "0.1235".
    list.Set(name, Text().AddStdFormat("%1.4f", static_cast<double>(value)));
}

Text TextsArchive::GetAsXml() const
{
    Text xml("<archive>");
    xml.AddCRLF();
    for (const TextArchiveElement& element : list)
    {
        xml.Add("<item>").AddCRLF();
        xml.AddXMLChunk("name", element.name, true);
        xml.AddXMLChunk("data", element.data, true);
        xml.Add("</item>").AddCRLF();
    }
    return xml.Add("</archive>").AddCRLF();
}

void TextsArchive::SetFromXml(XmlChunk const& xml)
{
    // The old content goes first, so a name that the XML lacks is gone afterwards and does not
    // keep its earlier data.
    list.clear();
    XmlChunkEnumerator items;
    items.copy(xml.chunkOf("archive"));
    items.start("item");
    XmlChunk item;
    // Appends without looking for an earlier element of the same name. After items a=1 and a=2,
    // lookups of a give 1, Set changes only the first, and GetAsXml writes both.
    while (items.next(&item))
        list.push_back({Decoded(item, "name"), Decoded(item, "data")});
}

}
