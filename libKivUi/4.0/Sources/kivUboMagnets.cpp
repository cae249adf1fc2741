// Magnets: simple bodies for now, measured and applied by the input side.
#include "kivUbo.h"

void kivUbo::ConfigureMagnet(kivUboMagnet& magnet, const kivPoint&, long id)
{
    magnet.id = static_cast<kivRectCornerId>(id - 1);
}

void kivUbo::ConfigureItemMagnets(unsigned long, long, long)
{
}

void kivUbo::ConfigureMagnets(long, long)
{
}

void kivUbo::ApplyMagnets()
{
}

void kivUbo::OnApplyMagnets()
{
}

void kivUbo::OnAfterApplyMagnets()
{
}

kivRect kivUbo::GetOriginalBounds()
{
    return designBounds.IsEmpty() ? localBounds : designBounds;
}
