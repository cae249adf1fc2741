#pragma once
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The stand-in service's state: everything both halves (the web scripts now, the push
// server later) read and change. Every access holds `mutex`; the web front's worker
// threads and the push server's thread all take it for the whole of one request.
// Texts are kept plain (decoded); the web scripts escape them on the way out.

struct Account
{
    int id = 0;
    std::string name;
    std::string passwordText; // the eight-hex-digit CRC text clients send, never the password
    std::string mail;
    bool guest = false;
    bool staff = false;
    bool doNotDisturb = false;
    bool authorized = true;
    int detailsStamp = 1; // bumped on every change of the details
    int pictureStamp = 0; // bumped on every upload of the user picture
    int messagesMode = 0; // "zmsmode", "gpsmode", "imgmode", "apnmode": stored as sent
    int gpsMode = 0;
    int imagesMode = 0;
    int pushNotificationsMode = 0;
    std::string servicesMask = "000000";
    int lastChannel = 0;        // 0: none yet (log-in then names 0, the client's default)
    std::string groupsDocument; // as the client last sent it; "" when never sent
    int groupsSignature = 0;    // the "signature" of that document
};

struct Session
{
    std::string id;
    int userId = 0;
    int channel = 0; // 0: on no channel yet
};

// The administration record of a channel, as the administration scripts carry it.
struct Administration
{
    std::string title;
    std::string descriptionDesktop;
    std::string description;
    std::string web;
    std::string details;
    std::map<std::string, long> numbers; // "Administrated" ... "limit", by element name
    std::vector<int> listenOnly;
    std::vector<int> coadmins;
    std::vector<int> restricted;
    std::vector<int> excluded;
};

struct Channel
{
    int number = 0;
    int codec = 0;
    int adminId = 0;                    // 0: nobody administrates it
    std::array<int, 5> pictureStamps{}; // by picture kind (0 phone, 1 icon, 3 desktop, 4 photo)
    std::vector<int> present;           // user ids, in order of arrival
    std::set<int> subscribers;
    std::string subscriptionRefusal; // "": subscriptions are taken; else why they are not
    // Name ("ChannelTitle"), descriptions, web address, details, the numbers (country
    // "cy", language "lang", "HideNumberOnPlates", "limit" of people present, 0 = none ...)
    // and the lists: the one source of all of them for joins and administration.
    Administration admin;
};

struct UserMessage
{
    int sender = 0;
    int recipient = 0;
    long dateTime = 0; // seconds since 1970
    int kind = 0;      // 0 message, 1 invitation
    std::string text;
};

struct NoticeButton
{
    std::string text;
    std::string url;
    bool urlInBrowser = false;
    bool reconnect = false;
    bool quit = false;
};

struct ServiceNotice
{
    int recipient = 0;
    std::string mainText;
    bool disconnect = false;
    std::array<NoticeButton, 4> buttons;
};

struct City
{
    std::string name;
    double latitude = 0;
    double longitude = 0;
};

class World
{
public:
    std::mutex mutex;

    std::map<int, Account> accounts;
    std::map<std::string, Session> sessions;
    std::map<int, Channel> channels;
    std::vector<UserMessage> messages;                   // waiting for their recipients
    std::vector<ServiceNotice> notices;                  // waiting for their recipients
    std::map<std::pair<int, int>, std::string> pictures; // (kind, id) -> bytes
    std::vector<City> cities;                            // what geocoding knows
    std::vector<int> abuseReports;                       // reported user ids, in order
    std::set<std::string> serviceRequests;               // installation ids that asked for a service

    std::string textDatabase;      // the database document, without its check
    std::string textDatabaseStamp; // "lot" of the log-in reply
    // The password text a guest log-in must send; "" accepts any well-formed one.
    std::string guestPasswordText;

    std::string webHost = "127.0.0.1";
    int webPort = 0; // set once the web front listens
    std::string pushHost = "127.0.0.1";
    int pushPort = 0;   // the push server's port; 0 until it exists
    int channelLow = 0; // the seed's range; 0: the one of ChannelRange
    int channelHigh = 0;
    int socketOptions = 3; // "sop": keep-alive and no delay

    // Lookups; null when missing. Callers hold `mutex`.
    Account* FindAccount(int id);
    Account* FindAccountByName(const std::string& name);
    Session* FindSession(const std::string& id);
    Channel* FindChannel(int number);

    int NextAccountId() const;
    // A fresh session for the user, with an id no other session has.
    Session& OpenSession(int userId);
    // Ends the session; a guest's account goes with it.
    void CloseSession(const std::string& id);
    // Moves the user from the session's channel to `channel`.
    void MoveTo(Session& session, Channel& channel);
    // The channel's record, created empty when the number is new; null when the number
    // lies outside 1..kHighestChannel.
    Channel* ChannelForJoin(int number);

    // The channels a log-in may tune to ("rl" and "rh" of its reply): the seed's bounds,
    // and where it names none the client's usual 100 to 1999 widened to hold every
    // channel of the world (the built-in 2000 and 4242 too). Callers hold `mutex`.
    std::pair<int, int> ChannelRange() const;

    // Keeps the picture of a kind (0-4, see `pictures`) for a user (kind 2) or a channel
    // and bumps its stamp; false when the kind is unknown or the id names nobody.
    bool StorePicture(int kind, int id, const std::string& bytes);

    // A number of the channel's administration record, 0 when unset.
    static long AdminNumber(const Channel& channel, const std::string& name);

    static constexpr int kHighestChannel = 99999;
    // The range a client keeps when a log-in names none.
    static constexpr int kUsualLowestChannel = 100;
    static constexpr int kUsualHighestChannel = 1999;

private:
    void LeaveChannel(Session& session);

    unsigned sessionCounter = 0;
};
