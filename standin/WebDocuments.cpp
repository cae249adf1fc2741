/*
 * Turns a document kind and its data into a reply text, for submissions through Send and fetches
 * through Get. Both resolve the session to an account before they choose a handler by exact
 * comparison of the kind, apart from two checks that need no account. Handlers pull fields out of
 * the document with XmlFields, read or change the shared World, and return XML text built from a
 * status element or a 0/1 result element. Nothing here takes a lock: WebScripts::Handle holds the
 * world's mutex around the call.
 */
#include "WebDocuments.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

#include "CheckText.h"
#include "WorldXml.h"
#include "XmlFields.h"

namespace
{

const std::string kFail = "<status>FAIL</status>";
// Built from kFail, so it must stay below it: constants of one source file are initialised in the
// order they are defined.
const std::string kInvalidSession = kFail + "<errorString>INVALID SESSION</errorString>";

// The 0/1 verdict that several kinds give instead of a status element; the element's name depends
// on the kind.
std::string Result(const char* name, bool success)
{
    return WorldXml::Number(name, success ? 1 : 0);
}

} // namespace

WebDocuments::WebDocuments(World& world) : world(world)
{
}

std::string WebDocuments::Send(const std::string& kind, const std::string& data, Session* session)
{
    // These two must stay above the account lookup, or a caller without a session would get
    // INVALID SESSION instead of a verdict.
    if (kind == "checkUserName")
        return CheckUserName(data);
    if (kind == "checkMail")
        return CheckMail(data);
    // A session whose account cannot be found is refused just like a missing session.
    Account* account = session ? world.FindAccount(session->userId) : nullptr;
    if (!account)
        return kInvalidSession;
    if (kind == "serviceEnable")
        return EnableService(data, *account);
    if (kind == "buyChannel")
        return BuyChannel(data, *account);
    if (kind == "usergroups")
        return SaveGroups(data, *account);
    if (kind == "geo_city")
        return GeocodeCity(data);
    if (kind == "geo_latlng")
        return GeocodePosition(data);
    if (kind == "reportAbuse")
        return ReportAbuse(data);
    if (kind == "requestService")
        return RequestService(data);
    if (kind == "cancelRequestService")
        return CancelServiceRequest(data);
    if (kind == "channelSubscription")
        return Subscribe(data, *account);
    // Reached only with a valid account, so an unknown kind sent without a session is answered
    // INVALID SESSION.
    return kFail + WorldXml::Text("errorString", "unknown kind " + kind);
}

// The user groups as the user last sent them (empty when never), and the text database
// followed by the eight-hex-digit CRC text of it.
std::string WebDocuments::Get(const std::string& kind, Session* session)
{
    Account* account = session ? world.FindAccount(session->userId) : nullptr;
    if (!account)
        return kInvalidSession;
    // The text goes out exactly as SaveGroups stored it, with no status element in front.
    if (kind == "usergroups")
        return account->groupsDocument;
    if (kind == "localizationDatabase")
        return world.textDatabase + CheckText::Of(world.textDatabase);
    return kFail + WorldXml::Text("errorString", "unknown kind " + kind);
}

// Applies the same three name rules as WebScripts::Register; keep them in step. Nothing is
// reserved, so a name reported free can still be taken before the registration arrives.
std::string WebDocuments::CheckUserName(const std::string& name)
{
    const bool free = !name.empty() && name != "anonymous" && !world.FindAccountByName(name);
    return Result("s", free);
}

std::string WebDocuments::CheckMail(const std::string& mail)
{
    const size_t at = mail.find('@');
    // Needs text on both sides of the first @: "a@b" passes, "@b" and "a@" do not. The loop then
    // compares addresses exactly, including case.
    bool free = at != std::string::npos && at > 0 && at + 1 < mail.size();
    for (const auto& entry : world.accounts)
        free = free && entry.second.mail != mail;
    return Result("s", free);
}

std::string WebDocuments::EnableService(const std::string& data, Account& account)
{
    std::string body;
    // The document must name the account that the session belongs to; otherwise the mask stays as
    // it was.
    const bool sound =
        XmlFields::Find(data, "enableServiceData", body) && XmlFields::Content(body, "username") == account.name;
    if (sound)
        account.servicesMask = "111111";
    return Result("serviceEnabledResult", sound);
}

std::string WebDocuments::BuyChannel(const std::string& data, Account& account)
{
    long number = 0;
    if (account.guest || !XmlFields::Number(data, "ch", number))
        return Result("s", false);
    Channel* channel = world.ChannelForJoin(static_cast<int>(number));
    // An adminId of 0 means nobody administers the channel. Buying a channel the account already
    // administers succeeds again and changes nothing.
    if (!channel || (channel->adminId != 0 && channel->adminId != account.id))
        return Result("s", false);
    channel->adminId = account.id;
    // Kept in agreement with adminId, as WebScripts::AdminChannel also does.
    channel->admin.numbers["Administrated"] = 1;
    return Result("s", true);
}

// Checks that the document holds a groups element with a numeric signature, then stores the whole
// document rather than the extracted part, because Get returns it unchanged. The signature is kept
// separately for the "ugs" element of the login reply. A refused document leaves both stored
// values alone.
std::string WebDocuments::SaveGroups(const std::string& data, Account& account)
{
    std::string groups;
    long signature = 0;
    if (!XmlFields::Find(data, "vokerigroups", groups) || !XmlFields::Number(groups, "signature", signature))
        return kFail + WorldXml::Text("errorString", "bad groups document");
    account.groupsDocument = data;
    account.groupsSignature = static_cast<int>(signature);
    return "<status>OK</status>";
}

std::string WebDocuments::Located(const City& city)
{
    char position[64];
    // Four decimals each, so 48.2 and 16.37 become "48.2000,16.3700".
    std::snprintf(position, sizeof position, "%.4f,%.4f", city.latitude, city.longitude);
    return "<status>OK</status>" + WorldXml::Text("latlng", position) + WorldXml::Text("city", city.name);
}

// Matches the whole name without regard to case; the first match in the list wins.
std::string WebDocuments::GeocodeCity(const std::string& name)
{
    for (const City& city : world.cities)
        if (strcasecmp(city.name.c_str(), name.c_str()) == 0)
            return Located(city);
    return "<status>ZERO_RESULTS</status>";
}

// The known city nearest to "latitude,longitude".
std::string WebDocuments::GeocodePosition(const std::string& position)
{
    double latitude = 0;
    double longitude = 0;
    char extra = 0;
    // The trailing %c detects leftover text. "48.2,16.4" converts two values and passes;
    // "48.2,16.4x" converts three and "48.2" only one, so both are refused.
    if (std::sscanf(position.c_str(), "%lf,%lf%c", &latitude, &longitude, &extra) != 2)
        return "<status>INVALID_REQUEST</status>";
    const City* nearest = nullptr;
    double best = 0;
    for (const City& city : world.cities)
    {
        // Straight-line distance in degrees, used just to rank the cities: 3 degrees of latitude
        // and 4 of longitude away counts as 5.
        const double distance = std::hypot(city.latitude - latitude, city.longitude - longitude);
        // The null test accepts the first city whatever its distance, since best starts at 0. The
        // strict comparison keeps the earlier city on a tie.
        if (!nearest || distance < best)
        {
            nearest = &city;
            best = distance;
        }
    }
    return nearest ? Located(*nearest) : "<status>ZERO_RESULTS</status>";
}

// The reported id must belong to an account. Repeated reports are appended again, and the reporter
// is not recorded.
std::string WebDocuments::ReportAbuse(const std::string& data)
{
    long id = 0;
    if (!XmlFields::Number(data, "ui", id) || !world.FindAccount(static_cast<int>(id)))
        return Result("s", false);
    world.abuseReports.push_back(static_cast<int>(id));
    return Result("s", true);
}

// A request without a service text is refused with a notice saying why.
std::string WebDocuments::RequestService(const std::string& data)
{
    const std::string machine = XmlFields::Content(data, "ma");
    // The service text is merely required to be present; the machine text is what gets stored, and
    // it is the key that CancelServiceRequest removes by.
    if (XmlFields::Content(data, "sv").empty() || machine.empty())
    {
        ServiceNotice notice;
        notice.mainText = "The request names no service.";
        notice.buttons[0].text = "OK";
        return Result("s", false) + XmlFields::Element("msg", WorldXml::NoticeContent(notice));
    }
    world.serviceRequests.insert(machine);
    return Result("s", true);
}

std::string WebDocuments::CancelServiceRequest(const std::string& data)
{
    // The erase count is the verdict, so cancelling the same machine a second time answers 0.
    return Result("s", world.serviceRequests.erase(XmlFields::Content(data, "ma")) != 0);
}

std::string WebDocuments::Subscribe(const std::string& data, Account& account)
{
    long number = 0;
    long state = 0;
    Channel* channel = nullptr;
    // The channel stays null when either number is bad, so malformed fields, an unknown channel
    // and a state other than 0 or 1 share one answer below.
    if (XmlFields::Number(data, "ch", number) && XmlFields::Number(data, "st", state))
        channel = world.FindChannel(static_cast<int>(number));
    if (!channel || (state != 0 && state != 1))
        return WorldXml::Text("channelSubscriptionResult", "No such channel.") + Result("s", false);
    // A refusal text blocks subscribing but not ending a subscription, which succeeds even for an
    // account that had none.
    if (state == 1 && !channel->subscriptionRefusal.empty())
        return WorldXml::Text("channelSubscriptionResult", channel->subscriptionRefusal) + Result("s", false);
    if (state == 1)
        channel->subscribers.insert(account.id);
    else
        channel->subscribers.erase(account.id);
    const std::string text = state == 1 ? "Subscribed." : "Subscription ended.";
    return WorldXml::Text("channelSubscriptionResult", text) + Result("s", true);
}
