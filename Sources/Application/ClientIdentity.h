#pragma once

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// Who is calling the service: the client's name and version text, and this
// installation's identifier, handed to the engine once when the main panel opens.
class ClientIdentity
{
public:
    static constexpr const char* kName = "VokeriClient";
    static constexpr const char* kVersion = "3.0.2.0-100623-110712-release";

    // The main panel's SetupClientVersions.
    static void Send(Vokeri::IClient& engine);
};
}
