/*
 * Sets and reads an object's properties by code, as text or as numbers. Text and title go to
 * SetText and SetTitle; other text is offered to the behaviour first and, if not taken, converted
 * to a number for the numeric setter. That setter updates the fields and then passes the code on
 * to the behaviour.
 */
#include "kivUbo.h"

#include "kivUiBehaviour.h"

namespace
{
constexpr unsigned long kText = kivCode("text");
constexpr unsigned long kTitle = kivCode("titl");
constexpr unsigned long kVisible = kivCode("visi");
constexpr unsigned long kEveryHit = kivCode("exhm");
constexpr unsigned long kFamilyGroup = kivCode("fagr");
constexpr unsigned long kFamilyIndex = kivCode("fain");
constexpr unsigned long kMagnetTopLeft = kivCode("mgTL");
constexpr unsigned long kMagnetBottomRight = kivCode("mgBR");
}

// Returns true even for a code nobody knows, so the result does not show whether anything changed.
bool kivUbo::SetAttribute(unsigned long code, const kivText& value)
{
    if (code == kText)
    {
        SetText(value.c_text());
        return true;
    }
    if (code == kTitle)
    {
        SetTitle(value.c_text());
        return true;
    }
    if (behaviour && behaviour->SetAttribute(code, value))
        return true;
    SetAttribute(code, value.ToLong());
    return true;
}

void kivUbo::SetAttribute(unsigned long code, long value)
{
    switch (code)
    {
    case kEveryHit:
        everyHit = value != 0;
        break;
    case kFamilyGroup:
        familyGroup = value;
        break;
    case kFamilyIndex:
        familyIndex = value;
        break;
    case kMagnetTopLeft:
        // Receives the corner as it is at this moment, so bounds should be set before the magnet
        // attributes.
        ConfigureMagnet(topLeftMagnet, bounds.topLeft(), value);
        break;
    case kMagnetBottomRight:
        ConfigureMagnet(bottomRightMagnet, bounds.BottomRight(), value);
        break;
    case kVisible:
        // Stored only: objects from layouts are not drawn yet.
        visible = value != 0;
        break;
    default:
        break;
    }
    // Runs for every code, those handled above included.
    if (behaviour)
        behaviour->SetAttribute(code, value);
}

// Only four codes can be read back; any other empties the output and returns false.
bool kivUbo::GetAttribute(unsigned long code, kivText& out)
{
    switch (code)
    {
    case kFamilyGroup:
        out.Set(familyGroup);
        return true;
    case kFamilyIndex:
        out.Set(familyIndex);
        return true;
    case kText:
        out.Set(text);
        return true;
    case kVisible:
        out.Set(visible ? "1" : "0");
        return true;
    default:
        out.SetEmpty();
        return false;
    }
}

bool kivUbo::SetAttributeCStr(unsigned long code, const char* value)
{
    return SetAttribute(code, kivText(value ? value : ""));
}

void kivUbo::SetAttributeObject(unsigned long, kivObject*)
{
}

kivObject* kivUbo::GetAttributeObject(unsigned long)
{
    return nullptr;
}

void kivUbo::SetAttributeImage(unsigned long, kivBitmap*)
{
}

kivBitmap* kivUbo::GetAttributeImage(unsigned long)
{
    return nullptr;
}

void kivUbo::EnumerateAttributeNames(kivText& out)
{
    // Names the codes GetAttribute answers; the two must change together.
    out.Set("fagr,fain,text,visi");
}

void kivUbo::ComposeAttributesDescription(kivText& out)
{
    out.SetEmpty();
}

void kivUbo::ComposeItemDescription(kivText& out)
{
    out.SetEmpty();
}

void kivUbo::ComposeItemsList(kivText& out)
{
    out.SetEmpty();
}
