#pragma once
// What the map, photo and GPS windows' end-to-end tests share: the session on the world
// of map.world, and a look at the screen.
#include "ClientSession.h"

#include <cstdlib>
#include <string>

namespace maptest
{
class MapSession : public desktop::ClientSession
{
protected:
    MapSession() : ClientSession(std::string(VOKERI_RESOURCES_SOURCE) + "/../tests/Sources/Windows/Map/map.world") {}
};

// Whether the screen shows, at the point, the colour give or take a little (JPEG and
// the drawing's blending move a pixel by a few steps).
inline bool ShowsColour(const windowtest::Screenshot& shot, int x, int y, const windowtest::Rgb& colour)
{
    const windowtest::Rgb seen = shot.At(x, y);
    const int tolerance = 12;
    return std::abs(seen.red - colour.red) <= tolerance && std::abs(seen.green - colour.green) <= tolerance &&
           std::abs(seen.blue - colour.blue) <= tolerance;
}
} // namespace maptest
