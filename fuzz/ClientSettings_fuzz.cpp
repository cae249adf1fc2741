// Feeds arbitrary values to the preferences the desktop client interprets, one line of
// the input a setting in the order of kKeys: the favourites, the web pages' host (and
// the web API's host and port it falls back on), a resizable and a fixed window's stored
// place, the hot key and the player's last file (as a path, looked up). Each reader must
// keep its promise whatever it finds.
#include "Shell/Favourites.h"
#include "Services/HotKeyController.h"
#include "RecordingClient.h"
#include "Application/ScreenWorkAreas.h"
#include "Services/ServicePages.h"
#include "Application/UiWindowPosition.h"
#include "WebApiServers.h"
#include "kivPath.h"
#include "kivText.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace VokeriApplication;

namespace
{
const char* const kKeys[] = {
    Favourites::kSetting,
    ServicePages::kHostSetting,
    Vokeri::WebApiServers::kHostKey,
    Vokeri::WebApiServers::kPortKey,
    "ui.windowpositionsize.people",
    "ui.windowposition.GeoWindow",
    "ui.talkhotkey",
    "ui.player.audiofile",
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckFavourites(RecordingClient& client)
{
    Favourites favourites;
    favourites.Load(client);
    Check(favourites.Count() >= Favourites::kPresets);
    std::vector<int> channels;
    for (int n = 0; n < favourites.Count(); ++n)
    {
        Check(favourites.At(n) != 0);
        channels.push_back(favourites.At(n));
    }
    Check(Favourites::Parse(Favourites::Format(channels)) == channels);
}

void CheckPages(RecordingClient& client)
{
    const std::string address = ServicePages::Address(client, ServicePages::kShopPage);
    if (address.empty())
        return; // a server setting that is no host[:port] gives no address
    const std::string path = ServicePages::kShopPage;
    Check(address.compare(0, 7, "http://") == 0);
    Check(address.size() > 7 + path.size() && address.compare(address.size() - path.size(), path.size(), path) == 0);
}

// Two monitors side by side, the first with a panel on top.
const std::vector<kivRect> kAreas = {kivRect(0, 24, 1280, 1024), kivRect(1280, 0, 2304, 768)};

bool OnAnArea(const kivRect& placed)
{
    for (const kivRect& area : kAreas)
        if (placed.left >= area.left && placed.top >= area.top && placed.right <= area.right &&
            placed.bottom <= area.bottom)
            return true;
    return false;
}

void CheckPlaces(RecordingClient& client)
{
    const kivText sized(client.settings[kKeys[4]].c_str());
    const long left = UiWindowPosition::Field(sized, 0), top = UiWindowPosition::Field(sized, 1);
    const long right = UiWindowPosition::Field(sized, 2), bottom = UiWindowPosition::Field(sized, 3);
    if (right > left && bottom > top)
        Check(OnAnArea(ScreenWorkAreas::FitOnScreen(kivRect(left, top, right, bottom), kAreas)));

    const kivText fixed(client.settings[kKeys[5]].c_str());
    const long x = UiWindowPosition::Field(fixed, 0), y = UiWindowPosition::Field(fixed, 1);
    Check(OnAnArea(ScreenWorkAreas::KeepOnScreen(kivRect(x, y, x + 300, y + 200), kAreas)));
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The hot key's refusals are said on standard output; libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RecordingClient client;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string value;
    for (const char* key : kKeys)
        if (std::getline(lines, value))
            client.settings[key] = value;
    CheckFavourites(client);
    CheckPages(client);
    CheckPlaces(client);
    HotKeyController hotKey;
    hotKey.Install(nullptr, kivText(client.settings[kKeys[6]].c_str()), nullptr);
    kivPath lastFile;
    lastFile.FromSystemPath(client.settings[kKeys[7]].c_str());
    lastFile.Exists();
    return 0;
}
