#include "Application/WindowLayoutCheck.h"

#include "kivLayoutDescription.h"
#include "kivPath.h"
#include "kivResources.h"
#include "kivTextFile.h"
#include "kivUiChildLayout.h"
#include "kivUiLayoutChecker.h"

namespace VokeriApplication
{
bool WindowLayoutCheck::Buildable(kivResources& resources, unsigned long windowCode, std::string& refusal)
{
    kivText name;
    if (!resources.SearchElementBySignature(kivResources::kLayouts, windowCode, name))
        return !DamagedLayout(resources, refusal);
    std::set<std::string> seen;
    return Readable(resources, name.c_text(), seen, refusal);
}

// Descriptions are kept by the resources once read, so asking again costs nothing
// when the window is then built.
bool WindowLayoutCheck::Readable(kivResources& resources, const std::string& layout, std::set<std::string>& seen,
                                 std::string& refusal)
{
    if (!seen.insert(layout).second)
        return true;
    const auto description = resources.GetLayoutDescription(layout.c_str());
    if (!description)
    {
        refusal = layout + ": " + Reason(resources, layout);
        return false;
    }
    for (const kivLayoutDescription::Element& item : description->Items())
        for (const auto& [code, value] : item.attributes)
            if (code == kivUiChildLayout::kCode && !value.IsEmpty() &&
                !Readable(resources, value.c_text(), seen, refusal))
                return false;
    return true;
}

// A layout is found by the window name it holds, which a damaged file may no longer
// show: when no layout names the window, a damaged one is taken to be its own.
bool WindowLayoutCheck::DamagedLayout(kivResources& resources, std::string& refusal)
{
    kivText list;
    resources.FillResourceList(kivResources::kLayouts, list, true);
    for (long i = 0; i < list.LinesCount(); ++i)
    {
        const kivText name = list.Line(i);
        kivTextFile text;
        kivText error;
        if (kivPath(name).GetFileExtension().Similar("xml") &&
            resources.GetTextFile(name, kivResources::kLayouts, text) && !kivUiLayoutChecker::Check(text, error))
        {
            refusal = std::string(name.c_text()) + ": " + error.c_text();
            return true;
        }
    }
    return false;
}

std::string WindowLayoutCheck::Reason(kivResources& resources, const std::string& layout)
{
    kivTextFile text;
    if (!resources.GetTextFile(layout.c_str(), kivResources::kLayouts, text))
        return "not found among the resources";
    kivText error;
    if (!kivUiLayoutChecker::Check(text, error))
        return error.c_text();
    return "it cannot be read";
}
}
