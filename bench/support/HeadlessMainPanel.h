#pragma once
// The client's main panel built from the client's own resources (VOKERI_RESOURCES, else
// where the program looks), without a native window: the application without its
// desktop services, and the main window's content a plain surface that makes the panel
// for 'pane'. Header only: the benchmark links the client.
#include "ClientBench.h"
#include "Shell/ClientPanel.h"
#include "IClient.h"

#include <string>

class HeadlessMainPanel
{
public:
    // Takes over the engine; the panel opens on it at once.
    explicit HeadlessMainPanel(Vokeri::IClient* engine) : application(new DesktoplessClientApplication)
    {
        std::string tried;
        if (!application->Init() || !application->LoadApplicationResources(tried))
        {
            error = "cannot start the application with its resources (" + tried + ")";
            delete engine;
            return;
        }
        application->AdoptEngine(engine);
        application->LoadLocalizerDatabase();
        surface = new BenchSurface<VokeriApplication::ClientPanel>;
        surface->Dynamic();
        surface->SetApplication(application);
        surface->SetSize(340, 620);
        if (surface->SetupChildsFromFile("main.xml"))
            panel = dynamic_cast<VokeriApplication::ClientPanel*>(surface->FindItemNamed(kivCode("pane")));
        if (!panel)
            error = "no main panel from main.xml";
    }
    ~HeadlessMainPanel()
    {
        if (panel)
            panel->OnClose();
        if (surface)
            surface->Exit();
        application->Exit();
        delete application;
    }
    HeadlessMainPanel(const HeadlessMainPanel&) = delete;
    HeadlessMainPanel& operator=(const HeadlessMainPanel&) = delete;

    // Null when it could not be built; Error says why.
    VokeriApplication::ClientPanel* Panel() const { return panel; }
    const std::string& Error() const { return error; }

private:
    DesktoplessClientApplication* application;
    BenchSurface<VokeriApplication::ClientPanel>* surface = nullptr;
    VokeriApplication::ClientPanel* panel = nullptr;
    std::string error;
};
