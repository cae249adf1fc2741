#pragma once

class kivApplicationObject;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// What a window of the client asks of its application: the one engine, made at start-up
// and deleted at the end. The client's application object implements it; windows and
// helpers that only need the engine reach it through EngineOf, so they work (and are
// tested) with any application that provides one.
class ClientEngineProvider
{
public:
    virtual ~ClientEngineProvider();
    // Null before start-up has made the engine and after the end has deleted it.
    virtual Vokeri::IClient* ClientEngine() = 0;

    // The engine of the object's application; null when the application provides none.
    static Vokeri::IClient* EngineOf(const kivApplicationObject& object);
};
}
