#pragma once
#include <string>

namespace Vokeri
{
// A new account. The password is only ever sent as its checksum text.
struct UserAccountSettings
{
    std::string name;
    std::string password;
    std::string mail;
};
}
