/*
 * Carries out the script requests: caller values pass through FormSafe into a null-ended list of
 * name and value pairs, Post sends the list to the current server, and a PhpReply over the body
 * fills the caller's records. The server fields are shared between threads, so they are only read
 * and written under fieldsGuard. Login stores the session id that later requests send; the
 * address, port and prefix it receives stay in the caller's record and take effect only through
 * the setters.
 */
#include "PhpRequestes.h"

#include <cstdlib>

#include "People.h"
#include "PhpReply.h"

namespace Vokeri
{

PhpRequestes::PhpRequestes(ResponseMessages* responses) : http(responses)
{
}

// ---- Server fields ----

void PhpRequestes::SetAddressAndPort(Text const& address, int port)
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    // Both change under one lock, so a request's copy never pairs a new address with an old port.
    mAddress = address;
    mPort = port;
}

void PhpRequestes::SetCommandPrefix(Text const& prefix)
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    mCommandPrefix = prefix;
}

void PhpRequestes::SetSessionID(Text const& sessionId)
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    mSessionID = sessionId;
}

Text PhpRequestes::GetSessionID() const
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    return mSessionID;
}

Text PhpRequestes::GetAddress() const
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    return mAddress;
}

int PhpRequestes::GetPort() const
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    return mPort;
}

Text PhpRequestes::GetCommandPrefix() const
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    return mCommandPrefix;
}

// The product of two successive rand() values modulo 2^32, as "%08X". rand() is drawn
// under the guard, so two threads never interleave their pairs.
Text PhpRequestes::GenerateUrlRandomValue()
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    const unsigned first = static_cast<unsigned>(std::rand());
    const unsigned second = static_cast<unsigned>(std::rand());
    // The casts come before the multiplication because an unsigned product wraps, while a signed
    // one could overflow. Draws of 3 and 5 give "0000000F", padded to eight digits.
    mUrlRandomValue.SetStdFormat("%08X", first * second);
    return mUrlRandomValue;
}

Text PhpRequestes::GetUrlRandomValue() const
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    return mUrlRandomValue;
}

PhpRequestes::Server PhpRequestes::CurrentServer() const
{
    std::lock_guard<std::mutex> guard(fieldsGuard);
    Server server;
    server.address = mAddress;
    server.port = mPort;
    server.prefix = mCommandPrefix;
    server.sessionId = mSessionID;
    return server;
}

Text PhpRequestes::SessionField() const
{
    return FormSafe(GetSessionID());
}

// ---- Posting ----

bool PhpRequestes::Post(char const* script, char const* const* fields, Text& reply, std::size_t replyLimit)
{
    // The guard is released once the copy is made, so a slow server never blocks the setters, and
    // a change of server during the post does not reach this request.
    const Server server = CurrentServer();
    return http.PostRequest(server.address, server.port, server.prefix, script, fields, reply, replyLimit);
}

bool PhpRequestes::Post(char const* script, char const* const* fields, Block& reply, std::size_t replyLimit)
{
    const Server server = CurrentServer();
    return http.PostRequest(server.address, server.port, server.prefix, script, fields, reply, replyLimit);
}

bool PhpRequestes::PostForOk(char const* script, char const* const* fields, Text& reply)
{
    // The body is parsed only after a successful post; the temporary view points into `reply`,
    // which the caller keeps.
    return Post(script, fields, reply) && PhpReply(reply).StatusIs("OK");
}

bool PhpRequestes::PostSessionOnlyForOk(char const* script, bool withRandom, Text& reply)
{
    return PostSessionOnly(script, withRandom, reply) && PhpReply(reply).StatusIs("OK");
}

bool PhpRequestes::PostSessionOnly(char const* script, bool withRandom, Text& reply)
{
    const Text session = SessionField();
    const Text random = withRandom ? GenerateUrlRandomValue() : Text();
    // Without the random value the null stands where the next name would be and so ends the list
    // early. The two texts are named locals because the list holds only pointers into them, which
    // must stay valid until the post returns.
    char const* fields[] = {"sessionID", session.c_str(), withRandom ? "ur" : nullptr, random.c_str(), nullptr};
    return Post(script, fields, reply);
}

Text PhpRequestes::FormSafe(Text const& raw)
{
    Text safe;
    for (const char ch : raw)
    {
        // As a signed char, a byte from 0x80 up would be negative and pass the "< 0x20" test; the
        // cast lets such bytes, UTF-8 among them, through unchanged.
        const unsigned char byte = static_cast<unsigned char>(ch);
        const bool special = ch == '%' || ch == '&' || ch == '+' || ch == '=';
        // The '%' must be encoded too, or a literal "%41" in a value would be decoded to "A".
        // Example: "a+b=1%" becomes "a%2Bb%3D1%25".
        if (special || byte < 0x20 || byte == 0x7F)
            safe.AddStdFormat("%%%02X", byte);
        else
            safe.push_back(ch);
    }
    return safe;
}

// ---- Shared readers ----

std::string PhpRequestes::StdFromHtmlSafe(XmlChunk const& chunk)
{
    Text decoded;
    decoded.FromHtmlSafe(chunk.toText());
    return decoded;
}

void PhpRequestes::ReadServiceMessage(XmlChunk const& message, ServiceMessageData& notice)
{
    const PhpReply reply(message);
    notice.mainText = reply.Pure("mainText");
    notice.mainDisconnect = reply.ExactlyOne("mainDisconnect");
    const PhpReply buttons = reply.Child("buttons");
    for (int index = 0; index < ServiceMessageData::kButtons; ++index)
    {
        // A missing button gives an empty view, so its slot is overwritten with empty texts and
        // false flags; a notice used before keeps nothing old.
        const PhpReply button = buttons.Child(std::to_string(index).c_str());
        ServiceMessageData::Button& out = notice.buttons[index];
        out.text = button.Pure("text");
        out.url = button.Pure("url");
        out.urlInBrowser = button.ExactlyOne("urlInBrowser");
        out.reconnect = button.ExactlyOne("reconnect");
        out.quit = button.ExactlyOne("quit");
    }
}

namespace
{
struct UserListItem
{
    int id = 0;
    int stamp = 0;
};

bool IsDecimal(Text const& text, bool signAllowed)
{
    size_t start = signAllowed && !text.empty() && text[0] == '-' ? 1 : 0;
    // Rejects an empty text and a lone "-". Nine digits at most keep the value inside an int:
    // 999999999 fits, while some ten-digit numbers would not.
    if (text.size() == start || text.size() > start + 9)
        return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// "id,stamp"; false for anything else, which is then skipped whole.
bool ReadUserListItem(Text const& item, UserListItem& out)
{
    const size_t comma = item.find(',');
    if (comma == std::string::npos)
        return false;
    const Text id = item.substr(0, comma);
    const Text stamp = item.substr(comma + 1);
    // Only the stamp may be negative: "17,-3" is taken, "-17,3" is not. In "17,0,5" the stamp part
    // is "0,5", whose comma fails the digit test.
    if (!IsDecimal(id, false) || !IsDecimal(stamp, true))
        return false;
    out.id = static_cast<int>(id.ToLong());
    out.stamp = static_cast<int>(stamp.ToLong());
    return true;
}
}

// The user list, "ul": items separated by single blanks, each "id,stamp" in decimal
// ("17,0"). An empty item (two blanks in a row, a blank at either end) is skipped, and
// so is an item of any other form.
void PhpRequestes::ParseUsersChunk(XmlChunk const& reply, PeopleSet& set, People& people)
{
    const Text list = reply.chunkOf("ul").toText();
    std::vector<UserListItem> items;
    size_t start = 0;
    // For "17,0 18,5" (size 9) the items start at 0 and 5, then start becomes 10 and the loop
    // ends. An empty list still makes one pass, whose empty item is rejected.
    while (start <= list.size())
    {
        size_t blank = list.find(' ', start);
        if (blank == std::string::npos)
            blank = list.size();
        UserListItem item;
        if (ReadUserListItem(list.substr(start, blank - start), item))
            items.push_back(item);
        start = blank + 1;
    }
    set.clear();
    // Taken after the parsing, to keep the locked part short, and held until the sort is done, so
    // the other thread never sees the cache half updated. GetOrAdd and Sort may lock again inside
    // because the mutex is recursive.
    auto lock = people.Lock();
    for (const UserListItem& item : items)
    {
        people.GetOrAdd(item.id, item.stamp);
        // The set keeps the reply's order and any repeated id, while the cache holds one entry per
        // id.
        set.push_back(item.id);
    }
    people.Sort();
}

// ---- Session scripts ----

int PhpRequestes::Login(PhpLoginData& data)
{
    // A guest log-in replaces the user name only; the password field is sent as the record holds
    // it.
    const Text user = FormSafe(data.mAnonymous ? Text("anonymous") : data.mUsername);
    const Text password = FormSafe(data.mPassword);
    const Text device = FormSafe(data.mDeviceID);
    const Text platform = FormSafe(data.mPlatform);
    const Text application = FormSafe(data.mApplication);
    const Text random = GenerateUrlRandomValue();
    const Text language = FormSafe(data.mLanguage);
    const Text apn = FormSafe(data.mApnToken);
    char const* fields[] = {"us",  user.c_str(),        "pw",   password.c_str(), "an", data.mAnonymous ? "1" : "0",
                            "mi",  device.c_str(),      "ms",   platform.c_str(), "mc", "-",
                            "ai",  application.c_str(), "ur",   random.c_str(),   "ln", language.c_str(),
                            "apn", apn.c_str(),         nullptr};
    Text body;
    if (!Post("5/login.php", fields, body))
        return kFailed;
    Text sessionId;
    const int result = ReadLoginReply(body, data, sessionId);
    // A refused or failed log-in leaves the earlier session id in place.
    if (result == kOk)
        SetSessionID(sessionId);
    return result;
}

int PhpRequestes::ReadLoginReply(Text const& body, PhpLoginData& data, Text& sessionId)
{
    const PhpReply reply(body);
    if (reply.StatusIs("FAIL"))
        return kRefused;
    // Nothing is written before this point, so the record and `sessionId` stay untouched unless
    // the status is "OK". After it every received field is overwritten, a missing one with 0 or an
    // empty text.
    if (!reply.StatusIs("OK"))
        return kFailed;
    sessionId = reply.Pure("sessionID");
    data.mAddress = reply.Pure("ip");
    data.mPort = static_cast<int>(reply.Number("port"));
    data.mCommandPrefix = reply.Pure("pfx");
    data.mChannel = static_cast<int>(reply.Number("ch"));
    data.mUserID = static_cast<int>(reply.Number("uid"));
    data.mChannelLow = static_cast<int>(reply.Number("rl"));
    data.mChannelHigh = static_cast<int>(reply.Number("rh"));
    data.mMessagesWaiting = reply.NonZero("msg");
    data.mGroupsSignature = static_cast<int>(reply.Number("ugs"));
    data.mServerTime = static_cast<int>(reply.Number("st"));
    data.mServicesMask = reply.Pure("smk");
    data.mLocalizationStamp = reply.Pure("lot");
    data.mSocketOptions = static_cast<int>(reply.Number("sop"));
    // Raw rather than Pure, because the details are markup that is parsed later.
    data.mUserDetails = reply.Raw("sud");
    return kOk;
}

int PhpRequestes::RegisterUser(PhpLoginData& data, std::string& error)
{
    const Text user = FormSafe(data.mUsername);
    const Text password = FormSafe(data.mPassword);
    const Text mail = FormSafe(data.mMail);
    const Text language = FormSafe(data.mLanguage);
    const Text device = FormSafe(data.mDeviceID);
    const Text platform = FormSafe(data.mPlatform);
    const Text application = FormSafe(data.mApplication);
    const Text random = GenerateUrlRandomValue();
    char const* fields[] = {"user", user.c_str(),        "password", password.c_str(), "mail", mail.c_str(),
                            "lang", language.c_str(),    "mi",       device.c_str(),   "ms",   platform.c_str(),
                            "ai",   application.c_str(), "ur",       random.c_str(),   nullptr};
    Text body;
    if (!Post("5/Register/Register.php", fields, body))
        return kFailed;
    const PhpReply reply(body);
    // Read before the status is judged, so a refusal also delivers its text; a reply without the
    // element empties `error`, and no reply leaves it alone.
    error = reply.Pure("errorString");
    if (reply.StatusIs("OK"))
        return kOk;
    return reply.StatusIs("FAIL") ? kRefused : kFailed;
}

bool PhpRequestes::ChangePassword(Text const& newPasswordText)
{
    const Text session = SessionField();
    const Text password = FormSafe(newPasswordText);
    char const* fields[] = {"sessionID", session.c_str(), "newPassword", password.c_str(), nullptr};
    Text body;
    // Negated because this operation returns an error flag: an "OK" reply gives false.
    return !PostForOk("5/ChangePassword.php", fields, body);
}

bool PhpRequestes::KeepAlive()
{
    Text body;
    return PostSessionOnlyForOk("5/KeepAlive.php", true, body);
}

void PhpRequestes::Logout()
{
    Text body;
    // The result is dropped, and the stored session id is not cleared here.
    PostSessionOnly("5/Logout.php", false, body);
}

bool PhpRequestes::ReadUserInfo(UserInfo& info)
{
    Text body;
    if (!PostSessionOnlyForOk("5/GetUserInfo.php", false, body))
        return false;
    const PhpReply reply(body);
    // Only the value 1 counts as authorized, whereas any non-zero number switches apnmode on.
    info.authorized = reply.Short("authorized") == 1;
    info.credit = reply.Short("credit");
    info.mail = reply.Pure("mail");
    info.zmsmode = reply.Short("zmsmode");
    info.gpsmode = reply.Short("gpsmode");
    info.imgmode = reply.Short("imgmode");
    info.apnmode = reply.NonZero("apnmode");
    return true;
}

bool PhpRequestes::GetServiceMessage(ServiceMessageData& notice)
{
    Text body;
    if (!PostSessionOnlyForOk("5/GetMessage.php", false, body))
        return false;
    // The view returned by View() belongs to a temporary that lives until this call ends, so it
    // must be used within the statement; the text behind it is `body`.
    ReadServiceMessage(PhpReply(body).Child("message").View(), notice);
    return true;
}

bool PhpRequestes::PerformUrl(Text)
{
    return false;
}

}
