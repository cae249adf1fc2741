#pragma once
#include <set>
#include <string>

class kivResources;

namespace VokeriApplication
{
// Whether a window can be built whole from its layouts: its own and every child layout
// its items name ('chil'), at any depth. The framework leaves a refused child layout
// empty and builds the rest, which would give a window without its controls; the
// client asks first. UI thread only.
class WindowLayoutCheck
{
public:
    // True when the window's layouts all read, or the window has no layout of its own
    // and none of the resources' layouts is damaged; else false and refusal is
    // "<layout file>: <reason>".
    static bool Buildable(kivResources& resources, unsigned long windowCode, std::string& refusal);

private:
    static bool Readable(kivResources& resources, const std::string& layout, std::set<std::string>& seen,
                         std::string& refusal);
    static bool DamagedLayout(kivResources& resources, std::string& refusal);
    static std::string Reason(kivResources& resources, const std::string& layout);
};
}
