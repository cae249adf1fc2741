/*
 * Builds this installation's identifier, which may first store a new token through the engine,
 * then hands it over with name and version.
 */
#include "Application/ClientIdentity.h"

#include "IClient.h"
#include "Application/InstallationIdentifier.h"

namespace VokeriApplication
{
void ClientIdentity::Send(Vokeri::IClient& engine)
{
    const std::string identifier = InstallationIdentifier::Build(engine);
    engine.SetVersions(kName, kVersion, identifier.c_str());
}
}
