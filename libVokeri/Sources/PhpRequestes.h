#pragma once
#include <mutex>
#include <string>

#include "AdministrationSettings.h"
#include "ChannelAdminPermission.h"
#include "ChannelInfo.h"
#include "HttpPost.h"
#include "PeopleSet.h"
#include "PhpLoginData.h"
#include "PhpSaveUserDetails.h"
#include "ServiceMessageData.h"
#include "Text.h"
#include "UserInfo.h"
#include "Xml.h"

namespace Vokeri
{

class People;
struct PeopleEntry;
class ServiceMessagesList;
struct UserMessageData;
class UserMessagesList;

// The engine's client of the service's web scripts: one operation per script, each of
// which fills a field list, posts it (HttpPost), reads the reply (PhpReply) and stores
// what it found into the caller's records. All script paths begin with "5/".
//
// Result conventions, fixed per script: result codes (kOk, kRefused, kFailed; joining
// adds kInvalidSession and kFull), success flags (true = ok) or error flags
// (true = the request failed), as each operation says.
//
// Threads: the engine thread and the UI thread use one object at once. The server
// fields below are guarded by `fieldsGuard`; a request takes a copy of them when it
// starts and draws its "ur" value into its own field list, so two requests on two
// threads are independent apart from the response queue.
class PhpRequestes
{
public:
    enum Result : int
    {
        kOk = 0,
        kRefused = 1,        // the server answered "FAIL"
        kFailed = 2,         // no reply, or another status
        kInvalidSession = 3, // joining: "FAIL" with "INVALID SESSION"
        kFull = 4,           // joining: "FAIL" with "FULL"
    };

    // `responses` receives the busy notices of every post; null posts without them.
    explicit PhpRequestes(ResponseMessages* responses = nullptr);
    PhpRequestes(PhpRequestes const&) = delete;
    PhpRequestes& operator=(PhpRequestes const&) = delete;

    // Set by the owner before the first request.
    void SetResponseQueue(ResponseMessages* responses) { http.SetResponseQueue(responses); }
    void SetTimeout(double seconds) { http.SetTimeout(seconds); }
    void SetAddressAndPort(Text const& address, int port);
    void SetCommandPrefix(Text const& prefix);
    void SetSessionID(Text const& sessionId);
    Text GetSessionID() const;
    Text GetAddress() const;
    int GetPort() const;
    Text GetCommandPrefix() const;
    // Draws a fresh "ur" value (eight upper-case hex digits), keeps it as the last one
    // drawn, and returns it.
    Text GenerateUrlRandomValue();
    Text GetUrlRandomValue() const;

    // ---- Session scripts ----
    // "5/login.php": kOk (the record and the session id filled), kRefused, kFailed.
    int Login(PhpLoginData& data);
    // "5/Register/Register.php": kOk, kRefused, kFailed; `error` gets the reply's
    // "errorString" whenever a reply came.
    int RegisterUser(PhpLoginData& data, std::string& error);
    // "5/ChangePassword.php" with the CRC text of the new password; true = failed.
    bool ChangePassword(Text const& newPasswordText);
    // "5/KeepAlive.php"; true = the session is alive.
    bool KeepAlive();
    // "5/Logout.php"; the reply is not read.
    void Logout();
    // "5/GetUserInfo.php"; true on "OK", the record then filled.
    bool ReadUserInfo(UserInfo& info);
    // "5/GetMessage.php"; true on "OK", the notice then filled.
    bool GetServiceMessage(ServiceMessageData& notice);

    // ---- Channel scripts ----
    // "5/SearchChannel.php"; true = failed, else `channel` holds the channel found.
    bool SearchChannel(bool forward, int& channel);
    // "5/joinChannel.php": kOk (record and people cache updated), kRefused, kFailed,
    // kInvalidSession, kFull (only the permissions updated).
    int JoinChannel(int channel, ChannelInfo& info, People& people);
    // "5/GetUserChannelStatus.php"; true = failed, else the record filled.
    bool GetUserChannelStatus(ChannelAdminPermission& permission);
    // "5/AdminChannel.php": takes the administration, or gives it back; true = failed.
    bool AdminChannel(bool release);
    // "5/GetAdmin.php": kOk only when the reply holds the administration record, which
    // then replaces `settings`; kRefused for "FAIL"; kFailed otherwise (record untouched).
    int GetAdminSettings(AdministrationSettings& settings);
    // "5/SaveAdmin.php": kOk when the server answered "OK", kRefused for "FAIL",
    // kFailed for no reply or another answer.
    int SaveAdminSettings(AdministrationSettings& settings);
    // The channel's header picture is not served by any script: does nothing, returns 1.
    int RetrieveChannelImage(int channel, Text& path);
    // Does nothing; false.
    bool PerformUrl(Text url);

    // ---- Users, messages and pictures ----
    // What LoadPeopleInfo and SaveUserDetails return when they did not succeed.
    static constexpr int kNotDone = 1;
    // The largest document taken from "5/XML_Get.php" (the text database is the big one).
    static constexpr std::size_t kDocumentReplyLimit = 8 * 1024 * 1024;

    // "5/getUsersList.php": kOk when the reply holds a user list, which replaces `set`
    // and updates the people cache; kFailed otherwise, `set` untouched.
    int LoadUsers(PeopleSet& set, People& people);
    // "5/LoadUsersDetails.php" for the ids of `set`: kOk when the reply holds the
    // details element, whose entries are filled in and marked loaded, the cache sorted;
    // kNotDone otherwise, the cache untouched.
    int LoadPeopleInfo(PeopleSet const& set, People& people);
    // "5/SaveUserDetails.php" with the flagged values: kOk on "OK", the reply's own
    // details then in mUserDetails; kNotDone otherwise.
    int SaveUserDetails(PhpSaveUserDetails& details);
    // The own details text ("sud" of the log-in and of a details save) into the own
    // entry and record; an empty text changes nothing. The caller holds the people
    // cache's Lock() for `me`.
    static void ReadUserDetailsFromBlock(Text const& details, PeopleEntry* me, UserInfo* mine);
    // "5/ZMS_Get.php": true when the reply holds either list; its messages and notices
    // are then appended to the two lists in reply order.
    bool RetrieveUserMessages(UserMessagesList& messages, ServiceMessagesList& notices);
    // "5/ZMS_Send.php" to the ids of `recipients`, or to the message's recipient when
    // null; the reply is not read. True when a whole reply came.
    bool SendUserMessage(UserMessageData const& message, PeopleSet const* recipients);
    // "5/SaveImage.php" with the file's bytes as hex; true when the server stored them.
    bool PostImage(int kind, int id, Text const& path);
    // "5/LoadImage.php": stores the picture at `path` (true), removes the file when the
    // server has none (true); false without reply, for an error page or error reply
    // (file untouched), and when the picture cannot be written.
    bool LoadImageToPath(int kind, int id, Text const& path);

    // ---- Typed documents ----
    // "5/XML_Send.php" with the document of that kind; true when a reply came, which is
    // then copied into `reply` when given.
    bool SendXmlData(Text const& data, char const* kind, Text* reply);
    // "5/XML_Get.php": true when a reply came, which then is the whole `document`; else
    // `document` is untouched.
    bool ReceiveXmlData(Text& document, char const* kind);
    // Each true when the server's reply says the kind succeeded (see the source).
    bool EnableService(Text const& document);
    bool BuyChannel(Text const& document);
    bool SendUserGroups(Text const& document);
    bool ReceiveUserGroups(Text& document);
    bool ReceiveLocalizationDatabase(Text& document);
    // A city name (`byCity`) or a position text to both; on "OK" the two out-texts
    // are filled.
    bool GeoCode(Text data, Text& latlng, Text& city, bool byCity);
    bool CheckUserName(std::string const& name);
    bool CheckMail(std::string const& mail);
    bool ReportAbuse(Text const& document);
    // On "s" 0 the notice gets the reply's main text and the texts of buttons 0 and 1.
    bool RegisterForService(Text const& document, ServiceMessageData& notice);
    bool CancelServiceRequestRegistration(Text machine, Text message);
    // `text` gets the reply's "channelSubscriptionResult" whenever a reply came.
    bool SetChannelSubScription(bool subscribe, int channel, std::string& text);

    // The readers of those replies, pure functions of the reply's bytes. A details
    // reply: the result of LoadPeopleInfo; a messages reply: that of RetrieveUserMessages;
    // a service request reply: that of RegisterForService, the notice filled on "s" 0.
    static int ReadPeopleDetailsReply(Text const& body, People& people);
    static bool ReadMessagesReply(Text const& body, UserMessagesList& messages, ServiceMessagesList& notices);
    static bool ReadServiceRequestReply(Text const& body, ServiceMessageData& notice);
    // True for a picture download's reply that is an HTML page or the script's
    // "loadimage" error element, of any length.
    static bool IsPictureErrorReply(Block const& reply);

    // ---- Shared readers ----
    // The log-in reply: on "OK" the record and `sessionId` filled; the log-in's result.
    static int ReadLoginReply(Text const& body, PhpLoginData& data, Text& sessionId);
    // The join reply for the requested channel: the record (and the people cache)
    // updated as its form says; the join's result.
    static int ReadJoinReply(Text const& body, int channel, ChannelInfo& info, People& people);
    // The "ul" element of a reply ("id,stamp id,stamp ...") into `set` (emptied first)
    // and the people cache, which ends sorted by name.
    static void ParseUsersChunk(XmlChunk const& reply, PeopleSet& set, People& people);
    // One server notice from the content of its "message" element: "mainText",
    // "mainDisconnect" and the buttons "0" to "3" inside "buttons"; a missing button is
    // left empty.
    static void ReadServiceMessage(XmlChunk const& message, ServiceMessageData& notice);
    // The chunk's raw text with the entities lt, gt, amp and quot decoded.
    static std::string StdFromHtmlSafe(XmlChunk const& chunk);

    // A raw value from outside (a user name, an address, a bare document) made safe for
    // the form body: '%', '&', '+', '=' and control bytes become %HH, so the server's
    // form decoding gives the value back; a value without them is unchanged. Values
    // made HTML-safe by their producers are already encoded and never pass through here.
    static Text FormSafe(Text const& raw);

private:
    struct Server
    {
        Text address;
        int port = 80;
        Text prefix;
        Text sessionId;
    };

    Server CurrentServer() const;
    // Posts to the script on the current server; false when no whole reply came.
    bool Post(char const* script, char const* const* fields, Text& reply,
              std::size_t replyLimit = HttpPost::kReplyLimit);
    bool Post(char const* script, char const* const* fields, Block& reply, std::size_t replyLimit);
    // The session id ready for a field value.
    Text SessionField() const;
    // True when a reply came and its status is "OK".
    bool PostForOk(char const* script, char const* const* fields, Text& reply);
    // Posts only "sessionID" (and a fresh "ur" when `withRandom`); true when a reply came.
    bool PostSessionOnly(char const* script, bool withRandom, Text& reply);
    // As PostSessionOnly; true only when the reply's status is "OK".
    bool PostSessionOnlyForOk(char const* script, bool withRandom, Text& reply);
    // SendXmlData with a document already made safe for the form body.
    bool PostXmlData(Text const& formSafeData, char const* kind, Text* reply);

    // Guarded by fieldsGuard; written by either thread through the setters and by
    // Login (mSessionID), read by every request.
    Text mAddress;
    int mPort = 80;
    Text mCommandPrefix;
    Text mSessionID;
    Text mUrlRandomValue;
    mutable std::mutex fieldsGuard;

    HttpPost http;
};

}
