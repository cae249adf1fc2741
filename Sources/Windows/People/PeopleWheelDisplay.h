#pragma once
#include "Services/IconsCache.h"
#include "Windows/People/PeopleWheelRotation.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "UserInfo.h"
#include "kivText.h"
#include "kivUiContainer.h"
#include "someVector.h"

#include <vector>

class kivBitmap;
class kivPoint;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The people on the channel as pictures with names on rings turning around the
// channel's administrator: a new talker is turned to the top, grows and gets a red
// frame; do-not-disturb people are grey and, with the split on, on the inner ring.
// The main panel sends it 'chan', 'refr', 'star', 'ends' and 'yeld'. A reload shows the
// names the engine holds at once; the details (pictures, do-not-disturb) come from a
// fetch off the UI thread. UI thread only.
class PeopleWheelDisplay : public kivUiContainer
{
public:
    struct Element : Vokeri::UserInfo
    {
        kivBitmap* picture = nullptr; // the cache's or the default one; not owned
        kivText label;
        bool talking = false;
        float grow = 0; // 0 to 1: how far the talker's picture has grown

        // From the details; keeps the talk marks.
        void FillPeopleInfo(const Vokeri::UserInfo& details, IconsCache& icons, kivBitmap* defaultPicture);
    };
    using Ring = std::vector<Element*>;
    class ElemsList : public someVector<Element*>
    {
    };

    bool OnCommand(unsigned long code, unsigned long p1, void* p2) override;
    void OnTimerUiCallback() override;
    void OnUpdate(const kivRect& clip) override;
    void OnOpen() override;

    // The elements, in order, onto the outer ring, or with the split the do-not-disturb
    // ones onto the inner ring.
    static void SortIntoRings(const ElemsList& elements, bool split, Ring& outer, Ring& inner);

    const Ring& OuterRing() const { return outerRing; }
    const Ring& InnerRing() const { return innerRing; }
    const Ring& CentreRing() const { return centre; }
    const PeopleWheelRotation& Rotation() const { return rotation; }
    const PeopleDetailsFetch& Details() const { return details; }

private:
    void ReloadChannel();
    void TakeDetails(const std::vector<Vokeri::UserInfo>& found);
    void FillRings();
    kivBitmap* DefaultPicture();
    void UserTalks(int id, bool on);
    void PlotListInCircle(const Ring& ring, const kivPoint& middle, long radius, bool small, const kivRect& clip);
    void PlotElement(Element& element, long x, long y, bool small, const kivRect& clip);

    IconsCache icons;
    ElemsList elements;
    Ring outerRing, innerRing, centre; // pointers into elements or to centreElement
    PeopleWheelRotation rotation;
    Element centreElement; // the channel's administrator
    bool split = true;
    PeopleDetailsFetch details;
};
}
