/*
 * Draws the people on the channel as pictures on two circles around the administrator.
 * ReloadChannel builds the elements and shows them with the names the engine holds; a fetch then
 * delivers full records to the same TakeDetails. The rings hold only pointers into the elements,
 * so FillRings must follow whenever the elements are replaced or their dnd flags change. A UI
 * timer advances the rotation and asks for a redraw, and the drawing itself moves the talking
 * animation on.
 */
#include "Windows/People/PeopleWheelDisplay.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "kivBitmap.h"
#include "kivColor.h"
#include "kivPoint.h"
#include "kivRect.h"
#include "kivResources.h"

#include <algorithm>
#include <cmath>

namespace VokeriApplication
{
namespace
{
// 0.04 seconds is 25 steps a second.
constexpr float kTickSeconds = 0.04f;
constexpr float kPi = 3.14159f;
constexpr unsigned long kCentred = 1;
const kivColor kBlack(0, 0, 0, 255);
const kivColor kGrey(128, 128, 128, 255);
const kivColor kRed(255, 0, 0, 255);
const kivColor kWhite(255, 255, 255, 255);
}

void PeopleWheelDisplay::Element::FillPeopleInfo(const Vokeri::UserInfo& details, IconsCache& icons,
                                                 kivBitmap* defaultPicture)
{
    // Assigns only the UserInfo part, so talking and grow survive when the details arrive. It must
    // come first, because the label and the picture below are made from the new values.
    static_cast<Vokeri::UserInfo&>(*this) = details;
    label = kivText(name.c_str());
    if (dnd)
        label.SetStdFormat("(%s)", name.c_str());
    picture = icons.Get(static_cast<uint32_t>(id), *this);
    // The default may be null as well; PlotElement then draws the label alone.
    if (!picture)
        picture = defaultPicture;
}

void PeopleWheelDisplay::OnOpen()
{
    kivUiContainer::OnOpen();
    ReloadChannel();
    rotation = PeopleWheelRotation();
    split = true;
    TimerUiStart(kTickSeconds, true);
}

void PeopleWheelDisplay::SortIntoRings(const ElemsList& elements, bool split, Ring& outer, Ring& inner)
{
    // Someone with dnd goes to the inner ring only while split is on; otherwise all share the
    // outer one. The order of the elements is kept within each ring.
    for (Element* element : elements)
        (element->dnd && split ? inner : outer).push_back(element);
}

kivBitmap* PeopleWheelDisplay::DefaultPicture()
{
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    return resources ? resources->GetBitmap("ic_talking.png") : nullptr;
}

void PeopleWheelDisplay::ReloadChannel()
{
    elements.EraseAll();
    centreElement = Element();
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
    {
        // The rings still point at the erased elements, so they are refilled, here with nothing,
        // before the next drawing.
        FillRings();
        return;
    }
    Vokeri::ChannelInfo channel;
    engine->ReadChannelInfo(channel);
    // The administrator first, then the people on the channel.
    std::vector<int> ids{channel.adminid};
    const int count = engine->GroupsGetGroupUsersCount(1);
    for (int i = 0; i < count; ++i)
    {
        // The ids and the elements grow together, with the ids one ahead because of the
        // administrator. Administrator 9 and people 4 and 6 give the ids 9, 4, 6 and two elements.
        ids.push_back(engine->GroupsGetGroupUserID(1, i));
        elements.push_back(new Element);
    }
    std::vector<Vokeri::UserInfo> known(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
    {
        known[i].id = ids[i];
        engine->GetPeopleName(ids[i], known[i].name);
    }
    // Shows the names at once. It must precede Start, which takes the ids over by move.
    TakeDetails(known);
    details.Start(*this, *engine, std::move(ids),
                  [this](const std::vector<Vokeri::UserInfo>& found) { TakeDetails(found); });
}

// The administrator's record first, then one per element: those of the reload that
// started the fetch (a later one starts another).
void PeopleWheelDisplay::TakeDetails(const std::vector<Vokeri::UserInfo>& found)
{
    kivBitmap* defaultPicture = DefaultPicture();
    if (!found.empty())
        centreElement.FillPeopleInfo(found.front(), icons, defaultPicture);
    // Record i belongs to element i - 1. Both bounds are tested, so an answer of another length
    // than the elements does not run past either.
    for (size_t i = 1; i < found.size() && i <= elements.size(); ++i)
        elements[i - 1]->FillPeopleInfo(found[i], icons, defaultPicture);
    // The new records may have changed dnd, which decides the ring.
    FillRings();
    Invalidate();
}

void PeopleWheelDisplay::FillRings()
{
    outerRing.clear();
    innerRing.clear();
    centre.clear();
    // An id of 0 means no administrator is known, and the middle stays empty.
    if (centreElement.id != 0)
        centre.push_back(&centreElement);
    SortIntoRings(elements, split, outerRing, innerRing);
}

void PeopleWheelDisplay::UserTalks(int id, bool on)
{
    for (size_t i = 0; i < outerRing.size(); ++i)
    {
        Element& element = *outerRing[i];
        element.talking = on && element.id == id;
        // The rotation gets the place in the ring and the ring's size, as these fix the person's
        // angle on the circle.
        if (element.talking)
            rotation.TurnTo(id, static_cast<int>(i), static_cast<int>(outerRing.size()));
    }
}

bool PeopleWheelDisplay::OnCommand(unsigned long code, unsigned long p1, void* p2)
{
    const int id = static_cast<int>(p1);
    if (code == kivCode("chan") || code == kivCode("refr"))
        ReloadChannel();
    else if (code == kivCode("star"))
        UserTalks(id, true);
    else if (code == kivCode("ends"))
        UserTalks(id, false);
    else if (code == kivCode("togd"))
        split = !split;
    return kivUiContainer::OnCommand(code, p1, p2);
}

void PeopleWheelDisplay::OnTimerUiCallback()
{
    rotation.Step();
    Invalidate();
}

void PeopleWheelDisplay::OnUpdate(const kivRect& clip)
{
    LockUpdates(true);
    const kivRect& bounds = GetLocBounds();
    DrawFill(bounds, clip, kWhite);
    const kivPoint middle = bounds.corner(kivRectCornerCentre);
    // The smaller half keeps the circles inside a pane that is not square. With local bounds from
    // 0 to 400 by 300, the middle is 200, 150 and the radius 150, so the outer ring gets 100 and
    // the inner 50.
    const long radius = std::min<long>(middle.h, middle.v);
    // Radius 0 puts the administrator on the middle itself, whatever the angle.
    PlotListInCircle(centre, middle, 0, false, clip);
    PlotListInCircle(outerRing, middle, radius - 50, false, clip);
    PlotListInCircle(innerRing, middle, (radius - 50) / 2, true, clip);
    LockUpdates(false);
}

void PeopleWheelDisplay::PlotListInCircle(const Ring& ring, const kivPoint& middle, long radius, bool small,
                                          const kivRect& clip)
{
    const int count = static_cast<int>(ring.size());
    const float base = small ? rotation.InnerRingAngle() : rotation.OuterRingAngle();
    for (int i = 0; i < count; ++i)
    {
        // The step is in whole degrees: 4 people stand 90 apart, while 7 stand 51 apart and leave
        // 54 for the last gap. An empty ring never gets here, so count is not 0 in the division.
        const float radians = (base + static_cast<float>(i * (360 / count))) / 180 * kPi;
        const long x = middle.h + std::lround(std::cos(radians) * static_cast<float>(radius));
        const long y = middle.v + std::lround(std::sin(radians) * static_cast<float>(radius));
        PlotElement(*ring[i], x, y, small, clip);
    }
}

void PeopleWheelDisplay::PlotElement(Element& element, long x, long y, bool small, const kivRect& clip)
{
    const kivColor& colour = element.dnd ? kGrey : kBlack;
    // One step per drawing: a picture takes about ten drawings to grow fully, and as many to
    // shrink back after the person stops talking.
    if (element.talking && element.grow < 1)
        element.grow += 0.1f;
    else if (!element.talking && element.grow > 0)
        element.grow -= 0.1f;
    kivRect picture;
    if (small)
        picture.SetSizeCentered(30, 25, static_cast<int32_t>(x), static_cast<int32_t>(y));
    else
        picture.SetSizeCentered(static_cast<int32_t>(50 + 20 * element.grow),
                                static_cast<int32_t>(43 + 17 * element.grow), static_cast<int32_t>(x),
                                static_cast<int32_t>(y));
    if (element.picture)
        DrawBitmap(element.picture, element.picture->GetRect(), picture, clip);
    kivRect label(-50, 0, 50, 16);
    // The label is 100 wide, centred on x, and hangs 3 below the picture's bottom edge, so it
    // moves down as the picture grows.
    label.offset(static_cast<int32_t>(x), picture.bottom + 3);
    DrawTextBox(kivCode(element.talking ? "sb12" : "sr12"), kCentred, label, clip, element.label, colour);
    if (element.talking)
    {
        // Built from the grown picture's edges, so the frame keeps its distance of 3 during the
        // animation.
        kivRect frame(picture.left - 3, picture.top - 3, picture.right + 3, picture.bottom + 3);
        DrawFrame(frame, clip, kRed, 2);
    }
}
}
