#pragma once
#include <sstream>
#include <string>

#include "Checksum.h"
#include "People.h"
#include "PhpRequestes.h"
#include "StandIn.h"

// Header only: the shared test support does not link the engine.
// A stand-in for one test and a request object pointed at it, with the names of the
// fields each script last received.
class WebApiSession
{
public:
    WebApiSession();

    // Logs in with a stored account; the session id is then the object's.
    int LogIn(const std::string& name, const std::string& password);
    // The names of the fields of the script's last request, in the order sent.
    std::string FieldNames(const std::string& script) const;
    // The value of one field of the script's last request, as sent (still encoded).
    std::string FieldValue(const std::string& script, const std::string& name) const;

    StandIn standIn;
    Vokeri::PhpRequestes php;
    Vokeri::People people;
};

inline WebApiSession::WebApiSession()
{
    php.SetAddressAndPort("127.0.0.1", standIn.Port());
    php.SetTimeout(0.5);
}

inline int WebApiSession::LogIn(const std::string& name, const std::string& password)
{
    Vokeri::PhpLoginData data;
    data.mUsername = name;
    Vokeri::Checksum::CrcText(password, data.mPassword);
    return php.Login(data);
}

inline std::string WebApiSession::FieldNames(const std::string& script) const
{
    std::istringstream body(standIn.LastRequest(script));
    std::string pair;
    std::string names;
    while (std::getline(body, pair, '&'))
        names += (names.empty() ? "" : " ") + pair.substr(0, pair.find('='));
    return names;
}

inline std::string WebApiSession::FieldValue(const std::string& script, const std::string& name) const
{
    std::istringstream body(standIn.LastRequest(script));
    std::string pair;
    while (std::getline(body, pair, '&'))
        if (pair.compare(0, name.size() + 1, name + "=") == 0)
            return pair.substr(name.size() + 1);
    return "";
}
