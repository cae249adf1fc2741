#pragma once
#include <string>

#include "World.h"

// The typed documents of the two general scripts: what "5/XML_Send.php" answers to a
// document of each kind, and what "5/XML_Get.php" hands out. The caller holds the
// world's mutex.
class WebDocuments
{
public:
    explicit WebDocuments(World& world);

    // `session` is null when the request's session id is unknown; only the user-name and
    // e-mail checks are answered without one.
    std::string Send(const std::string& kind, const std::string& data, Session* session);
    std::string Get(const std::string& kind, Session* session);

private:
    std::string CheckUserName(const std::string& name);
    std::string CheckMail(const std::string& mail);
    std::string EnableService(const std::string& data, Account& account);
    std::string BuyChannel(const std::string& data, Account& account);
    std::string SaveGroups(const std::string& data, Account& account);
    std::string GeocodeCity(const std::string& name);
    std::string GeocodePosition(const std::string& position);
    std::string ReportAbuse(const std::string& data);
    std::string RequestService(const std::string& data);
    std::string CancelServiceRequest(const std::string& data);
    std::string Subscribe(const std::string& data, Account& account);
    std::string Located(const City& city);

    World& world;
};
