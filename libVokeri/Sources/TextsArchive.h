#pragma once
#include <vector>

#include "Text.h"
#include "Xml.h"

namespace Vokeri
{

// An ordered store of name/value texts with a fixed XML form; the store behind the
// settings. Names compare byte for byte; lookups use the first element of a name.
class TextsArchive
{
public:
    struct TextArchiveElement
    {
        Text name;
        Text data;
    };

    class TextArchiveList : public std::vector<TextArchiveElement>
    {
    public:
        bool Has(Text const& name) const;
        Text Get(Text const& name) const;
        // Replaces the first element's data, or appends a new element at the end.
        void Set(Text const& name, Text const& data);
        void Dump() const;

    private:
        // The first element of the name, or size() when there is none.
        size_t IndexOf(Text const& name) const;
    };

    bool Has(Text const& name) const;
    Text GetValueText(Text const& name) const;
    long GetValueInt(Text const& name) const;
    float GetValueFloat(Text const& name) const;
    void SetValueText(Text const& name, Text const& data);
    void SetValueText(char const* name, char const* data);
    void SetValueInt(Text const& name, int value);
    void SetValueFloat(Text const& name, float value);

    // "<archive>", then per element "<item>", "<name>..</name>", "<data>..</data>",
    // "</item>", then "</archive>"; every line ends with CR LF.
    Text GetAsXml() const;
    // Replaces the whole content with the items of the view's "archive" element.
    void SetFromXml(XmlChunk const& xml);

private:
    TextArchiveList list;
};

}
