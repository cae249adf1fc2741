#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The identifier of this installation that the engine sends to the service: 32
// characters in three parts joined by points,
//
//   TTTTTTTTTTTTTTTT.MMMMMMMMMMMM.CC
//   16 hex digits: the token, made once and kept in the setting "session_last"
//   12 hex digits: the machine, scrambled from the primary Ethernet address
//    2 hex digits: a check byte over everything before it
//
// all hexadecimal digits upper case. UI thread only.
class InstallationIdentifier
{
public:
    static constexpr const char* kTokenSetting = "session_last";
    // Used when no Ethernet address can be read: such machines share their machine part.
    static constexpr const char* kFallbackAddress = "178432995477";
    // The check byte's sum starts here, the same in every build that talks to the service.
    static constexpr uint32_t kCheckSeed = 0x564F4B45;

    // The stored token (made and stored first when there is none), the machine part of
    // this machine's address and the check byte.
    static std::string Build(Vokeri::IClient& engine);

    // "%08X%08X" of the time and the 32-bit product of the time and the random number.
    static std::string MakeToken(std::time_t now, uint32_t random);
    // 32 random bits from the system's random source.
    static uint32_t RandomNumber();
    // The identifier of a token and 12 address digits.
    static std::string Compose(const std::string& token, const std::string& addressDigits);
    static std::string MachinePart(const std::string& addressDigits);
    static std::string CheckByte(const std::string& identifierSoFar);

    // The primary Ethernet address as 12 upper-case hex digits, read from the network
    // interfaces under the folder (the system's /sys/class/net); the fallback when none.
    static std::string ReadMACAddress(const std::string& interfacesFolder = "/sys/class/net");
};
}
