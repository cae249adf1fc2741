/*
 * Ties an application with windows together: it makes objects from their codes, creates windows by
 * code or from a layout, and passes documents and quit requests on. Run drives the order: Begin,
 * the documents from the command line, the window manager's loop, End. Windows made here go
 * through NewWindowNamed and Prepare before they are built. The window manager is looked up at
 * each use, and steps that need it are left out when there is none.
 */
#include "kivWindowApplication.h"

#include "QuitSignals.h"
#include "kivBitmap.h"
#include "kivClipboard.h"
#include "kivKeyboard.h"
#include "kivMenu.h"
#include "kivResources.h"
#include "kivTextFile.h"
#include "kivUiBitmapButtonWithIcon.h"
#include "kivUiBitmapButtonWithText.h"
#include "kivUiBitmapCheckBox.h"
#include "kivUiBitmapCheckBoxWithText.h"
#include "kivUiBitmapCheckWithIcon.h"
#include "kivUiBitmapFilmImage.h"
#include "kivUiBitmapLevMeter.h"
#include "kivUiBitmapPopup.h"
#include "kivUiBitmapRadio.h"
#include "kivUiBitmapRadioWithText.h"
#include "kivUiBitmapScroll.h"
#include "kivUiBitmapTextRolling.h"
#include "kivUiBitmapTriggeredRotary.h"
#include "kivUiBitmapViewContainer.h"
#include "kivUiDecorate.h"
#include "kivUiDocumentReceiver.h"
#include "kivUiDynamicCheckBox.h"
#include "kivUiDynamicKnob.h"
#include "kivUiDynamicLevelMeter.h"
#include "kivUiLayoutChecker.h"
#include "kivUiPopupMenu.h"
#include "kivUiScrollableContainer.h"
#include "kivUiSystemCheckBox.h"
#include "kivUiSystemContainer.h"
#include "kivUiSystemDecorate.h"
#include "kivUiSystemEditText.h"
#include "kivUiSystemPopupArrow.h"
#include "kivUiSystemProgressBar.h"
#include "kivUiSystemRollingText.h"
#include "kivUiSystemScroll.h"
#include "kivUiSystemStaticScrollText.h"
#include "kivWindow.h"
#include "kivWindowManager.h"
#include "kivXmlChunk.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr unsigned long kFamilyApplication = kivCode("Appl");
constexpr unsigned long kFamilyUi = kivCode("GrUi");
constexpr unsigned long kKindWindow = kivCode("iWin");
constexpr unsigned long kKindBitmap = kivCode("iBmp");
constexpr unsigned long kLayoutType = kivCode("laya");

std::string Absolute(const char* path)
{
    // Reads the first byte unchecked, which suits the caller: it passes no empty arguments.
    if (path[0] == '/')
        return path;
    char folder[4096];
    // If the current folder cannot be read, the path stays relative. Otherwise "a.txt" in /tmp
    // becomes "/tmp/a.txt".
    if (!getcwd(folder, sizeof folder))
        return path;
    return std::string(folder) + "/" + path;
}
}

kivWindowApplication::kivWindowApplication() = default;

kivWindowApplication::~kivWindowApplication() = default;

kivObject* kivWindowApplication::OnNewObject(unsigned long family, unsigned long kind, unsigned long param)
{
    // User-interface kinds are settled in NewUiObject, which does not get param. Other families,
    // and application kinds not listed here, go to the base class.
    if (family == kFamilyUi)
        return NewUiObject(kind);
    if (family != kFamilyApplication)
        return kivApplication::OnNewObject(family, kind, param);
    switch (kind)
    {
    case kivCode("Rsrc"):
        return new kivResources;
    case kivCode("Keyb"):
        return new kivKeyboard;
    case kivCode("Wind"):
        return new kivWindowManager;
    case kivCode("Menu"):
        return new kivMenu;
    case kivCode("Clip"):
        return new kivClipboard;
    default:
        return kivApplication::OnNewObject(family, kind, param);
    }
}

// One case a user-interface kind; a kind not built answers a plain object.
kivObject* kivWindowApplication::NewUiObject(unsigned long kind)
{
    // The codes are case labels, so kivCode must be evaluated at compile time, and using one code
    // twice here does not compile. A code must also match the GetName of its class, as 'iCos' does
    // for kivUiScrollableContainer.
    switch (kind)
    {
    case kKindBitmap:
        return new kivBitmap;
    case kivCode("iCon"):
        return new kivUiContainer;
    case kivCode("iCos"):
        return new kivUiScrollableContainer;
    case kivCode("iBvw"):
        return new kivUiBitmapView;
    case kivCode("iBco"):
        return new kivUiBitmapViewContainer;
    case kivCode("iBim"):
        return new kivUiBitmapImage;
    case kivCode("iBbt"):
        return new kivUiBitmapButton;
    case kivCode("iBck"):
        return new kivUiBitmapCheckBox;
    case kivCode("iBrd"):
        return new kivUiBitmapRadio;
    case kivCode("iBfi"):
        return new kivUiBitmapFilmImage;
    case kivCode("iBpu"):
        return new kivUiBitmapPopup;
    case kivCode("iBst"):
        return new kivUiBitmapText;
    case kivCode("iBtr"):
        return new kivUiBitmapTextRolling;
    case kivCode("iBwt"):
        return new kivUiBitmapButtonWithText;
    case kivCode("iBct"):
        return new kivUiBitmapCheckBoxWithText;
    case kivCode("iBrs"):
        return new kivUiBitmapRadioWithText;
    case kivCode("iBbi"):
        return new kivUiBitmapButtonWithIcon;
    case kivCode("iBci"):
        return new kivUiBitmapCheckWithIcon;
    case kivCode("iBlm"):
        return new kivUiBitmapLevMeter;
    case kivCode("iBrt"):
        return new kivUiBitmapRotary;
    case kivCode("iBrr"):
        return new kivUiBitmapTriggeredRotary;
    case kivCode("iBsc"):
        return new kivUiBitmapScroll;
    case kivCode("iSbt"):
        return new kivUiSystemButton;
    case kivCode("iSrd"):
        return new kivUiSystemRadio;
    case kivCode("iSck"):
        return new kivUiSystemCheckBox;
    case kivCode("iSsc"):
        return new kivUiSystemScroll;
    case kivCode("iSpb"):
        return new kivUiSystemProgressBar;
    case kivCode("iSst"):
        return new kivUiSystemStaticText;
    case kivCode("iSrt"):
        return new kivUiSystemStaticScrollText;
    case kivCode("iSco"):
        return new kivUiSystemContainer;
    case kivCode("iSet"):
        return new kivUiSystemEditText;
    case kivCode("iSpu"):
        return new kivUiSystemPopup;
    case kivCode("iSpa"):
        return new kivUiSystemPopupArrow;
    case kivCode("iSrx"):
        return new kivUiSystemRollingText;
    case kivCode("iPmu"):
        return new kivUiPopupMenu;
    case kivCode("iBde"):
        return new kivUiDecorate;
    case kivCode("iSde"):
        return new kivUiSystemDecorate;
    case kivCode("iDim"):
        return new kivUiDynamicImage;
    case kivCode("iDbt"):
        return new kivUiDynamicButton;
    case kivCode("iDck"):
        return new kivUiDynamicCheckBox;
    case kivCode("iDlv"):
        return new kivUiDynamicLevelMeter;
    case kivCode("iDkn"):
        return new kivUiDynamicKnob;
    case kKindWindow:
        return new kivWindow;
    default:
        return new kivUbo;
    }
}

bool kivWindowApplication::Init()
{
    // The quit handler is set up only after the base class has started, so a failed start leaves
    // none behind.
    if (!kivApplication::Init())
        return false;
    quitSignals = std::make_unique<QuitSignals>([this] { OnQuitRequest(); });
    return true;
}

void kivWindowApplication::Exit()
{
    // The handler calls back into this object, so it goes before the base class shuts down.
    quitSignals.reset();
    kivApplication::Exit();
}

int kivWindowApplication::Run(int argc, char** argv)
{
    Begin(argc, argv);
    // Comes after Begin, because a document goes to the front window and Begin is the place to
    // open one.
    OpenDocuments(argc, argv);
    // Without a window manager there is no loop: End follows at once, and the result is still 0.
    if (auto* manager = dynamic_cast<kivWindowManager*>(GetWindowManager()))
        manager->Run();
    End();
    return 0;
}

void kivWindowApplication::Begin(int argc, char** argv)
{
    argumentCount = argc;
    argumentVector = argv;
    // The arguments can be read through GetCommandLineArguments only during this call. They are
    // reset afterwards, so no pointer to them is kept.
    Begin();
    argumentCount = 0;
    argumentVector = nullptr;
}

void kivWindowApplication::Begin()
{
}

void kivWindowApplication::End()
{
}

bool kivWindowApplication::GetCommandLineArguments(int& argc, char**& argv)
{
    // Outside Begin the count is 0: the answer is false and the caller's variables stay untouched.
    if (argumentCount == 0)
        return false;
    argc = argumentCount;
    argv = argumentVector;
    return true;
}

kivUbo* kivWindowApplication::NewWindowNamed(unsigned long code)
{
    // The code is passed along as the object's parameter, but this class's NewUiObject makes a
    // kivWindow whatever it is.
    kivObject* made = NewObject(kFamilyUi, kKindWindow, code);
    auto* window = dynamic_cast<kivUbo*>(made);
    if (!window)
        delete made;
    return window;
}

void kivWindowApplication::Prepare(kivUbo* window, unsigned long code)
{
    // Common to windows made by code and from a layout. The application and the signature are set
    // before the window is built, so that both are there while it creates its content.
    window->Dynamic();
    window->Init();
    window->SetApplication(this);
    window->SetSignature(code);
}

kivUbo* kivWindowApplication::CreateWindowNamed(unsigned long code)
{
    kivUbo* window = NewWindowNamed(code);
    if (!window)
        return nullptr;
    Prepare(window, code);
    // AfterCreate must follow Create, since widgets such as kivUiSystemPopup finish there what
    // needs their native parts.
    window->Create();
    window->AfterCreate();
    return window;
}

kivUbo* kivWindowApplication::CreateWindowFromLayout(const char* layout)
{
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    kivTextFile text;
    // A null name, missing resources or a layout not found give null before any window is made.
    if (!layout || !resources || !resources->GetTextFile(layout, kLayoutType, text))
        return nullptr;
    return CreateWindowFromText(text);
}

// The whole text is checked before anything is made, so a damaged layout makes no
// half-built window.
kivUbo* kivWindowApplication::CreateWindowFromText(const kivText& layout)
{
    kivText error;
    // Check puts its reason into error, which is printed; the caller only sees null.
    if (!kivUiLayoutChecker::Check(layout, error))
    {
        std::printf("Window layout refused: %s\n", error.c_text());
        return nullptr;
    }
    kivXmlChunk whole;
    whole.get(layout);
    kivXmlChunk content;
    // Well-formed text may still lack the kiv element with its content, so this is tested
    // separately, also before a window exists.
    if (!whole.chunkOf("kiv").cname("content", &content, nullptr))
    {
        std::printf("Window layout refused: no kiv/content element\n");
        return nullptr;
    }
    // The layout's name element becomes the window's code, used both to make the window and as its
    // signature.
    const unsigned long code = content.chunkOf("name").toPureText().ToSignature();
    kivUbo* window = NewWindowNamed(code);
    if (!window)
        return nullptr;
    Prepare(window, code);
    // Takes the place of the Create and AfterCreate calls in CreateWindowNamed: the window is
    // built from the content element.
    window->CreateFromDescription(content);
    return window;
}

bool kivWindowApplication::SetupWindowFromLayout(kivObject* window, const char* layout)
{
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    kivTextFile text;
    // Fails before the window is touched; it is neither set up nor deleted here.
    if (!layout || !resources || !resources->GetTextFile(layout, kLayoutType, text))
        return false;
    return SetupWindowFromText(window, text);
}

bool kivWindowApplication::SetupWindowFromText(kivObject* window, const kivText& layout)
{
    // Anything but a kivUbo, null included, is refused and left to the caller.
    auto* ubo = dynamic_cast<kivUbo*>(window);
    if (!ubo)
        return false;
    ubo->Init();
    ubo->SetApplication(this);
    if (ubo->SetupFromText(layout))
        return true;
    // A window whose setup fails is deleted here, so the caller must not use its pointer
    // afterwards.
    delete ubo;
    return false;
}

void kivWindowApplication::OnOpenDocument(kivPath& path)
{
    auto* manager = dynamic_cast<kivWindowManager*>(GetWindowManager());
    if (!manager)
        return;
    // Only the front window is asked; if it takes no documents, or there is none, the path is
    // dropped.
    if (auto* receiver = dynamic_cast<kivUiDocumentReceiver*>(manager->GetFrontWindow(true)))
        receiver->OnOpenDocument(path);
}

void kivWindowApplication::OnQuitRequest()
{
    auto* manager = dynamic_cast<kivWindowManager*>(GetWindowManager());
    // Shutdown follows only if AskQuit agrees, so a refusal there keeps the application running.
    if (manager && manager->AskQuit())
        manager->Shutdown();
}

// Collects the paths among the arguments, made absolute. An argument starting with '-' is taken as
// an option with a value, and both are skipped; after "--" nothing is an option any more. So "-s x
// a.txt -- -b.txt" gives a.txt and -b.txt. Empty arguments are passed over.
std::vector<std::string> kivWindowApplication::DocumentsFromArguments(int argc, char** argv)
{
    std::vector<std::string> documents;
    bool options = true;
    // Starts at 1, as argv[0] is the program itself. The test of argv[i] also ends the loop at a
    // null entry.
    for (int i = 1; i < argc && argv && argv[i]; ++i)
    {
        const char* argument = argv[i];
        if (options && std::strcmp(argument, "--") == 0)
            options = false;
        else if (options && argument[0] == '-')
            ++i; // its value
        else if (argument[0])
            documents.push_back(Absolute(argument));
    }
    return documents;
}

void kivWindowApplication::OpenDocuments(int argc, char** argv)
{
    const std::vector<std::string> documents = DocumentsFromArguments(argc, argv);
    if (documents.empty())
        return;
    std::printf(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> kivApplication_AE_OpenDoc\n");
    for (const std::string& document : documents)
    {
        kivPath path(document.c_str());
        // The front window is looked up again for each document, so a window brought to the front
        // by one receives the next.
        OnOpenDocument(path);
    }
}
