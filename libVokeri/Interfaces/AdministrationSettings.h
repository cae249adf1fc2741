/*
 * Carries a channel's administration data out of IClient's ReadAdministration and into
 * WriteAdministration. A fresh record has its flags off and its numbers at 0, so read before
 * changing single fields, or these defaults are written along with them.
 */
#pragma once
#include "PeopleSet.h"

#include <string>

namespace Vokeri
{
// A channel's administration record.
struct AdministrationSettings
{
    bool Administrated = false;
    std::string ChannelTitle;
    bool AccessWithAdminPermission = false;
    bool AccessWithAdminPresent = false;
    bool ChannelNameAndAdminAreReserverd = false;
    PeopleSet coadmin;
    int ChannelAccessMode = 0;
    PeopleSet restricted;
    PeopleSet listenOnly;
    PeopleSet excluded;
    int UserCredits = 0;
    std::string Description;
    std::string DescriptionDesktop;
    std::string Web;
    std::string details;
    bool BellEnableCoadmins = false;
    bool BellEnableAll = false;
    bool BellEnableBreak = false;
    bool HideNumberOnPlates = false;
    int cy = 0;
    int lang = 0;
    int type = 0;
    int limit = 0;
};
}
