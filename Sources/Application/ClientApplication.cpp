#include "Application/ClientApplication.h"

#include "Application/ClientMenu.h"
#include "Application/ClientWindowFactory.h"
#include "Application/ClientWindowManager.h"
#include "Application/CommandLine.h"
#include "IClient.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "Application/ShutdownWatch.h"
#include "Windows/EngineTask.h"
#include "kivPath.h"
#include "kivResources.h"
#include "kivTextFile.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kMainWindow = kivCode("main");
constexpr char kResourcesName[] = "Vokeri";
constexpr char kDatabaseName[] = "VokeriLocalization.xml";
// The user asked to quit: whatever the end waits for, it is over by then.
constexpr std::chrono::milliseconds kLongestEnd(5000);
}

ClientApplication::ClientApplication() = default;

ClientApplication::~ClientApplication() = default;

Vokeri::IClient* ClientApplication::ClientEngine()
{
    return engine.get();
}

VokeriApplication::Localizer* ClientApplication::Localizer()
{
    return &localizer;
}

kivObject* ClientApplication::OnNewObject(unsigned long family, unsigned long kind, unsigned long param)
{
    // Only a window asked for as one: a layout item named like a window code stays an item.
    if (family == kivCode("GrUi") && kind == kivCode("iWin"))
    {
        if (kivObject* window = ClientWindowFactory::NewWindow(param))
            return window;
    }
    if (family == kivCode("Appl") && kind == kivCode("Wind"))
        return new ClientWindowManager;
    if (family == kivCode("Appl") && kind == kivCode("Menu"))
        return new ClientMenu;
    return kivWindowApplication::OnNewObject(family, kind, param);
}

bool ClientApplication::OnMenu(unsigned long code)
{
    auto* manager = dynamic_cast<kivWindowManager*>(GetWindowManager());
    kivUbo* main = manager ? manager->FindWindowNamed(kMainWindow) : nullptr;
    if (main)
    {
        main->Show();
        manager->SetFocus(main);
        if (code != kivCode("shma"))
            main->OnMenu(code);
    }
    return kivWindowApplication::OnMenu(code);
}

void ClientApplication::Begin()
{
    int argc = 0;
    char** argv = nullptr;
    if (GetCommandLineArguments(argc, argv))
        CommandLine::Process(argc, argv);
    std::string placesTried;
    if (!LoadApplicationResources(placesTried))
    {
        std::fprintf(stderr, "vokeri: cannot load the application resources \"%s.frs\"; looked in: %s\n",
                     kResourcesName, placesTried.c_str());
        std::exit(1);
    }
    // A main window without its panel is no client: that is a failed start, said
    // before the engine runs.
    auto* manager = dynamic_cast<ClientWindowManager*>(GetWindowManager());
    std::string refusal;
    if (manager && !manager->Buildable(kMainWindow, refusal))
        FailStart("its layout " + refusal);
    engine.reset(NewEngine());
    LoadLocalizerDatabase();
    auto* menu = dynamic_cast<kivMenu*>(GetMenu());
    if (menu)
        menu->Create(kMainWindow);
    kivUbo* main = manager ? manager->Create(kMainWindow) : nullptr;
    if (!main)
        FailStart("it cannot be made");
    if (menu && main->GetNativeWindowRef())
        menu->AttachTo(GTK_WINDOW(main->GetNativeWindowRef()));
}

void ClientApplication::FailStart(const std::string& reason)
{
    std::fprintf(stderr, "vokeri: cannot build the main window: %s\n", reason.c_str());
    std::exit(1);
}

void ClientApplication::End()
{
    ShutdownWatch watch(kLongestEnd);
    watch.Step("closing the main window");
    if (auto* manager = dynamic_cast<kivWindowManager*>(GetWindowManager()))
        manager->DestroyWindow(kMainWindow);
    // An engine task left by its window may still be inside the engine: its request is
    // given up and the thread ends before the engine goes.
    watch.Step("waiting for the windows' engine tasks");
    if (engine && EngineTask::ThreadsRunning())
        engine->AbandonWebRequests();
    EngineTask::AwaitThreads();
    watch.Step("deleting the engine");
    engine.reset();
}

Vokeri::IClient* ClientApplication::NewEngine()
{
    return Vokeri::IClient::Create();
}

void ClientApplication::AdoptEngine(Vokeri::IClient* client)
{
    engine.reset(client);
}

bool ClientApplication::LoadApplicationResources(std::string& placesTried)
{
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    if (!resources)
        return false;
    if (const char* named = std::getenv("VOKERI_RESOURCES"))
    {
        placesTried = named;
        return resources->Load(named);
    }
    const std::string base = GetBasePath()->c_text();
    placesTried = base + kResourcesName + ".frs (or .prs), " + base + kResourcesName + ".app/Contents/Resources/, " +
                  base + "../Resources/, ";
    if (resources->LoadApplicationDefaults(kResourcesName, nullptr))
        return true;
    const std::string shared = base + "share/vokeri/" + kResourcesName + ".frs";
    placesTried += shared;
    return resources->Load(shared.c_str());
}

void ClientApplication::LoadLocalizerDatabase()
{
    // The engine reads its own downloaded copy itself; it is given the shipped database,
    // which keeps the texts of keys a downloaded copy lacks.
    kivTextFile text;
    if (auto* resources = dynamic_cast<kivResources*>(GetResources()))
        resources->GetTextFile(kDatabaseName, kivResources::kAux, text);
    std::string xml(text.c_text(), static_cast<size_t>(text.Length()));
    engine->LocalizeSetup(xml);
    localizer.SetClient(engine.get());
}
}
