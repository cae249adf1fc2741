#pragma once
#include "ImageInfo.h"
#include "PeopleSet.h"

#include <string>

namespace Vokeri
{
// A channel record as the facade hands it out.
struct ChannelInfo
{
    static constexpr int kImageKinds = 5;

    int number = 0;
    std::string numberdisplay; // "%02d.%02d" of number / 100 and number % 100
    int permissions = 2;       // 0: this user may talk; 2 also hides the channel's people
    PeopleSet users;           // ids of the users present
    std::string name;
    std::string description;
    std::string descriptionDesktop;
    std::string web; // the channel's web address
    int adminid = 0;
    int timestamp = -1; // -1 makes the next join fetch the whole record
    std::string details;
    // By picture kind: 0 phone plate, 1 icon, 3 desktop plate; 2 and 4 stay empty here.
    ImageInfo images[kImageKinds];
    std::string address; // host of the channel's push server
    int port = 0;        // port of the channel's push server
    int codec = 0;       // codec index of the channel's voice
    int reserved = 1;    // read by nothing
    int cy = 0;          // country code
    int lang = 0;        // language code
    bool hidenumberonplates = false;
    bool ad = false;  // carried from the join reply, never interpreted
    bool sub = false; // the user subscribes to this channel
};
}
