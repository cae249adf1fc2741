#pragma once
#include <map>
#include <string>

#include "FormFields.h"
#include "World.h"

// What the service's web scripts answer, one handler per script, over the World.
// Replies are series of XML elements without a common root; a session script called
// with an unknown session id answers FAIL with the errorString INVALID SESSION.
// Thread-safe: each call holds the world's mutex for its whole run.
class WebScripts
{
public:
    struct Reply
    {
        std::string body;
        std::string contentType = "text/xml";
    };

    explicit WebScripts(World& world);

    // The reply of the script ("5/login.php", ...); false when no such script exists.
    bool Handle(const std::string& script, const FormFields& fields, Reply& reply);
    static bool Exists(const std::string& script);

    // True for eight upper-case hexadecimal digits, the form of every password text.
    static bool IsPasswordText(const std::string& text);

private:
    using Handler = std::string (WebScripts::*)(const FormFields&, Reply&);
    static const std::map<std::string, Handler>& Handlers();

    std::string Login(const FormFields& fields, Reply& reply);
    std::string Register(const FormFields& fields, Reply& reply);
    std::string ChangePassword(const FormFields& fields, Reply& reply);
    std::string KeepAlive(const FormFields& fields, Reply& reply);
    std::string Logout(const FormFields& fields, Reply& reply);
    std::string SearchChannel(const FormFields& fields, Reply& reply);
    std::string JoinChannel(const FormFields& fields, Reply& reply);
    std::string GetUserChannelStatus(const FormFields& fields, Reply& reply);
    std::string AdminChannel(const FormFields& fields, Reply& reply);
    std::string GetAdmin(const FormFields& fields, Reply& reply);
    std::string SaveAdmin(const FormFields& fields, Reply& reply);
    std::string GetUsersList(const FormFields& fields, Reply& reply);
    std::string LoadUsersDetails(const FormFields& fields, Reply& reply);
    std::string SaveUserDetails(const FormFields& fields, Reply& reply);
    std::string GetMessages(const FormFields& fields, Reply& reply);
    std::string SendMessage(const FormFields& fields, Reply& reply);
    std::string SaveImage(const FormFields& fields, Reply& reply);
    std::string LoadImage(const FormFields& fields, Reply& reply);
    std::string SendDocument(const FormFields& fields, Reply& reply);
    std::string GetDocument(const FormFields& fields, Reply& reply);
    std::string GetUserInfo(const FormFields& fields, Reply& reply);
    std::string GetNotice(const FormFields& fields, Reply& reply);

    Account* AccountOf(const Session& session);
    // The session's channel administered by the session's user (administrator or
    // co-administrator); null otherwise.
    Channel* AdministeredChannel(const Session& session);
    int Permissions(const Channel& channel, int userId) const;
    std::string LoginReply(const Account& account, const Session& session);
    std::string JoinReply(const Channel& channel, const Account& account, long clientStamp);
    bool ApplyAdministration(const std::string& document, Channel& channel);
    bool ApplyUserDetails(const std::string& document, Account& account);

    World& world;
};
