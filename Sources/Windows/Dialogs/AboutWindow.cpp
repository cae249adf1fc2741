/*
 * Fills the about window's texts when it opens, from the constants below and the two web addresses
 * of the class. Localising runs first, so it does not touch the texts composed here.
 */
#include "Windows/Dialogs/AboutWindow.h"

#include "Windows/WindowTexts.h"
#include "kivText.h"

#include <string>

namespace VokeriApplication
{
namespace
{
constexpr char kProductLine[] = "Vokeri, by Vokeri Labs";
constexpr char kMakerLine[] = "Copyright Vokeri Labs. All rights reserved.";
constexpr char kVersion[] = "3.0.2.0";
constexpr char kBuildDay[] = "100623";
constexpr char kClientBuild[] = "110712";
constexpr char kEngineBuild[] = "111458";

// Two texts on two lines.
kivText Lines(const char* first, const char* second)
{
    kivText text(first);
    text.AddSysCR();
    text.Add(second);
    return text;
}

// Two blocks, client and then engine, with an empty line between them. Both share the version and
// the day and differ only in the build, so a change of kVersion or kBuildDay shows in both.
kivText VersionLines()
{
    kivText text;
    // The second argument is empty, so the line ends with a space after the version.
    text.AddStdFormat("Client %s %s", kVersion, "");
    text.AddSysCR();
    text.AddStdFormat("(%s %s)", kBuildDay, kClientBuild);
    text.AddSysCR();
    text.AddSysCR();
    text.AddStdFormat("Engine %s %s", kVersion, "");
    text.AddSysCR();
    text.AddStdFormat("(%s %s)", kBuildDay, kEngineBuild);
    return text;
}
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
}

void AboutWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    SetItemNameText(kivCode("abt0"), Lines(kProductLine, kProductWebAddress));
    GetItemNamed(kivCode("abin"), kivCode("abt1"))->SetText(VersionLines());
    SetItemNameText(kivCode("abt2"), Lines(kMakerLine, kMakerWebAddress));
}
}
