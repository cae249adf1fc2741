// Seed file of the stand-in's world: one record a line, fields separated by blanks, the
// last field of a line taking the rest of it; empty lines and lines starting with "#"
// are skipped. Numbers are decimal.
//
//   account  <id> <name> <password> [<mail>]   password in plain; kept only as its CRC text
//   staff    <user id>                         marks the account as staff
//   services <user id> <mask>                  the account's six service flags, each 0 or 1
//                                              (flag 1 channel photos, flag 2 positions)
//   channel  <number> <limit> <codec> <title>  limit of people present, 0 = none
//   admin    <channel> <user id>               the channel's administrator
//   closed   <channel> <reason>                the channel refuses subscriptions, saying why
//   picture  <kind> <id> <hex bytes>           a picture of the web API's kind (2: of a
//                                              user, else of a channel), bytes in hex
//   adminfield <channel> <element> <value>     one field of the channel's administration
//                                              record by its element name: a text (the
//                                              rest of the line), a number, or a list of
//                                              user ids separated by blanks
//   present  <channel> <user id>               somebody on the channel (without a session)
//   message  <from id> <to id> <text>          a private message waiting for <to id>
//   notice   <to id> <main text>               a service notice with one "OK" button
//   button   <index> <flags> <url> <text>      button 0-3 of the notice above: flags any of
//                                              b (in browser), r (reconnect), q (quit), d (the
//                                              notice disconnects) or -; url - for none
//   city     <latitude> <longitude> <name>     what geocoding knows
//   database <stamp> <document>                the text database, all on one line
//   guest    <password>                        guests must send its CRC text
//   range    <low> <high>                      channels allowed, 0 = no bound
//   push     <port>                            the push server's port in join replies
//
// Records name only accounts and channels defined on earlier lines.
#include "WorldFile.h"

#include <fstream>
#include <sstream>

#include "CheckText.h"
#include "FormFields.h"
#include "WorldXml.h"

namespace
{

class LineReader
{
public:
    explicit LineReader(const std::string& line) : in(line) {}

    bool Word(std::string& word) { return static_cast<bool>(in >> word); }
    bool Number(long& value)
    {
        std::string word;
        if (!(in >> word))
            return false;
        char* end = nullptr;
        value = std::strtol(word.c_str(), &end, 10);
        return !word.empty() && *end == 0;
    }
    bool Real(double& value)
    {
        std::string word;
        if (!(in >> word))
            return false;
        char* end = nullptr;
        value = std::strtod(word.c_str(), &end);
        return *end == 0;
    }
    // The rest of the line without the blanks before it; false when nothing is left.
    bool Rest(std::string& rest)
    {
        std::getline(in >> std::ws, rest);
        return !rest.empty();
    }
    bool AtEnd()
    {
        std::string extra;
        return !(in >> extra);
    }

private:
    std::istringstream in;
};

bool ParseAccount(LineReader& line, World& world)
{
    long id = 0;
    Account account;
    std::string password;
    if (!line.Number(id) || id <= 0 || world.FindAccount(id) || !line.Word(account.name) || !line.Word(password))
        return false;
    line.Rest(account.mail);
    account.id = static_cast<int>(id);
    account.passwordText = CheckText::Of(password);
    world.accounts[account.id] = account;
    return true;
}

bool ParseChannel(LineReader& line, World& world)
{
    long number = 0;
    long limit = 0;
    long codec = 0;
    std::string title;
    if (!line.Number(number) || !line.Number(limit) || !line.Number(codec) || !line.Rest(title))
        return false;
    if (world.FindChannel(number) || !world.ChannelForJoin(number) || limit < 0)
        return false;
    Channel& channel = *world.FindChannel(number);
    channel.codec = static_cast<int>(codec);
    channel.admin.title = title;
    channel.admin.numbers["limit"] = limit;
    return true;
}

// "admin" and "present": a channel and an account, both already defined.
bool ParseChannelUser(LineReader& line, World& world, bool admin)
{
    long number = 0;
    long id = 0;
    if (!line.Number(number) || !line.Number(id) || !line.AtEnd())
        return false;
    Channel* channel = world.FindChannel(number);
    if (!channel || !world.FindAccount(id))
        return false;
    if (admin)
    {
        channel->adminId = static_cast<int>(id);
        channel->admin.numbers["Administrated"] = 1;
    }
    else
        channel->present.push_back(static_cast<int>(id));
    return true;
}

bool ParseClosedChannel(LineReader& line, World& world)
{
    long number = 0;
    Channel* channel = line.Number(number) ? world.FindChannel(number) : nullptr;
    return channel && line.Rest(channel->subscriptionRefusal);
}

bool ParsePicture(LineReader& line, World& world)
{
    long kind = 0;
    long id = 0;
    std::string hex;
    std::string bytes;
    return line.Number(kind) && line.Number(id) && line.Word(hex) && line.AtEnd() &&
           FormFields::BytesOfHex(hex, bytes) && !bytes.empty() &&
           world.StorePicture(static_cast<int>(kind), static_cast<int>(id), bytes);
}

bool IsAdministrationText(const std::string& element)
{
    for (const char* name : {"ChannelTitle", "DescriptionDesktop", "Description", "Web", "details"})
        if (element == name)
            return true;
    return false;
}

std::string& AdministrationText(Administration& admin, const std::string& element)
{
    if (element == "ChannelTitle")
        return admin.title;
    if (element == "DescriptionDesktop")
        return admin.descriptionDesktop;
    if (element == "Description")
        return admin.description;
    return element == "Web" ? admin.web : admin.details;
}

// The index of the record's list of that element name, -1 for none.
int AdministrationList(const std::string& element)
{
    for (int list = 0; list < 4; ++list)
        if (element == WorldXml::kAdminLists[list])
            return list;
    return -1;
}

bool IsAdministrationNumber(const std::string& element)
{
    for (const char* name : WorldXml::kAdminNumbers)
        if (element == name)
            return true;
    return false;
}

// "adminfield": one field of a defined channel's administration record.
bool ParseAdministrationField(LineReader& line, World& world)
{
    long number = 0;
    std::string element;
    if (!line.Number(number) || !line.Word(element))
        return false;
    Channel* channel = world.FindChannel(number);
    if (!channel)
        return false;
    Administration& admin = channel->admin;
    if (IsAdministrationText(element))
        return line.Rest(AdministrationText(admin, element));
    long value = 0;
    if (IsAdministrationNumber(element))
    {
        if (!line.Number(value) || !line.AtEnd())
            return false;
        admin.numbers[element] = value;
        return true;
    }
    const int list = AdministrationList(element);
    if (list < 0)
        return false;
    std::vector<int> ids;
    for (std::string word; line.Word(word);)
    {
        char* end = nullptr;
        value = std::strtol(word.c_str(), &end, 10);
        if (*end != 0 || value <= 0)
            return false;
        ids.push_back(static_cast<int>(value));
    }
    if (ids.empty())
        return false;
    WorldXml::AdminList(admin, list) = ids;
    return true;
}

bool ParseMessage(LineReader& line, World& world)
{
    long from = 0;
    UserMessage message;
    long to = 0;
    if (!line.Number(from) || !line.Number(to) || !line.Rest(message.text))
        return false;
    if (!world.FindAccount(from) || !world.FindAccount(to))
        return false;
    message.sender = static_cast<int>(from);
    message.recipient = static_cast<int>(to);
    message.dateTime = 1700000000;
    world.messages.push_back(message);
    return true;
}

bool ParseNotice(LineReader& line, World& world)
{
    long to = 0;
    ServiceNotice notice;
    if (!line.Number(to) || !world.FindAccount(to) || !line.Rest(notice.mainText))
        return false;
    notice.recipient = static_cast<int>(to);
    notice.buttons[0].text = "OK";
    world.notices.push_back(notice);
    return true;
}

bool ParseNoticeButton(LineReader& line, World& world)
{
    long index = 0;
    std::string flags;
    std::string url;
    if (world.notices.empty() || !line.Number(index) || index < 0 || index > 3 || !line.Word(flags) ||
        flags.find_first_not_of("brqd-") != std::string::npos || !line.Word(url))
        return false;
    ServiceNotice& notice = world.notices.back();
    NoticeButton& button = notice.buttons[static_cast<size_t>(index)];
    button.url = url == "-" ? "" : url;
    button.urlInBrowser = flags.find('b') != std::string::npos;
    button.reconnect = flags.find('r') != std::string::npos;
    button.quit = flags.find('q') != std::string::npos;
    notice.disconnect = notice.disconnect || flags.find('d') != std::string::npos;
    button.text.clear();
    line.Rest(button.text);
    return true;
}

bool ParseCity(LineReader& line, World& world)
{
    City city;
    if (!line.Real(city.latitude) || !line.Real(city.longitude) || !line.Rest(city.name))
        return false;
    world.cities.push_back(city);
    return true;
}

bool ParseSettings(const std::string& kind, LineReader& line, World& world)
{
    long low = 0;
    long high = 0;
    std::string word;
    if (kind == "database")
        return line.Word(world.textDatabaseStamp) && line.Rest(world.textDatabase);
    if (kind == "guest")
    {
        const bool sound = line.Word(word) && line.AtEnd();
        world.guestPasswordText = CheckText::Of(word);
        return sound;
    }
    if (kind == "range")
    {
        const bool sound = line.Number(low) && line.Number(high) && line.AtEnd();
        world.channelLow = static_cast<int>(low);
        world.channelHigh = static_cast<int>(high);
        return sound;
    }
    if (kind == "push")
    {
        const bool sound = line.Number(low) && low >= 0 && low <= 65535 && line.AtEnd();
        world.pushPort = static_cast<int>(low);
        return sound;
    }
    return false;
}

bool ParseStaff(LineReader& line, World& world)
{
    long id = 0;
    Account* account = line.Number(id) && line.AtEnd() ? world.FindAccount(id) : nullptr;
    if (account)
        account->staff = true;
    return account != nullptr;
}

bool ParseServices(LineReader& line, World& world)
{
    long id = 0;
    std::string mask;
    Account* account = line.Number(id) && line.Word(mask) && line.AtEnd() ? world.FindAccount(id) : nullptr;
    if (!account || mask.size() != account->servicesMask.size() || mask.find_first_not_of("01") != std::string::npos)
        return false;
    account->servicesMask = mask;
    return true;
}

bool ParseLine(const std::string& text, World& world)
{
    LineReader line(text);
    std::string kind;
    line.Word(kind);
    if (kind == "account")
        return ParseAccount(line, world);
    if (kind == "staff")
        return ParseStaff(line, world);
    if (kind == "services")
        return ParseServices(line, world);
    if (kind == "channel")
        return ParseChannel(line, world);
    if (kind == "admin" || kind == "present")
        return ParseChannelUser(line, world, kind == "admin");
    if (kind == "closed")
        return ParseClosedChannel(line, world);
    if (kind == "picture")
        return ParsePicture(line, world);
    if (kind == "adminfield")
        return ParseAdministrationField(line, world);
    if (kind == "message")
        return ParseMessage(line, world);
    if (kind == "notice")
        return ParseNotice(line, world);
    if (kind == "button")
        return ParseNoticeButton(line, world);
    if (kind == "city")
        return ParseCity(line, world);
    return ParseSettings(kind, line, world);
}

// The settings that seeds change, copied so that a failed parse leaves `world` untouched.
void CopySeed(World& from, World& to)
{
    to.accounts = from.accounts;
    to.channels = from.channels;
    to.messages = from.messages;
    to.notices = from.notices;
    to.cities = from.cities;
    to.pictures = from.pictures;
    to.textDatabase = from.textDatabase;
    to.textDatabaseStamp = from.textDatabaseStamp;
    to.guestPasswordText = from.guestPasswordText;
    to.channelLow = from.channelLow;
    to.channelHigh = from.channelHigh;
    to.pushPort = from.pushPort;
}

} // namespace

const char* const WorldFile::kDefaultWorld = R"(# The stand-in's default world.
account 1 alice wonderland alice@example.org
account 2 bob builder bob@example.org
account 3 carol singer carol@example.org
staff 3
channel 1000 0 0 Welcome
channel 1234 0 0 Lobby
channel 2000 2 0 Small room
channel 4242 0 1 Quiet corner
admin 1234 1
present 1000 2
present 2000 2
present 2000 3
message 2 1 Hello Alice, welcome to the stand-in.
notice 1 Welcome to the local stand-in service.
city 41.9028 12.4964 Rome
city 40.7128 -74.0060 New York
database 4711,1 <language><item><lookup_id>*VERSIONTIMESTAMP</lookup_id><en>4711,1</en></item><item><lookup_id>*FRIENDS_31EB</lookup_id><en>Friends</en><it>Amici</it></item></language>
)";

bool WorldFile::Parse(const std::string& text, World& world, std::string& error)
{
    World seeded;
    CopySeed(world, seeded);
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#')
            continue;
        if (!ParseLine(line, seeded))
        {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    CopySeed(seeded, world);
    return true;
}

bool WorldFile::Load(const std::string& path, World& world, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!Parse(text.str(), world, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void WorldFile::LoadDefault(World& world)
{
    std::string error;
    Parse(kDefaultWorld, world, error);
}
