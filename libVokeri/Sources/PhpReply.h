#pragma once
#include <string>

#include "Xml.h"

namespace Vokeri
{

// A view of a web script's reply, or of one element inside it, with the reading forms
// every script uses. A reply is a series of XML elements without a common root:
//
//   <status>OK</status><name>value</name>...      values looked up by exact name
//                                                 among the view's direct children
//
// A missing element reads as an empty text, 0 or false. The text behind the view
// must outlive it.
class PhpReply
{
public:
    explicit PhpReply(Text const& body) { view.get(body); }
    explicit PhpReply(XmlChunk const& chunk) : view(chunk) {}

    // The direct child's content; an empty view when it is missing.
    PhpReply Child(char const* name) const { return PhpReply(view.chunkOf(name)); }
    XmlChunk const& View() const { return view; }
    bool Has(char const* name) const;

    // The "status" element compared with `word` regardless of ASCII case.
    bool StatusIs(char const* word) const;

    Text Pure(char const* name) const;   // without leading white space, trailing blanks
    Text Raw(char const* name) const;    // exactly as it stands, markup included
    long Number(char const* name) const; // decimal; empty or non-numeric gives 0
    short Short(char const* name) const;
    bool NonZero(char const* name) const { return Number(name) != 0; }
    bool ExactlyOne(char const* name) const { return Number(name) == 1; }
    std::string HtmlSafe(char const* name) const; // the raw text with its entities decoded

private:
    XmlChunk view;
};

}
