#include <cstdio>

#include "AdministrationSettingsHelper.h"
#include "People.h"
#include "PhpReply.h"
#include "PhpRequestes.h"

namespace Vokeri
{

namespace
{
// What a join reply's "OK" and "UP" forms both carry.
void ReadJoinCommon(PhpReply const& reply, ChannelInfo& info, People& people)
{
    info.permissions = static_cast<int>(reply.Number("pe"));
    PhpRequestes::ParseUsersChunk(reply.View(), info.users, people);
    info.ad = reply.NonZero("ad");
    info.sub = reply.NonZero("sub");
}

// The "UP" form: the whole record; number and display text from the request.
void ReadJoinRecord(PhpReply const& reply, int channel, ChannelInfo& info)
{
    info.number = channel;
    Text display;
    display.SetStdFormat("%02d.%02d", channel / 100, channel % 100);
    info.numberdisplay = display;
    info.address = reply.Pure("ip");
    info.port = static_cast<int>(reply.Number("port"));
    info.codec = static_cast<int>(reply.Number("codec"));
    info.images[0].timestamp = static_cast<int>(reply.Number("pts"));
    info.images[1].timestamp = static_cast<int>(reply.Number("its"));
    info.images[3].timestamp = static_cast<int>(reply.Number("dts"));
    info.name = reply.HtmlSafe("cn");
    info.description = reply.HtmlSafe("cd");
    info.descriptionDesktop = reply.HtmlSafe("dd");
    info.web = reply.HtmlSafe("ww");
    info.details = reply.HtmlSafe("dt");
    info.cy = static_cast<int>(reply.Number("cy"));
    info.lang = static_cast<int>(reply.Number("lang"));
    info.hidenumberonplates = reply.NonZero("hn");
    info.adminid = static_cast<int>(reply.Number("ca"));
    info.timestamp = static_cast<int>(reply.Number("ts"));
}
}

bool PhpRequestes::SearchChannel(bool forward, int& channel)
{
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    char const* fields[] = {"sessionID", session.c_str(), "direction", forward ? "1" : "0",
                            "ur",        random.c_str(),  nullptr};
    Text body;
    if (!PostForOk("5/SearchChannel.php", fields, body))
        return true;
    channel = static_cast<int>(PhpReply(body).Number("channel"));
    return false;
}

int PhpRequestes::JoinChannel(int channel, ChannelInfo& info, People& people)
{
    Text number;
    number.SetStdFormat("%d", channel);
    const Text session = SessionField();
    const Text random = GenerateUrlRandomValue();
    Text stamp;
    stamp.SetStdFormat("%d", info.timestamp);
    char const* fields[] = {"ch",           number.c_str(), "sid",         session.c_str(), "ur",
                            random.c_str(), "ts",           stamp.c_str(), nullptr};
    Text body;
    if (!Post("5/joinChannel.php", fields, body))
        return kFailed;
    return ReadJoinReply(body, channel, info, people);
}

// Three forms: "OK" (the caller's record is current: permissions, users and flags),
// "UP" (the whole record), "FAIL" with an "errorString" (FULL also carries "pe").
int PhpRequestes::ReadJoinReply(Text const& body, int channel, ChannelInfo& info, People& people)
{
    const PhpReply reply(body);
    if (reply.StatusIs("FAIL"))
    {
        const Text reason = reply.Pure("errorString");
        if (reason.Similar("INVALID SESSION"))
            return kInvalidSession;
        if (!reason.Similar("FULL"))
            return kRefused;
        info.permissions = static_cast<int>(reply.Number("pe"));
        return kFull;
    }
    const bool whole = reply.StatusIs("UP");
    if (!whole && !reply.StatusIs("OK"))
        return kFailed;
    if (whole)
    {
        ReadJoinRecord(reply, channel, info);
        std::printf("aInfo.mTimeStamp: %d\n", info.timestamp);
    }
    ReadJoinCommon(reply, info, people);
    return kOk;
}

bool PhpRequestes::GetUserChannelStatus(ChannelAdminPermission& permission)
{
    Text body;
    if (!PostSessionOnlyForOk("5/GetUserChannelStatus.php", false, body))
        return true;
    const PhpReply reply(body);
    permission.isAdmin = reply.Short("isAdmin") == 1;
    permission.isCoadmin = reply.Short("isCoadmin") == 1;
    permission.channelAdministrated = reply.Short("channelAdministrated") == 1;
    permission.type = reply.Short("type");
    return false;
}

bool PhpRequestes::AdminChannel(bool release)
{
    const Text session = SessionField();
    char const* fields[] = {"sessionID", session.c_str(), "release", release ? "1" : "0", nullptr};
    Text body;
    return !PostForOk("5/AdminChannel.php", fields, body);
}

// The reply has no status: the word "FAIL" alone, or
// <document><administration>...</administration></document>.
int PhpRequestes::GetAdminSettings(AdministrationSettings& settings)
{
    Text body;
    if (!PostSessionOnly("5/GetAdmin.php", false, body))
        return kFailed;
    if (body.Similar("FAIL"))
        return kRefused;
    if (!PhpReply(body).Child("document").Has("administration"))
        return kFailed;
    AdministrationSettingsHelper helper;
    helper.LoadFromXml(body, settings);
    return kOk;
}

// The record goes as the writer made it: its texts are HTML-safe already and the rest
// is markup and decimal numbers, so nothing in it is encoded again.
int PhpRequestes::SaveAdminSettings(AdministrationSettings& settings)
{
    AdministrationSettingsHelper helper;
    const Text data = helper.ToXml(settings);
    const Text session = SessionField();
    char const* fields[] = {"sessionID", session.c_str(), "data", data.c_str(), nullptr};
    Text body;
    if (!Post("5/SaveAdmin.php", fields, body))
        return kFailed;
    const PhpReply reply(body);
    if (reply.StatusIs("OK"))
        return kOk;
    return reply.StatusIs("FAIL") ? kRefused : kFailed;
}

int PhpRequestes::RetrieveChannelImage(int, Text&)
{
    return 1;
}

}
