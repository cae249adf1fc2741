#pragma once
// The client's application with the services that need a desktop session (the menu
// bar, the clipboard) left plain application objects, for tests and benchmarks that run
// the client's objects without one. Header only: its users link the client.
#include "Application/ClientApplication.h"

class DesktoplessClientApplication : public VokeriApplication::ClientApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("Appl") && (kind == kivCode("Menu") || kind == kivCode("Clip")))
            return new kivApplicationObject;
        return VokeriApplication::ClientApplication::OnNewObject(family, kind, param);
    }
    using VokeriApplication::ClientApplication::AdoptEngine;
};
