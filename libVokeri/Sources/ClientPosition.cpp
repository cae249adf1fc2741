// The facade's own position: posting it on the push link, the position period, and
// geocoding a city into a position or a position into a city. UI thread; geocoding
// blocks for its web request.
#include "Client.h"

#include "Manager.h"
#include "MessageCodes.h"
#include "PhpRequestes.h"
#include "User.h"

#include <cstdio>

namespace Vokeri
{
namespace
{
constexpr int kPositionFromDevice = 1;
constexpr int kPositionsRefused = 2; // the own "gpsmode" that takes no positions
constexpr int kPositionService = 2;
constexpr const char* kCityKey = "public.gps.city";
constexpr const char* kPositionKey = "public.gps.position";
}

// Stored as "latitude,longitude,flag": flag 0 for a position read from the device, 1
// for one typed or looked up.
void Client::PostActualGPSCoordinates(std::string& position)
{
    Text text(position.empty() ? std::string("0,0") : position);
    text.Add(positionMode == kPositionFromDevice ? ",0" : ",1");
    manager->GetUserData()->SetPosition(text);
    QueueCommand(Command::SendPosition);
}

// Only the own receive mode is needed here, so the private record is read without
// fetching any people's details.
void Client::StartGpsTimer()
{
    if (!IsServiceEnabled(kPositionService))
        return;
    if (manager->GetUserData()->GetPrivateInfo().gpsmode == kPositionsRefused)
        return;
    std::printf("starting timer: %d\n", positionPeriod);
    if (positionPeriod <= 0)
        return;
    std::printf("timer is starting now...\n");
    positionTimer.Start(positionPeriod);
}

bool Client::SetUserLocationFromAddress()
{
    std::string city;
    ReadSetting(kCityKey, city);
    return GeoCodeIntoSettings(city, true);
}

bool Client::GetCurrentCityFromGps()
{
    std::string position;
    delegate->OnReadCurrentGpsPosition(position);
    if (position.empty())
        return false;
    return GeoCodeIntoSettings(position, false);
}

// The settings change only when the server found the place.
bool Client::GeoCodeIntoSettings(const std::string& place, bool byCity)
{
    Text latlng;
    Text city;
    if (!manager->GetSessionPhp()->GeoCode(place, latlng, city, byCity))
        return false;
    std::string value = city;
    WriteSetting(kCityKey, value);
    value = latlng;
    WriteSetting(kPositionKey, value);
    return true;
}
}
