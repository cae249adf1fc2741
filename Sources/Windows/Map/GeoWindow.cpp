/*
 * Keeps a list of markers and mirrors it on a web page through script calls, in which a marker is
 * known by its index in the list. UpdateUserLocation changes or appends a marker and then calls
 * both view modes; each reads its own switch item, 'auto' or 'allm', and does nothing when that is
 * off. Following centres the page on the marker at `current`, while the other mode fits the page
 * to the box around the markers with readable coordinates. OnOpen attaches the browser before it
 * asks for the page, and OnClose detaches it before the list is emptied.
 */
#include "Windows/Map/GeoWindow.h"

#include "Application/ClientEngineProvider.h"
#include "Services/JavaScriptCall.h"
#include "Services/ServicePages.h"
#include "Application/UiWindowPosition.h"
#include "Windows/WindowTexts.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kFollow = kivCode("auto");
constexpr unsigned long kAll = kivCode("allm");
constexpr unsigned long kNext = kivCode("next");
constexpr unsigned long kPrevious = kivCode("prev");

// For the position "45.46,9.19,120" item 0 is the latitude 45.46 and item 1 the longitude 9.19;
// what follows is ignored.
kivText Latitude(const kivText& position)
{
    return position.Item(0, ',');
}

kivText Longitude(const kivText& position)
{
    return position.Item(1, ',');
}

// The coordinate the whole text writes (blanks around it allowed); false for any other
// text, which the fit leaves out instead of reading as 0.
bool CoordinateOf(const kivText& text, double& value)
{
    const char* start = text.c_text();
    char* end = nullptr;
    // Cleared first because strtod sets errno on a range error but does not reset it on success.
    errno = 0;
    value = std::strtod(start, &end);
    // `end == start` means that no number was found. The finite check is needed as well, since
    // strtod reads "inf" and "nan" as numbers.
    if (end == start || errno != 0 || !std::isfinite(value))
        return false;
    while (*end == ' ')
        ++end;
    // Only blanks may follow the number: "45.4 " passes, "45.4N" stops at the N and fails.
    return *end == '\0';
}

kivText Degrees(double value)
{
    kivText text;
    // Five decimals, so 45.4642035 is sent as 45.46420.
    text.AddStdFormat("%2.5f", value);
    return text;
}

// The smallest box around the points added. The points (45, 9) and (41, 12) give south 41, west 9,
// north 45 and east 12.
struct Bounds
{
    double south = 0, west = 0, north = 0, east = 0;
    int count = 0;

    void Add(double latitude, double longitude)
    {
        // The first point sets all four edges; comparing it with the initial zeros would stretch
        // the box to 0,0.
        if (count++ == 0)
        {
            south = north = latitude;
            west = east = longitude;
            return;
        }
        south = std::min(south, latitude);
        north = std::max(north, latitude);
        west = std::min(west, longitude);
        east = std::max(east, longitude);
    }
};
}

const char* const GeoWindow::kPictures[4] = {"map_pin_others_gps.png", "map_pin_others_city.png", "map_pin_me_gps.png",
                                             "map_pin_me_city.png"};

GeoWindow::~GeoWindow() = default;

void GeoWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("ReDr"), 0L);
    SetAttribute(kivCode("noBk"), 1L);
}

void GeoWindow::OnSizeChanged()
{
    ApplyMagnets();
    BrowserResized();
}

void GeoWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPosition::Load(kPlaceSetting, this);
    // Following is on from the start and `current` begins at 0, so the first marker to arrive is
    // centred without a click.
    SetItemNameValue(kFollow, 1);
    AttachBrowser(GetItemNamed(kivCode("brow")));
    // Without an engine there is no page address, and the window opens with no page asked for.
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        OpenBrowserUrl(kivText(ServicePages::Address(*engine, ServicePages::kMapPage).c_str()));
    UpdateLabelName();
    AbleButtons();
}

void GeoWindow::OnClose()
{
    UiWindowPosition::Save(kPlaceSetting, this);
    browser.Detach();
    markers.EraseAll();
    kivWindow::OnClose();
}

void GeoWindow::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kAll:
        // Only the other switch is cleared here, so the two modes are not on together. ApplyAllMap
        // then reads 'allm' itself and does nothing if the click turned it off.
        SetItemNameValue(kFollow, 0);
        AbleButtons();
        ApplyAllMap();
        return;
    case kFollow:
        SetItemNameValue(kAll, 0);
        UpdateLabelName();
        AbleButtons();
        ApplyAutoCenter();
        return;
    case kNext:
        Step(1);
        return;
    case kPrevious:
        Step(-1);
        return;
    default:
        kivWindow::OnHitName(name);
    }
}

void GeoWindow::UpdateUserLocation(int userId, kivText& name, kivText& position, bool isMe, bool isCity)
{
    bool known = false;
    // The user id is the key. A known user is updated in place, so the index under which the page
    // knows the marker stays the same; `isMe` keeps the value it had when the marker was made.
    for (size_t i = 0; i < markers.size(); ++i)
    {
        Element& marker = *markers[i];
        if (marker.userId != userId)
            continue;
        known = true;
        marker.name = name;
        marker.position = position;
        marker.isCity = isCity;
        UpdateMarker(static_cast<int>(i), marker);
    }
    if (!known)
    {
        markers.push_back(new Element{userId, name, position, isMe, isCity});
        UpdateMarker(static_cast<int>(markers.size()) - 1, *markers.back());
    }
    // Runs for old and new markers alike: the first one replaces "no points" in the label, and the
    // second one makes stepping possible.
    UpdateLabelName();
    ApplyAutoCenter();
    ApplyAllMap();
    AbleButtons();
}

void GeoWindow::AttachBrowser(kivUbo* host)
{
    browser.Attach(host);
}

void GeoWindow::OpenBrowserUrl(const kivText& url)
{
    browser.OpenUrl(url);
}

void GeoWindow::ExecJavascript(const kivText& script)
{
    browser.ExecJavascript(script);
}

void GeoWindow::BrowserResized()
{
    browser.Resized();
}

void GeoWindow::UpdateMarker(int index, const Element& marker)
{
    // The picture index adds 1 for a city position and 2 for the user's own marker: the user
    // placed by city gives 3, "map_pin_me_city.png".
    ExecJavascript(JavaScriptCall("updateMarkerPosition")
                       .Argument(std::to_string(index).c_str())
                       .Argument(marker.name)
                       .Argument(Latitude(marker.position))
                       .Argument(Longitude(marker.position))
                       .Argument(kPictures[(marker.isCity ? 1 : 0) + (marker.isMe ? 2 : 0)])
                       .Script());
}

void GeoWindow::SetMapCenter(const kivText& position)
{
    ExecJavascript(JavaScriptCall("setMapCenter").Argument(Latitude(position)).Argument(Longitude(position)).Script());
}

void GeoWindow::UpdateLabelName()
{
    if (markers.empty())
        SetItemNameText(kivCode("name"), WindowTexts::Text(*this, "no points").c_str());
    else if (HasCurrent())
        SetItemNameText(kivCode("name"), markers[current]->name);
}

void GeoWindow::AbleButtons()
{
    // Stepping moves the followed marker, so it needs the follow mode and a second marker to go
    // to.
    const bool stepping = IsOn(kFollow) && markers.size() >= 2;
    SetItemNameActive(kNext, stepping);
    SetItemNameActive(kPrevious, stepping);
}

void GeoWindow::ApplyAutoCenter()
{
    if (!IsOn(kFollow) || !HasCurrent())
        return;
    UpdateMarker(current, *markers[current]);
    SetMapCenter(markers[current]->position);
}

void GeoWindow::ApplyAllMap()
{
    if (!IsOn(kAll) || markers.empty())
        return;
    // A single point spans no area to fit, so the map is centred on it instead.
    if (markers.size() == 1)
    {
        SetMapCenter(markers.front()->position);
        return;
    }
    Bounds bounds;
    // A marker counts only when both its coordinates can be read; if none qualifies, the map keeps
    // its view.
    for (const Element* marker : markers)
    {
        double latitude = 0, longitude = 0;
        if (CoordinateOf(Latitude(marker->position), latitude) && CoordinateOf(Longitude(marker->position), longitude))
            bounds.Add(latitude, longitude);
    }
    if (bounds.count == 0)
        return;
    ExecJavascript(JavaScriptCall("setMapFit")
                       .Argument(Degrees(bounds.south))
                       .Argument(Degrees(bounds.west))
                       .Argument(Degrees(bounds.north))
                       .Argument(Degrees(bounds.east))
                       .Script());
}

void GeoWindow::Step(int step)
{
    const int count = static_cast<int>(markers.size());
    if (count == 0)
        return;
    // Adding the count keeps the remainder from going negative, as C++ would give -1 for -1 % 3.
    // With three markers, back from 0 is (0 - 1 + 3) % 3 = 2, and on from 2 is (2 + 1 + 3) % 3 =
    // 0.
    current = (current + step + count) % count;
    UpdateLabelName();
    AbleButtons();
    ApplyAutoCenter();
}

bool GeoWindow::IsOn(unsigned long name)
{
    return GetItemNameValue(name) != 0;
}

bool GeoWindow::HasCurrent() const
{
    // OnClose empties the list but leaves `current` as it was, so the index is checked against the
    // size before each use.
    return current >= 0 && static_cast<size_t>(current) < markers.size();
}
}
