/*
 * Waits for a log-in, then reads operation lines from a file or standard input, calls the client
 * for each and prints the outcome. Step decides when to start, Run feeds the lines, and RunLine
 * takes the first word and looks it up in the table of Operations. The function found there reads
 * its arguments from the same stream, already positioned behind the name. The flag `done` ties the
 * calls together: it is set when there is no script, when the log-in was refused, and just before
 * the script runs, so Step acts at most once and Finish speaks only if none of these happened.
 */
#include "OperationScript.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

using Vokeri::IClient;

namespace
{
// A missing or unreadable number comes back as 0, not as an error, so the operation still runs
// with 0. A word that is no number also leaves the stream failed, and later arguments then read as
// 0 or empty: "SendUserMessage bob hi" sends an empty text to user 0.
int Number(std::istringstream& in)
{
    // The start value counts: when the line is already used up, the extraction stops before it
    // touches the variable.
    int value = 0;
    in >> value;
    return value;
}

// The rest of the line without the blanks before it.
std::string Rest(std::istringstream& in)
{
    // Blanks inside and at the end of the text are kept; only those in front are skipped. With
    // nothing left on the line the result is empty.
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

std::string Word(std::istringstream& in)
{
    // Stays empty when the line has no more words, so callers cannot tell a missing argument from
    // an empty one.
    std::string word;
    in >> word;
    return word;
}

std::string Flag(bool value)
{
    return value ? "true" : "false";
}

std::string Ids(const Vokeri::PeopleSet& set)
{
    // The comma goes in front of an id once some text exists, so the ids 3 and 7 give "[3,7]" and
    // an empty set gives "[]".
    std::string text;
    for (int id : set)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return "[" + text + "]";
}

std::string Person(const Vokeri::UserInfo& info)
{
    return "id " + std::to_string(info.id) + " name '" + info.name + "' code " + info.code + " mail '" + info.mail +
           "' position '" + info.position + "' zmsmode " + std::to_string(info.zmsmode) + " gpsmode " +
           std::to_string(info.gpsmode) + " imgmode " + std::to_string(info.imgmode) + " apnmode " + Flag(info.apnmode);
}

std::string Notice(const Vokeri::ServiceMessageData& notice)
{
    return "'" + notice.mainText + "' buttons '" + notice.buttons[0].text + "' '" + notice.buttons[1].text + "'";
}

std::string Administration(const Vokeri::AdministrationSettings& s)
{
    return "title '" + s.ChannelTitle + "' coadmin " + Ids(s.coadmin) + " restricted " + Ids(s.restricted) +
           " listenOnly " + Ids(s.listenOnly) + " excluded " + Ids(s.excluded);
}

// Each operation reads its arguments from the line and says what came back.
std::string Register(IClient& c, std::istringstream& in)
{
    // The line is "NewUserRegistration NAME PASSWORD MAIL". Each is read as one word, so a blank
    // inside a name would shift the rest: the second half would become the password.
    Vokeri::UserAccountSettings account;
    account.name = Word(in);
    account.password = Word(in);
    account.mail = Word(in);
    std::string error;
    const bool done = c.NewUserRegistration(account, error);
    return Flag(done) + " '" + error + "'";
}

std::string ReadAdministration(IClient& c, std::istringstream&)
{
    Vokeri::AdministrationSettings settings;
    std::string message;
    const bool done = c.ReadAdministration(settings, message);
    // The record is printed even after a failure; it then shows whatever the call left in the
    // fresh settings.
    return Flag(done) + " " + message + " " + Administration(settings);
}

// "WriteAdministration TITLE": reads the record, sets its title, saves it.
std::string WriteAdministration(IClient& c, std::istringstream& in)
{
    Vokeri::AdministrationSettings settings;
    std::string message;
    // Nothing is written unless the read succeeded. Otherwise a fresh record holding little but
    // the title would be saved in place of the lists of people.
    if (!c.ReadAdministration(settings, message))
        return "false (read: " + message + ")";
    // Only the title changes; the other fields go back as they were read. A line without a title
    // saves an empty one.
    settings.ChannelTitle = Rest(in);
    const bool done = c.WriteAdministration(settings, message);
    return Flag(done) + " " + message;
}

std::string History(IClient& c, std::istringstream&)
{
    std::string text = std::to_string(c.UserMessagesListCount()) + " messages, " +
                       std::to_string(c.UserMessagesListUnreadCount()) + " unread";
    // One record is reused for all messages, and the first index that the client refuses ends the
    // loop. The count printed above does not bound it, so the list may differ from that number if
    // the two calls disagree.
    Vokeri::UserMessageData m;
    for (int i = 0; c.UserMessagesListRead(i, m); ++i)
        text += "\n  " + std::to_string(i) + ": from " + std::to_string(m.senderId) + " to " +
                std::to_string(m.userId) + " group " + std::to_string(m.groupId) + (m.read ? " read" : " unread") +
                " '" + m.text + "' " + m.timeText;
    return text;
}

// "Wait SECONDS": keeps pumping updates, so joins and sends queued before it happen.
std::string Wait(IClient& c, std::istringstream& in)
{
    // Fractions are accepted. With zero, a negative number or no number at all the end is not in
    // the future, so the loop makes no update.
    double seconds = 0;
    in >> seconds;
    // The steady clock keeps the length of the wait independent of changes to the system's time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        // The script runs inside a single Step call, so the caller's loop stands still meanwhile.
        // Updating here lets queued work go on between two lines of the script.
        c.Update();
        // The division gives 33333 microseconds, just under 30 updates a second once the time of
        // the update itself is added. "Wait 2" thus makes at most about 60.
        std::this_thread::sleep_for(std::chrono::microseconds(1000000 / 30));
    }
    return "done";
}

std::string Groups(IClient& c, std::istringstream&)
{
    std::string text;
    for (int i = 0; i < c.GroupsGetGroupsCount(); ++i)
    {
        // The outer loop counts positions, while the name and member calls want the group's id, so
        // the position is translated first.
        const int id = c.GroupsGetGroupID(i);
        std::string name;
        c.GroupsGetGroupName(id, name);
        Vokeri::PeopleSet members;
        for (int m = 0; m < c.GroupsGetGroupUsersCount(id); ++m)
            members.push_back(c.GroupsGetGroupUserID(id, m));
        text += "\n  " + std::to_string(id) + " '" + name + "' " + Ids(members);
    }
    return text;
}
}

OperationScript::OperationScript(int argc, char** argv)
{
    // The loop stops one short of the end because the option needs a value behind it; "--ops" as
    // the last argument is passed over. If the option is repeated, the last value wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--ops")
            path = argv[i + 1];
    // Without a script there is nothing to wait for, so Step and Finish stay silent.
    done = path.empty();
}

// Tries the file by opening it and reading one character. Standard input is not tried, since that
// would take a character away from the script, and an empty path means that no script was asked
// for.
bool OperationScript::Readable(const std::string& path, std::string& error)
{
    if (path.empty() || path == "-")
        return true;
    // A folder opens; only its first read fails.
    FILE* file = std::fopen(path.c_str(), "r");
    if (file)
    {
        std::fgetc(file);
        // The end of the file is not an error, so an empty script counts as readable.
        const bool failed = std::ferror(file);
        // Closing the file may change errno, so the reason is saved first and put back below,
        // where the message for a failed open and a failed read is built in one place.
        const int reason = errno;
        std::fclose(file);
        if (!failed)
            return true;
        errno = reason;
    }
    error = "cannot read the operations file '" + path + "': " + std::strerror(errno);
    return false;
}

void OperationScript::Step(IClient& client, const HarnessDelegate::Tally& seen)
{
    if (done)
        return;
    // A refusal counts only while no log-in has been seen; if the tally holds both, the script
    // runs.
    if (seen.logInRefused && !seen.loggedIn)
    {
        std::printf("ops: not run: the log-in was refused\n");
        done = true;
        return;
    }
    if (!seen.loggedIn)
        return;
    // Set before the run, not after it, so that a Step reached while the script is still running
    // returns at once instead of starting it again.
    done = true;
    Run(client);
}

void OperationScript::Finish() const
{
    // A refused log-in has set `done` and printed its own line, so it is not reported a second
    // time here.
    if (!done)
        std::printf("ops: not run: no log-in during the run\n");
}

void OperationScript::Run(IClient& client)
{
    // Declared outside the branch because the reference below may refer to it for the rest of the
    // method.
    std::ifstream file;
    if (path != "-")
    {
        file.open(path);
        if (!file)
        {
            std::printf("ops: cannot open %s\n", path.c_str());
            return;
        }
    }
    // Reading standard input blocks the calling thread until a line or the end of input arrives,
    // and no updates are made from here meanwhile.
    std::istream& in = path == "-" ? std::cin : file;
    std::string line;
    while (std::getline(in, line))
    {
        // Only a "#" in the first column makes a comment. An indented one, or a line of blanks,
        // goes on to RunLine and is answered as an unknown operation.
        if (line.empty() || line[0] == '#')
            continue;
        const std::string result = RunLine(client, line);
        std::printf("ops: %s -> %s\n", line.c_str(), result.c_str());
        // Flushed line by line, so that a reader on a pipe sees each result before the next
        // operation begins, and finished results survive a crash in a later one.
        std::fflush(stdout);
    }
}

// Takes the name off the stream and hands the same stream on, so the operation's first read yields
// its first argument. Names must match exactly, including case.
std::string OperationScript::RunLine(IClient& client, const std::string& line)
{
    std::istringstream in(line);
    const std::string name = Word(in);
    if (name == "help")
    {
        // "help" is answered here and is not in the table, so it does not list itself. The map is
        // ordered, which makes the names come out alphabetically.
        std::string names;
        for (const auto& entry : Operations())
            names += " " + entry.first;
        return names;
    }
    const auto found = Operations().find(name);
    return found == Operations().end() ? "unknown operation (try help)" : found->second(client, in);
}

const std::map<std::string, OperationScript::Operation>& OperationScript::Operations()
{
    // Built once, on the first call. The lambdas capture nothing and so convert to plain function
    // pointers, but their return type must be exactly std::string: that is why fixed answers are
    // wrapped, as a bare "done" would not convert. Where a call takes two arguments from the line,
    // the first is read into a local beforehand, because C++ does not fix the order in which call
    // arguments are evaluated. "queued" stands for calls whose outcome is not reported on this
    // line.
    static const std::map<std::string, Operation> operations = {
        // Account
        {"NewUserRegistration", Register},
        {"CheckUserName", [](IClient& c, std::istringstream& in) { std::string s = Word(in); return Flag(c.CheckUserName(s)); }},
        {"CheckMail", [](IClient& c, std::istringstream& in) { std::string s = Word(in); return Flag(c.CheckMail(s)); }},
        {"ChangePassword", [](IClient& c, std::istringstream& in) { std::string s = Rest(in); return Flag(c.ChangePassword(s)); }},
        {"ChangeEmail", [](IClient& c, std::istringstream& in) { std::string s = Word(in); return Flag(c.ChangeEmail(s)); }},
        {"ChangeMessagesRxMode", [](IClient& c, std::istringstream& in) { return Flag(c.ChangeMessagesRxMode(Number(in))); }},
        {"ChangeGpsRxMode", [](IClient& c, std::istringstream& in) { return Flag(c.ChangeGpsRxMode(Number(in))); }},
        {"ChangeImgRxMode", [](IClient& c, std::istringstream& in) { return Flag(c.ChangeImgRxMode(Number(in))); }},
        {"ChangeMessagesPushNotifications", [](IClient& c, std::istringstream& in) { return Flag(c.ChangeMessagesPushNotifications(Number(in) != 0)); }},
        // Administration
        {"ReadAdministrationAccess", [](IClient& c, std::istringstream&) {
             Vokeri::ChannelAdminPermission p;
             // The result is a number, not a flag, so it is printed as it is, with the permission
             // fields behind it whatever its value.
             const int result = c.ReadAdministrationAccess(p);
             return std::to_string(result) + " administrated " + Flag(p.channelAdministrated) + " admin " +
                    Flag(p.isAdmin) + " coadmin " + Flag(p.isCoadmin) + " type " + std::to_string(p.type); }},
        {"AcquireAdministration", [](IClient& c, std::istringstream&) { std::string m; const bool d = c.AcquireAdministration(m); return Flag(d) + " " + m; }},
        {"ReleaseAdministration", [](IClient& c, std::istringstream&) { std::string m; const bool d = c.ReleaseAdministration(m); return Flag(d) + " " + m; }},
        {"ReadAdministration", ReadAdministration},
        {"WriteAdministration", WriteAdministration},
        // People
        {"GetUserID", [](IClient& c, std::istringstream&) { return std::to_string(c.GetUserID()); }},
        {"GetCredits", [](IClient& c, std::istringstream&) { return std::to_string(c.GetCredits()); }},
        {"GetPeopleName", [](IClient& c, std::istringstream& in) { std::string n; const bool d = c.GetPeopleName(Number(in), n); return Flag(d) + " '" + n + "'"; }},
        {"GetPeopleInfo", [](IClient& c, std::istringstream& in) { Vokeri::UserInfo i; const bool d = c.GetPeopleInfo(Number(in), i); return Flag(d) + " " + Person(i); }},
        {"ReadUserInfo", [](IClient& c, std::istringstream&) { Vokeri::UserInfo i; const bool d = c.ReadUserInfo(i); return Flag(d) + " " + Person(i); }},
        {"ReadSeenUsers", [](IClient& c, std::istringstream&) { Vokeri::PeopleSet s; c.ReadSeenUsers(s); return Ids(s); }},
        {"SeenPeopleClear", [](IClient& c, std::istringstream&) { c.SeenPeopleClear(); return std::string("done"); }},
        {"ReportUserAbuse", [](IClient& c, std::istringstream& in) { return Flag(c.ReportUserAbuse(Number(in))); }},
        // Messages
        {"SendUserMessage", [](IClient& c, std::istringstream& in) { const int u = Number(in); std::string t = Rest(in); c.SendUserMessage(t, u); return std::string("queued"); }},
        {"SendGroupMessage", [](IClient& c, std::istringstream& in) { const int g = Number(in); std::string t = Rest(in); c.SendGroupMessage(t, g); return std::string("queued"); }},
        {"SendUserInvitation", [](IClient& c, std::istringstream& in) { c.SendUserInvitation(Number(in)); return std::string("queued"); }},
        {"SendGroupInvitation", [](IClient& c, std::istringstream& in) { c.SendGroupInvitation(Number(in)); return std::string("queued"); }},
        {"UserMessagesList", History},
        {"UserMessagesListWasRead", [](IClient& c, std::istringstream& in) { c.UserMessagesListWasRead(Number(in)); return std::to_string(c.UserMessagesListUnreadCount()) + " unread"; }},
        {"UserMessagesListAllWereRead", [](IClient& c, std::istringstream&) { c.UserMessagesListAllWereRead(); return std::string("done"); }},
        {"UserMessagesListClear", [](IClient& c, std::istringstream&) { c.UserMessagesListClear(); return std::string("done"); }},
        // Groups
        {"Groups", Groups},
        {"GroupsCreateGroup", [](IClient& c, std::istringstream& in) { std::string n = Rest(in); return std::to_string(c.GroupsCreateGroup(n)); }},
        {"GroupsSetGroupName", [](IClient& c, std::istringstream& in) { const int g = Number(in); std::string n = Rest(in); c.GroupsSetGroupName(g, n); return std::string("done"); }},
        {"GroupsDeleteGroup", [](IClient& c, std::istringstream& in) { c.GroupsDeleteGroup(Number(in)); return std::string("done"); }},
        {"GroupsAddGroupUserID", [](IClient& c, std::istringstream& in) { const int g = Number(in); c.GroupsAddGroupUserID(g, Number(in)); return std::string("done"); }},
        {"GroupsRemoveGroupUserID", [](IClient& c, std::istringstream& in) { const int g = Number(in); c.GroupsRemoveGroupUserID(g, Number(in)); return std::string("done"); }},
        {"GroupsHasGroupUserID", [](IClient& c, std::istringstream& in) { const int g = Number(in); return Flag(c.GroupsHasGroupUserID(g, Number(in))); }},
        {"GroupsSendUpdates", [](IClient& c, std::istringstream&) { return Flag(c.GroupsSendUpdates()); }},
        // Services and notices
        {"IsServiceEnabled", [](IClient& c, std::istringstream& in) { return Flag(c.IsServiceEnabled(Number(in))); }},
        {"EnableService", [](IClient& c, std::istringstream& in) { std::string d = Rest(in); return Flag(c.EnableService(d)); }},
        {"BuyChannel", [](IClient& c, std::istringstream& in) { return Flag(c.BuyChannel(Number(in))); }},
        {"RegisterForService", [](IClient& c, std::istringstream& in) { Vokeri::ServiceMessageData n; const bool d = c.RegisterForService(Rest(in), n); return Flag(d) + " " + Notice(n); }},
        {"CancelServiceRequestRegistration", [](IClient& c, std::istringstream& in) { return Flag(c.CancelServiceRequestRegistration(Rest(in))); }},
        {"SetChannelSubScription", [](IClient& c, std::istringstream& in) { std::string r; const bool d = c.SetChannelSubScription(Number(in) != 0, r); return Flag(d) + " '" + r + "'"; }},
        {"FetchServiceMessage", [](IClient& c, std::istringstream&) { Vokeri::ServiceMessageData n; const bool d = c.FetchServiceMessage(n); return Flag(d) + " " + Notice(n); }},
        // Positions
        {"PostActualGPSCoordinates", [](IClient& c, std::istringstream& in) { std::string p = Word(in); c.PostActualGPSCoordinates(p); return std::string("queued"); }},
        {"SetUserLocationFromAddress", [](IClient& c, std::istringstream&) {
             const bool d = c.SetUserLocationFromAddress();
             // The call itself returns only a flag, so the place is fetched from the two settings
             // afterwards. They are read after a failure too and then show what the settings hold
             // at that moment.
             std::string city, position;
             c.ReadSetting("public.gps.city", city);
             c.ReadSetting("public.gps.position", position);
             return Flag(d) + " '" + city + "' " + position; }},
        {"GetCurrentCityFromGps", [](IClient& c, std::istringstream&) {
             const bool d = c.GetCurrentCityFromGps();
             std::string city;
             c.ReadSetting("public.gps.city", city);
             return Flag(d) + " '" + city + "'"; }},
        {"WriteSetting", [](IClient& c, std::istringstream& in) { const std::string k = Word(in); std::string v = Rest(in); return Flag(c.WriteSetting(k.c_str(), v)); }},
        {"ReadSetting", [](IClient& c, std::istringstream& in) { const std::string k = Word(in); std::string v; c.ReadSetting(k.c_str(), v); return "'" + v + "'"; }},
        // Pictures
        {"GetChannelImagePath", [](IClient& c, std::istringstream&) { std::string p; const bool d = c.GetChannelImagePath(p); return Flag(d) + " " + p; }},
        {"SendImageForUser", [](IClient& c, std::istringstream& in) { std::string f = Rest(in); return Flag(c.SendImageForUser(f)); }},
        {"SendImageForChannel", [](IClient& c, std::istringstream& in) { const int k = Number(in); std::string f = Rest(in); return Flag(c.SendImageForChannel(k, f)); }},
        {"PostChannelPhoto", [](IClient& c, std::istringstream& in) { std::string f = Rest(in); return Flag(c.PostChannelPhoto(f)); }},
        {"ReadChannelPhoto", [](IClient& c, std::istringstream&) { std::string f; const bool d = c.ReadChannelPhoto(f); return Flag(d) + " " + f; }},
        {"ReadSystemTemporaryFolder", [](IClient& c, std::istringstream&) { std::string f; c.ReadSystemTemporaryFolder(f); return f; }},
        {"PerformUrl", [](IClient& c, std::istringstream& in) {
             // The initialisers run from left to right, so the host is the first word and the
             // script the second, while the prefix stays empty. The port comes last on the line
             // although it is passed second: "PerformUrl h s 80" calls host "h", port 80, script
             // "s".
             std::string host = Word(in), prefix, script = Word(in), reply;
             const int port = Number(in);
             const bool d = c.PerformUrl(host, port, prefix, script, reply);
             return Flag(d) + " '" + reply + "'"; }},
        // Localisation
        {"Localize", [](IClient& c, std::istringstream& in) { std::string t = Rest(in), out; c.Localize(t, out); return "'" + out + "'"; }},
        // Channels and time, to set the stage for the others
        {"SetChannel", [](IClient& c, std::istringstream& in) { c.SetChannel(Number(in)); return std::string("queued"); }},
        {"Wait", Wait},
    };
    return operations;
}
