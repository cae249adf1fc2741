/*
 * Implements the server scripts: a table maps each script path to a method, and Handle runs that
 * method with the world's mutex held. Methods therefore run one at a time and can use pointers
 * into the world until they return. The usual path is to find the session from a form field, then
 * its account or channel, check the input, and change the world last. Replies are XML text that
 * mostly starts with a status element; login opens the session that most other scripts ask for.
 */
#include "WebScripts.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "WebDocuments.h"
#include "WorldXml.h"
#include "XmlFields.h"

namespace
{

const std::string kOk = "<status>OK</status>";
const std::string kFail = "<status>FAIL</status>";
const std::string kInvalidSession = kFail + "<errorString>INVALID SESSION</errorString>";

std::string FailWith(const std::string& reason)
{
    return kFail + WorldXml::Text("errorString", reason);
}

// A decimal field; false when it is missing or not wholly a number.
bool NumberField(const FormFields& fields, const std::string& name, long& value)
{
    return XmlFields::ParseNumber(fields.Get(name), value);
}

// Takes the records addressed to the user out of `waiting`, formatted one after another.
template <typename Record, typename Format>
std::string TakeFor(std::vector<Record>& waiting, int userId, Format format)
{
    // One pass splits the records and keeps the order on both sides. With recipients 5, 7, 5 and
    // user 5, the first and third are formatted and the one for 7 stays waiting.
    std::string taken;
    std::vector<Record> kept;
    for (const Record& record : waiting)
    {
        if (record.recipient == userId)
            taken += format(record);
        else
            kept.push_back(record);
    }
    waiting.swap(kept);
    return taken;
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

WebScripts::WebScripts(World& world) : world(world)
{
}

// Built on the first call, which the language makes safe between threads, and constant afterwards,
// so Exists needs no lock. Exists and Handle share the table, so a script exists exactly when it
// has a handler. Keys are matched with case: "5/joinChannel.php" starts its name with a small j.
const std::map<std::string, WebScripts::Handler>& WebScripts::Handlers()
{
    static const std::map<std::string, Handler> handlers = {
        {"5/login.php", &WebScripts::Login},
        {"5/Register/Register.php", &WebScripts::Register},
        {"5/ChangePassword.php", &WebScripts::ChangePassword},
        {"5/KeepAlive.php", &WebScripts::KeepAlive},
        {"5/Logout.php", &WebScripts::Logout},
        {"5/SearchChannel.php", &WebScripts::SearchChannel},
        {"5/joinChannel.php", &WebScripts::JoinChannel},
        {"5/GetUserChannelStatus.php", &WebScripts::GetUserChannelStatus},
        {"5/AdminChannel.php", &WebScripts::AdminChannel},
        {"5/GetAdmin.php", &WebScripts::GetAdmin},
        {"5/SaveAdmin.php", &WebScripts::SaveAdmin},
        {"5/getUsersList.php", &WebScripts::GetUsersList},
        {"5/LoadUsersDetails.php", &WebScripts::LoadUsersDetails},
        {"5/SaveUserDetails.php", &WebScripts::SaveUserDetails},
        {"5/ZMS_Get.php", &WebScripts::GetMessages},
        {"5/ZMS_Send.php", &WebScripts::SendMessage},
        {"5/SaveImage.php", &WebScripts::SaveImage},
        {"5/LoadImage.php", &WebScripts::LoadImage},
        {"5/XML_Send.php", &WebScripts::SendDocument},
        {"5/XML_Get.php", &WebScripts::GetDocument},
        {"5/GetUserInfo.php", &WebScripts::GetUserInfo},
        {"5/GetMessage.php", &WebScripts::GetNotice},
    };
    return handlers;
}

bool WebScripts::Exists(const std::string& script)
{
    return Handlers().count(script) != 0;
}

bool WebScripts::Handle(const std::string& script, const FormFields& fields, Reply& reply)
{
    // An unknown script returns false before the lock is taken and leaves the reply untouched.
    auto found = Handlers().find(script);
    if (found == Handlers().end())
        return false;
    // Held until the method has returned. No method, nor WebDocuments behind it, may lock this
    // mutex again, because that would block the thread on itself.
    std::lock_guard<std::mutex> lock(world.mutex);
    reply.body = (this->*found->second)(fields, reply);
    return true;
}

// Accepts exactly eight digits or capital letters A to F: "0A1B2C3D" passes, "0a1b2c3d" does not.
// The cast is needed because isdigit is undefined for negative char values.
bool WebScripts::IsPasswordText(const std::string& text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
           });
}

// May return null, so callers test the result before using it.
Account* WebScripts::AccountOf(const Session& session)
{
    return world.FindAccount(session.userId);
}

// ---- Session scripts --------------------------------------------------------------

std::string WebScripts::Login(const FormFields& fields, Reply&)
{
    const std::string passwordText = fields.Get("pw");
    if (!IsPasswordText(passwordText))
        return kFail;
    Account* account = nullptr;
    if (fields.Get("an") == "1")
    {
        // An empty guest password in the world lets a guest in with any well-formed password text.
        if (!world.guestPasswordText.empty() && passwordText != world.guestPasswordText)
            return kFail;
        // Each anonymous login makes a new account, so guests share the name GUEST but not an id.
        const int id = world.NextAccountId();
        account = &world.accounts[id];
        account->id = id;
        account->guest = true;
        account->name = "GUEST";
        account->passwordText = passwordText;
    }
    else
    {
        account = world.FindAccountByName(fields.Get("us"));
        // An unknown name and a wrong password get the same bare FAIL, with no reason given.
        if (!account || account->passwordText != passwordText)
            return kFail;
    }
    return LoginReply(*account, world.OpenSession(account->id));
}

// Gathers what a client needs after login. "ugs" is the signature stored by
// WebDocuments::SaveGroups, "smk" the mask that EnableService sets, and "msg" is 1 when a user
// message waits. Waiting service notices do not count towards "msg", although GetMessages delivers
// both kinds.
std::string WebScripts::LoginReply(const Account& account, const Session& session)
{
    const auto [low, high] = world.ChannelRange();
    const bool messagesWait = std::any_of(world.messages.begin(), world.messages.end(),
                                          [&](const UserMessage& m) { return m.recipient == account.id; });
    return kOk + WorldXml::Text("sessionID", session.id) + WorldXml::Text("ip", world.webHost) +
           WorldXml::Number("port", world.webPort) + WorldXml::Text("pfx", "") +
           WorldXml::Number("ch", account.lastChannel) + WorldXml::Number("uid", account.id) +
           WorldXml::Number("rl", low) + WorldXml::Number("rh", high) + WorldXml::Number("msg", messagesWait) +
           WorldXml::Number("ugs", account.groupsSignature) +
           WorldXml::Number("st", static_cast<long>(std::time(nullptr))) + WorldXml::Text("smk", account.servicesMask) +
           WorldXml::Text("lot", world.textDatabaseStamp) + WorldXml::Number("sop", world.socketOptions) +
           XmlFields::Element("sud", WorldXml::OwnDetails(account));
}

// The order of the checks decides which reason is reported when several apply. They come before an
// id is drawn, so a refused registration creates nothing. Success opens no session; the user still
// has to log in.
std::string WebScripts::Register(const FormFields& fields, Reply&)
{
    const std::string name = fields.Get("user");
    if (name.empty() || name == "anonymous")
        return FailWith("invalid user name");
    if (world.FindAccountByName(name))
        return FailWith("user name already taken");
    if (!IsPasswordText(fields.Get("password")))
        return FailWith("invalid password");
    if (fields.Get("mail").find('@') == std::string::npos)
        return FailWith("invalid e-mail address");
    const int id = world.NextAccountId();
    Account& account = world.accounts[id];
    account.id = id;
    account.name = name;
    account.passwordText = fields.Get("password");
    account.mail = fields.Get("mail");
    return kOk;
}

std::string WebScripts::ChangePassword(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession;
    Account* account = AccountOf(*session);
    const std::string passwordText = fields.Get("newPassword");
    // Guests cannot change their password. Sessions already open stay open after a change.
    if (!account || account->guest || !IsPasswordText(passwordText))
        return kFail;
    account->passwordText = passwordText;
    return kOk;
}

std::string WebScripts::KeepAlive(const FormFields& fields, Reply&)
{
    return world.FindSession(fields.Get("sessionID")) ? kOk : kInvalidSession;
}

std::string WebScripts::Logout(const FormFields& fields, Reply&)
{
    const std::string id = fields.Get("sessionID");
    // Checked first so that a second logout with the same id answers INVALID SESSION.
    if (!world.FindSession(id))
        return kInvalidSession;
    world.CloseSession(id);
    return kOk;
}

// ---- Channel scripts --------------------------------------------------------------

std::string WebScripts::SearchChannel(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession;
    // Must come before the search, which reads the first or last channel when it wraps around.
    if (world.channels.empty())
        return kFail;
    // Any other value, or none, searches backwards. The search reports a number and does not move
    // the session; that takes a JoinChannel call.
    const bool forward = fields.Get("direction") == "1";
    int found = 0;
    if (forward)
    {
        // The first channel above the current one, or the lowest when there is none. With channels
        // 3, 8 and 20, a session on 8 finds 20 and one on 20 finds 3.
        auto next = world.channels.upper_bound(session->channel);
        found = next == world.channels.end() ? world.channels.begin()->first : next->first;
    }
    else
    {
        // The entry before the first one not below the current channel is the next lower; at the
        // beginning it wraps to the highest. With channels 3, 8 and 20, a session on 8 finds 3 and
        // one on 3 finds 20. The current channel need not exist for this to work.
        auto next = world.channels.lower_bound(session->channel);
        found = next == world.channels.begin() ? world.channels.rbegin()->first : std::prev(next)->first;
    }
    // Happens when the session's channel is the only one there is.
    if (found == session->channel)
        return kFail;
    return kOk + WorldXml::Number("channel", found);
}

// The first matching rule wins, so the order matters: administrators and coadministrators get 0
// even when they are on the listen-only list. A restricted list that is not empty names those who
// are not limited. With restricted {5, 9}, user 7 gets 1 and user 5 gets 0, unless 5 is also
// listed as listen-only.
int WebScripts::Permissions(const Channel& channel, int userId) const
{
    const Administration& admin = channel.admin;
    if (channel.adminId == userId || Contains(admin.coadmins, userId))
        return 0;
    if (Contains(admin.listenOnly, userId))
        return 1;
    if (!admin.restricted.empty() && !Contains(admin.restricted, userId))
        return 1;
    return 0;
}

std::string WebScripts::JoinChannel(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sid"));
    if (!session)
        return kInvalidSession;
    Account* account = AccountOf(*session);
    long number = 0;
    long stamp = 0;
    // The stamp is required too; a join without a numeric "ts" is a bad request.
    if (!account || !NumberField(fields, "ch", number) || !NumberField(fields, "ts", stamp))
        return FailWith("bad request");
    Channel* channel = world.ChannelForJoin(static_cast<int>(number));
    if (!channel)
        return FailWith("no such channel");
    // Tested before the limit, so an excluded user is told EXCLUDED even when the channel is full.
    if (Contains(channel->admin.excluded, account->id))
        return FailWith("EXCLUDED");
    const long limit = World::AdminNumber(*channel, "limit");
    const bool there = Contains(channel->present, account->id);
    // A limit of 0 or less means no limit, and a user already present may join again. With limit 2
    // and users 4 and 6 present, 4 gets in and 9 is told FULL.
    if (limit > 0 && !there && static_cast<long>(channel->present.size()) >= limit)
        return FailWith("FULL") + WorldXml::Number("pe", Permissions(*channel, account->id));
    // The move comes before the reply, because JoinReply lists the users present at that moment.
    world.MoveTo(*session, *channel);
    return JoinReply(*channel, *account, stamp);
}

// Sends the channel record only when the client's copy differs, while the permissions, user list
// and flags go out either way. The record is built in both cases because its stamp is computed
// from it. If the stamp is 42, a client sending 41 gets UP, the record and 42; on its next join
// with 42 it gets a plain OK, as long as the record has not changed.
std::string WebScripts::JoinReply(const Channel& channel, const Account& account, long clientStamp)
{
    const std::string common = WorldXml::Number("pe", Permissions(channel, account.id)) +
                               XmlFields::Element("ul", WorldXml::UserList(world, channel.present)) +
                               WorldXml::Number("ad", channel.adminId == account.id) +
                               WorldXml::Number("sub", channel.subscribers.count(account.id) != 0);
    const std::string record = WorldXml::ChannelRecord(world, channel);
    const long stamp = WorldXml::RecordStamp(channel, record);
    // Tests for equality, not age: a client stamp that is higher than the record's also brings the
    // full record.
    if (clientStamp == stamp)
        return kOk + common;
    return "<status>UP</status>" + record + WorldXml::Number("ts", stamp) + common;
}

std::string WebScripts::GetUserChannelStatus(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession;
    // The channel is the one the session is on, not one named in the request.
    Channel* channel = world.FindChannel(session->channel);
    if (!channel)
        return FailWith("on no channel");
    return kOk + WorldXml::Number("isAdmin", channel->adminId == session->userId) +
           WorldXml::Number("isCoadmin", Contains(channel->admin.coadmins, session->userId)) +
           WorldXml::Number("channelAdministrated", channel->adminId != 0) +
           WorldXml::Number("type", World::AdminNumber(*channel, "type"));
}

std::string WebScripts::AdminChannel(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession;
    Channel* channel = world.FindChannel(session->channel);
    Account* account = AccountOf(*session);
    if (!channel || !account || account->guest)
        return kFail;
    const bool release = fields.Get("release") == "1";
    // One test serves claiming and releasing by swapping the two values. To claim, the channel
    // must have no administrator or already be the user's; to release, it must be the user's or
    // already have none. Repeating either succeeds. If user 3 administers the channel, user 7
    // fails both ways.
    const int wanted = release ? 0 : session->userId;
    const int allowedNow = release ? session->userId : 0;
    if (channel->adminId != allowedNow && channel->adminId != wanted)
        return kFail;
    channel->adminId = wanted;
    // Follows adminId, so the flag in the channel's administration agrees with who holds it.
    channel->admin.numbers["Administrated"] = wanted != 0;
    return kOk;
}

// Gives the session's current channel if the user is its administrator or a coadministrator. Null
// covers both no channel and no rights, so GetAdmin and SaveAdmin cannot tell the two apart in
// their replies.
Channel* WebScripts::AdministeredChannel(const Session& session)
{
    Channel* channel = world.FindChannel(session.channel);
    if (!channel)
        return nullptr;
    if (channel->adminId != session.userId && !Contains(channel->admin.coadmins, session.userId))
        return nullptr;
    return channel;
}

// The administration reply has no status element: the word FAIL, or the document.
std::string WebScripts::GetAdmin(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    Channel* channel = session ? AdministeredChannel(*session) : nullptr;
    return channel ? WorldXml::AdministrationDocument(*channel) : "FAIL";
}

std::string WebScripts::SaveAdmin(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession;
    Channel* channel = AdministeredChannel(*session);
    if (!channel)
        return FailWith("not an administrator");
    if (!ApplyAdministration(fields.Get("data"), *channel))
        return FailWith("bad administration document");
    return kOk;
}

// Reads the whole record first and applies it only when every part of it is sound.
bool WebScripts::ApplyAdministration(const std::string& document, Channel& channel)
{
    std::string body;
    if (!XmlFields::Find(document, "administration", body))
        return false;
    // Works on a copy, so returning false halfway leaves the channel as it was. Texts and lists
    // are overwritten from the document in every case, while numbers absent from it keep their
    // present value.
    Administration next = channel.admin;
    next.title = XmlFields::Unescape(XmlFields::Content(body, "ChannelTitle"));
    next.descriptionDesktop = XmlFields::Unescape(XmlFields::Content(body, "DescriptionDesktop"));
    next.description = XmlFields::Unescape(XmlFields::Content(body, "Description"));
    next.web = XmlFields::Unescape(XmlFields::Content(body, "Web"));
    next.details = XmlFields::Unescape(XmlFields::Content(body, "details"));
    for (const char* name : WorldXml::kAdminNumbers)
    {
        long value = 0;
        std::string content;
        // Find separates a number that is absent, which is skipped, from one that is present but
        // unreadable, which refuses the whole document.
        if (!XmlFields::Find(body, name, content))
            continue;
        if (!XmlFields::Number(body, name, value))
            return false;
        next.numbers[name] = value;
    }
    // The index pairs the element name in kAdminLists with the list that AdminList returns, so the
    // two must keep the same order and cover these four.
    for (int list = 0; list < 4; ++list)
    {
        std::vector<int>& ids = WorldXml::AdminList(next, list);
        // The reference points into the copy, so clearing it does not touch the channel. The
        // document's list replaces the old one and is not merged with it.
        ids.clear();
        const std::string items = XmlFields::Content(body, WorldXml::kAdminLists[list]);
        for (const std::string& id : XmlFields::All(items, "id"))
        {
            long value = 0;
            if (!XmlFields::ParseNumber(id, value))
                return false;
            ids.push_back(static_cast<int>(value));
        }
    }
    // The single point where the channel changes; further checks belong above it.
    channel.admin = next;
    return true;
}

// ---- User scripts -----------------------------------------------------------------

std::string WebScripts::GetUsersList(const FormFields& fields, Reply&)
{
    if (!world.FindSession(fields.Get("sessionID")))
        return kInvalidSession;
    std::vector<int> ids;
    // Covers every account in the world, guests and users without a session included.
    for (const auto& entry : world.accounts)
        ids.push_back(entry.first);
    return kOk + XmlFields::Element("ul", WorldXml::UserList(world, ids));
}

// Sends no session id: details of users are public.
std::string WebScripts::LoadUsersDetails(const FormFields& fields, Reply&)
{
    std::string entries;
    const std::string list = fields.Get("ul");
    size_t start = 0;
    while (start < list.size())
    {
        // Splits the list at commas. Items that are no number or name no account are skipped
        // without an error: "3,x,5" gives the entries of 3 and 5. An id listed twice gives two
        // entries.
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        long id = 0;
        const std::string item = list.substr(start, end - start);
        if (XmlFields::ParseNumber(item, id))
            if (const Account* account = world.FindAccount(static_cast<int>(id)))
                entries += WorldXml::UserEntry(*account);
        // After the last item this lies one past the end of the list, which ends the loop.
        start = end + 1;
    }
    return kOk + XmlFields::Element("ud", entries);
}

std::string WebScripts::SaveUserDetails(const FormFields& fields, Reply&)
{
    const std::string document = fields.Get("data");
    // The session id comes from inside the document here, not from a form field of its own.
    Session* session = world.FindSession(XmlFields::Content(document, "sessionID"));
    if (!session)
        return kInvalidSession;
    Account* account = AccountOf(*session);
    if (!account || !ApplyUserDetails(document, *account))
        return FailWith("bad user details");
    // Built after the change, so the client gets back the details as they are now stored.
    return kOk + XmlFields::Element("sud", WorldXml::OwnDetails(*account));
}

// Every value present must be sound before any is applied.
bool WebScripts::ApplyUserDetails(const std::string& document, Account& account)
{
    // Pairs an element name with the account member it sets, so that one loop handles the four
    // modes; a new mode needs just another row.
    struct NumberValue
    {
        const char* name;
        int Account::*field;
    };
    static const NumberValue kModes[] = {{"zmsmode", &Account::messagesMode},
                                         {"gpsmode", &Account::gpsMode},
                                         {"imgmode", &Account::imagesMode},
                                         {"apnmode", &Account::pushNotificationsMode}};
    // Changes go to a copy, and the account is assigned once at the end, so a bad value found late
    // leaves it unchanged.
    Account next = account;
    std::string content;
    for (const NumberValue& mode : kModes)
    {
        long value = 0;
        // An absent element keeps the stored mode; one that is present but not a number refuses
        // the document.
        if (!XmlFields::Find(document, mode.name, content))
            continue;
        if (!XmlFields::Number(document, mode.name, value))
            return false;
        next.*mode.field = static_cast<int>(value);
    }
    if (XmlFields::Find(document, "doNotDisturb", content))
    {
        long value = 0;
        if (!XmlFields::Number(document, "doNotDisturb", value))
            return false;
        next.doNotDisturb = value != 0;
    }
    if (XmlFields::Find(document, "mail", content))
        next.mail = XmlFields::Unescape(content);
    // Rises on each accepted document, even when no value in it differs from the stored one.
    ++next.detailsStamp;
    account = next;
    return true;
}

// Hands out the user's waiting messages and notices once.
std::string WebScripts::GetMessages(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession;
    // Both takes remove the records before the reply is sent. When WebFront then truncates that
    // reply, the next fetch does not deliver them again.
    const std::string messages = TakeFor(world.messages, session->userId, WorldXml::Message);
    const std::string notices = TakeFor(world.notices, session->userId, WorldXml::Notice);
    return kOk + XmlFields::Element("usermessages", messages) + XmlFields::Element("servicemessages", notices);
}

std::string WebScripts::SendMessage(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession;
    std::string message;
    long kind = 0;
    if (!XmlFields::Find(fields.Get("data"), "message", message) || !XmlFields::Number(message, "type", kind))
        return FailWith("bad message");
    // Messages are collected first and added to the world together. If the recipients are 5 and an
    // unknown 999, the request fails and 5 receives nothing either.
    std::vector<UserMessage> outgoing;
    for (const std::string& id : XmlFields::All(XmlFields::Content(message, "recipient"), "id"))
    {
        long recipient = 0;
        if (!XmlFields::ParseNumber(id, recipient) || !world.FindAccount(static_cast<int>(recipient)))
            return FailWith("unknown recipient");
        UserMessage entry;
        // The sender comes from the session, whatever the document may say.
        entry.sender = session->userId;
        entry.recipient = static_cast<int>(recipient);
        entry.dateTime = static_cast<long>(std::time(nullptr));
        entry.kind = static_cast<int>(kind);
        entry.text = XmlFields::Unescape(XmlFields::Content(message, "text"));
        outgoing.push_back(entry);
    }
    // A document without recipient ids gets this far with nothing collected and is refused.
    if (outgoing.empty())
        return FailWith("no recipient");
    world.messages.insert(world.messages.end(), outgoing.begin(), outgoing.end());
    return kOk;
}

std::string WebScripts::SaveImage(const FormFields& fields, Reply&)
{
    // Put after the status in every refusal, so the client finds a postimageresult element in
    // failures as well as in success.
    const std::string refused = WorldXml::Number("postimageresult", 0);
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession + refused;
    long kind = 0;
    long id = 0;
    std::string bytes;
    // Kinds run from 0 to 4, and the data must be valid hex that decodes to at least one byte.
    if (!NumberField(fields, "imagetype", kind) || !NumberField(fields, "paramid", id) || kind < 0 || kind > 4 ||
        !FormFields::BytesOfHex(fields.Get("data"), bytes) || bytes.empty())
        return kFail + refused;
    // For kind 2 the id is a user's, and a user may store such a picture only under their own id.
    if (kind == 2 && id != session->userId)
        return kFail + refused;
    if (!world.StorePicture(static_cast<int>(kind), static_cast<int>(id), bytes))
        return kFail + refused;
    return kOk + WorldXml::Number("postimageresult", 1);
}

// The picture's bytes; an empty reply when there is none; the "loadimage" error element
// on a bad request.
std::string WebScripts::LoadImage(const FormFields& fields, Reply& reply)
{
    long kind = 0;
    long id = 0;
    if (!world.FindSession(fields.Get("sessionID")))
        return XmlFields::Element("loadimage", "INVALID SESSION");
    if (!NumberField(fields, "imagetype", kind) || !NumberField(fields, "paramid", id))
        return XmlFields::Element("loadimage", "bad request");
    auto found = world.pictures.find({static_cast<int>(kind), static_cast<int>(id)});
    // Set after the checks, so the error elements above keep the reply's default content type. A
    // missing picture is sent with this type too, as an empty body.
    reply.contentType = "application/octet-stream";
    return found == world.pictures.end() ? std::string() : found->second;
}

std::string WebScripts::SendDocument(const FormFields& fields, Reply&)
{
    // The session may be null here; WebDocuments decides which kinds it answers without one. The
    // object holds just a reference to the world, so making a new one per request loses no state.
    return WebDocuments(world).Send(fields.Get("kind"), fields.Get("data"), world.FindSession(fields.Get("sessionID")));
}

std::string WebScripts::GetDocument(const FormFields& fields, Reply&)
{
    return WebDocuments(world).Get(fields.Get("kind"), world.FindSession(fields.Get("sessionID")));
}

std::string WebScripts::GetUserInfo(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    Account* account = session ? AccountOf(*session) : nullptr;
    if (!account)
        return kInvalidSession;
    // The mail and the four modes are the values that ApplyUserDetails stores. The credit is a
    // fixed 0.
    return kOk + WorldXml::Number("authorized", account->authorized) + WorldXml::Number("credit", 0) +
           WorldXml::Text("mail", account->mail) + WorldXml::Number("zmsmode", account->messagesMode) +
           WorldXml::Number("gpsmode", account->gpsMode) + WorldXml::Number("imgmode", account->imagesMode) +
           WorldXml::Number("apnmode", account->pushNotificationsMode);
}

// The first waiting notice, left waiting (the messages fetch hands it out for good).
std::string WebScripts::GetNotice(const FormFields& fields, Reply&)
{
    Session* session = world.FindSession(fields.Get("sessionID"));
    if (!session)
        return kInvalidSession;
    // Returns the earliest notice in the queue for this user. Repeated calls give the same one
    // until GetMessages has taken it, after which the answer is a failure unless another waits.
    for (const ServiceNotice& notice : world.notices)
        if (notice.recipient == session->userId)
            return kOk + WorldXml::Notice(notice);
    return FailWith("no notice");
}
