// A menu description, as read here (elements by exact name, first match wins; values
// are pure text; decimal numbers read as 0 when they do not parse):
//
//   kiv
//     content
//       name                    four-character code of the description
//       menulist                the menu bar
//         item                  one menu
//           text                its title
//           menulist            its items:
//             item
//               isseparator     non-zero: a separator line, nothing else is read
//               text            the label (UTF-8)
//               name            four-character command code (optional)
//               shortcut        optional
//                 char          the key: the first character of its text
//                 ascii         when present, the item gets no key at all
//                 modifiers     shift, option, control, nocommand: non-zero is on
//               menulist        optional sub-menu, same grammar
//
// Refused whole: tags that are unnamed or do not nest, no kiv/content/menulist, a
// label or title that is not UTF-8, sub-menus deeper than kMaxDepth.
#include "kivMenuDescription.h"

#include "kivUiLayoutChecker.h"
#include "kivXmlChunk.h"
#include "kivXmlChunkEnumerator.h"

#include <glib.h>

namespace
{
class Reader
{
public:
    Reader(const kivText& text, kivText& error) : text(text), error(error) {}

    bool Menus(const kivXmlChunk& list, std::vector<kivMenuEntry>& out, int depth)
    {
        if (depth > kivMenuDescription::kMaxDepth)
            return Fail("sub-menus nested too deep", list);
        kivXmlChunkEnumerator items;
        items.copy(list);
        items.start("item");
        kivXmlChunk item;
        while (items.next(&item, nullptr))
        {
            out.emplace_back();
            if (!Entry(item, out.back(), depth))
                return false;
        }
        return true;
    }

private:
    bool Entry(const kivXmlChunk& item, kivMenuEntry& entry, int depth)
    {
        const bool inBar = depth == 1;
        if (!inBar && item.chunkOf("isseparator").toPureText().ToLong() != 0)
        {
            entry.separator = true;
            return true;
        }
        entry.text = item.chunkOf("text").toPureText();
        if (!g_utf8_validate(entry.text.c_text(), entry.text.Length(), nullptr))
            return Fail("text that is not UTF-8", item);
        kivXmlChunk submenu;
        entry.hasSubmenu = item.cname("menulist", &submenu, nullptr);
        if (entry.hasSubmenu && !Menus(submenu, entry.items, depth + 1))
            return false;
        if (inBar)
            return true;
        entry.command = item.chunkOf("name").toPureText().ToSignature();
        Shortcut(item.chunkOf("shortcut"), entry);
        return true;
    }

    static void Shortcut(const kivXmlChunk& shortcut, kivMenuEntry& entry)
    {
        if (shortcut.nullChunk() || shortcut.cname("ascii", nullptr, nullptr))
            return;
        const kivText key = shortcut.chunkOf("char").toPureText();
        const gunichar first = g_utf8_get_char_validated(key.c_text(), key.Length());
        if (key.IsEmpty() || first == static_cast<gunichar>(-1) || first == static_cast<gunichar>(-2))
            return;
        entry.key = first;
        const kivXmlChunk modifiers = shortcut.chunkOf("modifiers");
        const struct
        {
            const char* name;
            unsigned long bit;
        } bits[] = {{"shift", kivMenuDescription::kShift},
                    {"option", kivMenuDescription::kOption},
                    {"control", kivMenuDescription::kControl},
                    {"nocommand", kivMenuDescription::kNoCommand}};
        for (const auto& bit : bits)
            if (modifiers.chunkOf(bit.name).toPureText().ToLong() != 0)
                entry.modifiers |= bit.bit;
    }

    bool Fail(const char* what, const kivXmlChunk& where)
    {
        error.SetStdFormat("%s at offset %ld", what, static_cast<long>(where.Begin() - text.c_text()));
        return false;
    }

    const kivText& text;
    kivText& error;
};
}

bool kivMenuDescription::Read(const kivText& text, std::vector<kivMenuEntry>& bar, kivText& error)
{
    bar.clear();
    if (!kivUiLayoutChecker::CheckNesting(text, error))
        return false;
    kivXmlChunk whole;
    whole.get(text);
    kivXmlChunk list;
    if (!whole.chunkOf("kiv").chunkOf("content").cname("menulist", &list, nullptr))
    {
        error.Set("no kiv/content/menulist element");
        return false;
    }
    if (Reader(text, error).Menus(list, bar, 1))
        return true;
    bar.clear();
    return false;
}
