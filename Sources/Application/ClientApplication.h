#pragma once
#include "Application/ClientEngineProvider.h"
#include "Application/Localizer.h"
#include "kivWindowApplication.h"

#include <memory>
#include <string>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The desktop client's application: start-up (command line, application resources,
// engine, text database, menu bar, main window), the end (main window, then engine),
// the menu commands no window took, and the class factory that turns the client's
// window codes into its window classes. Every window reaches the engine and the
// localiser through it. One per process; main thread only.
class ClientApplication : public kivWindowApplication, public ClientEngineProvider
{
public:
    ClientApplication();
    ~ClientApplication() override;

    // The engine from Begin to End; null outside.
    Vokeri::IClient* ClientEngine() override;
    VokeriApplication::Localizer* Localizer();

    // A window code asked for as a window ('GrUi', 'iWin') makes the code's class; the
    // window manager and the menu services are the client's; the rest is the framework's.
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override;
    bool OnMenu(unsigned long code) override;
    void Begin() override;
    void End() override;

    // Hands the shipped text database (the resources') to the engine, which takes its
    // downloaded copy first where it has one; then the localiser gets the engine.
    void LoadLocalizerDatabase();

    // The application resources, from the folder VOKERI_RESOURCES names when it is set,
    // else from the framework's places and <base>/share/vokeri/Vokeri.frs; false with
    // the places tried, for the message.
    bool LoadApplicationResources(std::string& placesTried);

protected:
    // The engine the start-up makes; a test host may give another.
    virtual Vokeri::IClient* NewEngine();
    // Takes over the engine (tests that do not run Begin).
    void AdoptEngine(Vokeri::IClient* client);

private:
    // Ends the process with status 1 and the reason on standard error.
    [[noreturn]] static void FailStart(const std::string& reason);

    std::unique_ptr<Vokeri::IClient> engine;
    VokeriApplication::Localizer localizer;
};
}
