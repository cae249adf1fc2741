/*
 * Finds the engine of an object by cross-casting its application to the provider interface; no
 * application, or one without that interface, gives null.
 */
#include "Application/ClientEngineProvider.h"

#include "kivApplication.h"

namespace VokeriApplication
{
ClientEngineProvider::~ClientEngineProvider() = default;

Vokeri::IClient* ClientEngineProvider::EngineOf(const kivApplicationObject& object)
{
    auto* provider = dynamic_cast<ClientEngineProvider*>(object.GetApplication());
    return provider ? provider->ClientEngine() : nullptr;
}
}
