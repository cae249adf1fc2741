#include "XmlFields.h"

#include <cerrno>
#include <cstdlib>

namespace
{

struct Entity
{
    const char* name;
    char plain;
};

const Entity kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};

// Finds the element from `from` on; `end` is the position after its closing tag.
bool FindFrom(const std::string& text, const std::string& name, size_t from, std::string& content, size_t& end)
{
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const size_t start = text.find(open, from);
    if (start == std::string::npos)
        return false;
    const size_t inner = start + open.size();
    const size_t stop = text.find(close, inner);
    if (stop == std::string::npos)
        return false;
    content = text.substr(inner, stop - inner);
    end = stop + close.size();
    return true;
}

} // namespace

bool XmlFields::Find(const std::string& text, const std::string& name, std::string& content)
{
    size_t end = 0;
    return FindFrom(text, name, 0, content, end);
}

std::string XmlFields::Content(const std::string& text, const std::string& name)
{
    std::string content;
    return Find(text, name, content) ? content : std::string();
}

std::vector<std::string> XmlFields::All(const std::string& text, const std::string& name)
{
    std::vector<std::string> all;
    std::string content;
    size_t from = 0;
    size_t end = 0;
    while (FindFrom(text, name, from, content, end))
    {
        all.push_back(content);
        from = end;
    }
    return all;
}

bool XmlFields::Number(const std::string& text, const std::string& name, long& value)
{
    std::string content;
    return Find(text, name, content) && ParseNumber(content, value);
}

bool XmlFields::ParseNumber(const std::string& text, long& value)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    const char* begin = text.c_str() + first;
    char* stop = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &stop, 10);
    if (stop == begin || errno != 0)
        return false;
    if (std::string(stop).find_first_not_of(" \t\r\n") != std::string::npos)
        return false;
    value = parsed;
    return true;
}

std::string XmlFields::Escape(const std::string& plain)
{
    std::string out;
    for (char c : plain)
    {
        bool replaced = false;
        for (const Entity& entity : kEntities)
        {
            if (c == entity.plain && entity.plain != '\'')
            {
                out += entity.name;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += c;
    }
    return out;
}

std::string XmlFields::Unescape(const std::string& escaped)
{
    std::string out;
    for (size_t i = 0; i < escaped.size(); ++i)
    {
        bool replaced = false;
        for (const Entity& entity : kEntities)
        {
            if (escaped.compare(i, std::char_traits<char>::length(entity.name), entity.name) == 0)
            {
                out += entity.plain;
                i += std::char_traits<char>::length(entity.name) - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += escaped[i];
    }
    return out;
}

std::string XmlFields::Element(const std::string& name, const std::string& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}
