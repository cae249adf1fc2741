#include "Application/InstallationIdentifier.h"

#include "IClient.h"

#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace VokeriApplication
{
namespace
{
constexpr const char* kHexDigits = "0123456789ABCDEF";
constexpr size_t kAddressDigits = 12;

std::string FirstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// "aa:bb:cc:dd:ee:ff" as 12 upper-case digits; empty for anything else or all zeros.
std::string AddressDigits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (c != ':')
            return "";
    if (digits.size() != kAddressDigits || digits == std::string(kAddressDigits, '0'))
        return "";
    return digits;
}

// An Ethernet interface of a network device (not a bridge, tunnel or virtual pair).
bool IsEthernetDevice(const std::filesystem::path& interface)
{
    std::error_code failure;
    return FirstLine(interface / "type") == "1" && std::filesystem::exists(interface / "device", failure);
}
}

std::string InstallationIdentifier::Build(Vokeri::IClient& engine)
{
    std::string token;
    engine.ReadSetting(kTokenSetting, token);
    if (token.empty())
    {
        token = MakeToken(std::time(nullptr), RandomNumber());
        engine.WriteSetting(kTokenSetting, token);
    }
    return Compose(token, ReadMACAddress());
}

std::string InstallationIdentifier::MakeToken(std::time_t now, uint32_t random)
{
    const auto seconds = static_cast<uint32_t>(now);
    char text[17];
    std::snprintf(text, sizeof text, "%08X%08X", seconds, static_cast<uint32_t>(seconds * random));
    return text;
}

// getrandom blocks only until the kernel's pool is first seeded, at boot.
uint32_t InstallationIdentifier::RandomNumber()
{
    uint32_t number = 0;
    if (getrandom(&number, sizeof number, 0) == static_cast<ssize_t>(sizeof number))
        return number;
    return std::random_device{}();
}

std::string InstallationIdentifier::Compose(const std::string& token, const std::string& addressDigits)
{
    const std::string soFar = token + "." + MachinePart(addressDigits);
    return soFar + "." + CheckByte(soFar);
}

// Each digit becomes the low four bits of a running sum of the complements of the
// digits so far.
std::string InstallationIdentifier::MachinePart(const std::string& addressDigits)
{
    std::string part = addressDigits.substr(0, kAddressDigits);
    int32_t sum = 0;
    for (char& c : part)
    {
        sum += ~static_cast<int32_t>(static_cast<signed char>(c));
        c = kHexDigits[sum & 0xF];
    }
    return part;
}

std::string InstallationIdentifier::CheckByte(const std::string& identifierSoFar)
{
    uint32_t sum = kCheckSeed;
    for (unsigned char c : identifierSoFar)
        sum += c;
    char text[3];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(~sum & 0xFF));
    return text;
}

// The first Ethernet device in name order with an address stands for the machine.
std::string InstallationIdentifier::ReadMACAddress(const std::string& interfacesFolder)
{
    std::error_code failure;
    std::vector<std::filesystem::path> interfaces;
    for (const auto& entry : std::filesystem::directory_iterator(interfacesFolder, failure))
        interfaces.push_back(entry.path());
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& interface : interfaces)
    {
        if (!IsEthernetDevice(interface))
            continue;
        const std::string digits = AddressDigits(FirstLine(interface / "address"));
        if (!digits.empty())
            return digits;
    }
    return kFallbackAddress;
}
}
