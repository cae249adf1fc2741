#pragma once
#include "kivApplication.h"
#include "kivUbo.h"

#include <memory>
#include <string>
#include <vector>

class QuitSignals;

// The application of a windowed program. Run is Begin, the window manager's event loop
// and End; the files named on the command line are opened as documents once Begin has
// made the first windows, and SIGINT or SIGTERM asks the window manager to quit. It
// makes windows from a window code or a layout description, and its class factory turns
// a family and a kind into a new object: family 'Appl' the services, family 'GrUi' the
// user-interface objects, a plain kivUbo for every kind without a class of its own.
// A window is seen here as the kivUbo that the factory makes for kind 'iWin'.
// Event-loop thread only.
class kivWindowApplication : public kivApplication
{
public:
    kivWindowApplication();
    ~kivWindowApplication() override;

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override;
    // The services, then the watch on the quit signals.
    bool Init() override;
    void Exit() override;
    // Returns 0.
    int Run(int argc, char** argv) override;
    using kivApplication::Run;
    // Keeps the arguments for GetCommandLineArguments while Begin() runs.
    virtual void Begin(int argc, char** argv);
    virtual void Begin();
    virtual void End();
    // The factory's window for the code (which it receives as its parameter); null when
    // it makes nothing or no user-interface object.
    virtual kivUbo* NewWindowNamed(unsigned long code);
    // False outside Begin(argc, argv).
    virtual bool GetCommandLineArguments(int& argc, char**& argv);

    // A window without layout, created (counted, initialised, named, made native).
    kivUbo* CreateWindowNamed(unsigned long code) override;
    // The window of the named layout resource; null when it cannot be read.
    kivUbo* CreateWindowFromLayout(const char* layout) override;
    // The window of a layout description, named by its content/name; null for a text
    // that is no sound layout, with a line on standard output.
    kivUbo* CreateWindowFromText(const kivText& layout) override;
    bool SetupWindowFromLayout(kivObject* window, const char* layout) override;
    // Lays out a window the caller made itself; deletes it when the layout fails.
    bool SetupWindowFromText(kivObject* window, const kivText& layout) override;

    // The document goes to the front non-floating window, when it takes documents.
    void OnOpenDocument(kivPath& path) override;
    // The system asks the program to end: the window manager's Shutdown, if it agrees.
    virtual void OnQuitRequest();

    // The documents of a command line, in order, made absolute from the working folder.
    // Arguments from the second on are documents, except options: an argument that
    // begins with '-' is an option and the next one its value (every option the client
    // knows takes one); after "--" every argument is a document.
    static std::vector<std::string> DocumentsFromArguments(int argc, char** argv);

private:
    kivObject* NewUiObject(unsigned long kind);
    void OpenDocuments(int argc, char** argv);
    // Counts, initialises and names a window fresh from the factory.
    void Prepare(kivUbo* window, unsigned long code);

    std::unique_ptr<QuitSignals> quitSignals;
    int argumentCount = 0;
    char** argumentVector = nullptr;
};
