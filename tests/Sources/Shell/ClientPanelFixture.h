#pragma once
// The main panel headless: a client application on a hand-driven clock whose engine is
// a RecordingClient, whose windows are plain objects that note every command they and
// their items 'pane' and ('pane', 'disp') receive, and whose panel is a ClientPanel
// that notes what it does with the sound instead of opening a device. The panel is
// built from the test layout below inside the window 'main'.
#include "Shell/ClientPanel.h"
#include "Widgets/UiStatusBlinker.h"
#include "Windows/WindowFixture.h"
#include "Widgets/vokeUiTalkButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace paneltest
{
using uitest::CodeText;
using windowtest::Journal;

// An item of a test window that notes the commands it gets as "<path> <code> <value>".
class CommandRecorder : public kivUbo
{
public:
    CommandRecorder(Journal& journal, std::string path) : journal(journal), path(std::move(path)) {}
    bool HasChilds() override { return true; }
    bool OnCommand(unsigned long code, unsigned long value, void* data) override
    {
        journal.push_back(path + " " + CodeText(code) + " " + std::to_string(value));
        return kivUbo::OnCommand(code, value, data);
    }
    CommandRecorder* Add(unsigned long name, const std::string& childPath)
    {
        auto* child = new CommandRecorder(journal, childPath);
        child->Dynamic();
        child->SetSignature(name);
        ChildsAdd(child);
        return child;
    }

private:
    Journal& journal;
    std::string path;
};

// A secondary window: its commands and those of ('pane') and ('pane', 'disp') are noted.
class CommandWindow : public wintest::TestWindow
{
public:
    CommandWindow(Journal& journal, Journal& commands) : wintest::TestWindow(journal), commands(commands) {}
    void Create() override
    {
        wintest::TestWindow::Create();
        if (GetSignature() == kivCode("main"))
            return;
        const std::string code = CodeText(GetSignature());
        auto* pane = new CommandRecorder(commands, code + "/pane");
        pane->Dynamic();
        pane->SetSignature(kivCode("pane"));
        ChildsAdd(pane);
        pane->Add(kivCode("disp"), code + "/pane/disp");
    }
    bool OnCommand(unsigned long code, unsigned long value, void* data) override
    {
        commands.push_back(CodeText(GetSignature()) + " " + CodeText(code) + " " + std::to_string(value));
        return wintest::TestWindow::OnCommand(code, value, data);
    }

private:
    Journal& commands;
};

// A lamp, meter or dial as the panel sees one: it keeps its value, active state and
// attributes ('trec').
class RecordingItem : public kivUbo
{
public:
    void SetActive(bool on) override { active = on; }
    bool IsActive() override { return active; }
    void SetValue(long newValue) override { value = newValue; }
    long GetValue() override { return value; }
    void SetAttribute(unsigned long code, long attributeValue) override
    {
        attributes[CodeText(code)] = attributeValue;
        kivUbo::SetAttribute(code, attributeValue);
    }
    using kivUbo::SetAttribute;

    bool active = true;
    long value = 0;
    std::map<std::string, long> attributes;
};

// The panel, with the sound device replaced by notes.
class TestPanel : public VokeriApplication::ClientPanel
{
public:
    explicit TestPanel(Journal& sound) : sound(sound) {}
    bool soundDevice = true;

protected:
    bool StartSound() override
    {
        sound.push_back("start");
        return soundDevice;
    }
    void StopSound() override { sound.push_back("stop"); }
    void MuteSound(bool on) override { sound.push_back(on ? "mute" : "unmute"); }

private:
    Journal& sound;
};

// Its windows are CommandWindows, but for the codes a test gives a maker
// (MakeWindowsWith: a real window class as a windowtest::Headless noting its close in
// `closed`).
class TestClientApplication : public windowtest::ClockedClientApplication
{
public:
    TestClientApplication() { AdoptEngine(engine); }

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("GrUi") && kind == kivCode("iWin"))
        {
            opened.push_back(CodeText(param));
            kivObject* made = MadeWindow(param);
            return made ? made : new CommandWindow(journal, commands);
        }
        if (family == kivCode("GrUi") && kind == kivCode("trec"))
            return new RecordingItem;
        if (family == kivCode("GrUi") && kind == kivCode("tpan"))
            return new TestPanel(sound);
        return windowtest::ClockedClientApplication::OnNewObject(family, kind, param);
    }

    RecordingClient* engine = new RecordingClient; // owned by the application
    Journal commands;                              // "<window>[/<item>...] <code> <value>"
    Journal opened;                                // window codes made
    Journal sound;
};

// The four-character code of a text, for names the tests hold in variables.
using windowtest::Code;

inline std::string Item(const char* kind, const char* name, const std::string& attributes = "", const char* text = "")
{
    return std::string("<item><kind>") + kind + "</kind><name>" + name + "</name><position>0,0</position>" +
           "<size>40,20</size><text>" + text + "</text><attributes><attribute><name>visi</name><value>1</value>" +
           "</attribute>" + attributes + "</attributes></item>";
}

inline std::string Child(const char* layout)
{
    return std::string("<attribute><name>chil</name><value>") + layout + "</value></attribute>";
}

// The panel's items by the framework's kinds (texts, buttons, check boxes, knobs, images)
// and a recording item for the replay button and 'mus0'; the panel makes its own widgets
// for the lamps, meters, dial, talk button and presets whatever the kind.
inline std::string PanelLayout()
{
    std::string items;
    for (const char* text :
         {"titl", "inf0", "inft", "infc", "pttT", "onai", "peop", "pein", "chds", "chat", "tilo", "tico", "nosd"})
        items += Item("iBst", text);
    for (const char* button : {"talh", "fiin", "fidc", "scin", "scdc", "gope", "goch"})
        items += Item("iBbt", button);
    for (const char* control : {"talk", "last"})
        items += Item("trec", control);
    for (const char* box : {"hold", "nodi", "mute", "thru", "atko", "sele"})
        items += Item("iBck", box);
    for (const char* knob : {"inpV", "outV"})
        items += Item("iBrt", knob);
    for (const char* image : {"heim", "chic", "usic", "paDS", "enli", "enta", "yeli"})
        items += Item("iBim", image);
    for (const char* lamp :
         {"noSV", "noCD", "noCH", "stAD", "stNA", "erSE", "erCE", "mus0", "meti", "meto", "metb", "sign", "disp"})
        items += Item("trec", lamp);
    for (const char* preset : {"pre0", "pre1", "pre2", "pre3", "pre4", "pre5"})
        items += Item("iCon", preset, Child("preset.xml"));
    return "<kiv><content><size>320,480</size><itemslist>" + items + "</itemslist></content></kiv>";
}

// Window codes the panel opens; each has a layout in the test resources.
const char* const kWindowCodes[] = {"peLi", "chDe", "chLi", "mebx", "smsg", "lgin", "setp", "regi", "uspr", "admr",
                                    "adfc", "admi", "chmo", "nume", "nuin", "nuab", "abou", "aupl", "aure", "autk",
                                    "blnd", "geow", "gpss", "peWi", "phot", "plut", "pwch", "spct", "tahi"};

class ClientPanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteResources();
        ASSERT_TRUE(app.StartWith(folder / "Test.frs"));
    }

    void TearDown() override
    {
        if (panel)
            panel->OnClose();
        app.ExitClosed();
        app.Exit();
        // Engine tasks that windows left end before the fake engine goes.
        engine().stall.Open();
        VokeriApplication::EngineTask::AwaitThreads();
    }

    void WriteResources()
    {
        const std::string root = folder / "Test.frs";
        std::filesystem::create_directories(root + "/layouts");
        std::filesystem::create_directories(root + "/aux");
        TempFolder::WriteFile(root + "/kiv.frs", "");
        TempFolder::WriteFile(root + "/layouts/holder.xml", "<kiv><content><itemslist>" +
                                                                Item("tpan", "pane", Child("panel.xml")) +
                                                                "</itemslist></content></kiv>");
        TempFolder::WriteFile(root + "/layouts/panel.xml", PanelLayout());
        TempFolder::WriteFile(root + "/layouts/preset.xml", "<kiv><content><itemslist>" + Item("iBst", "freq") +
                                                                Item("iBim", "ligh") + "</itemslist></content></kiv>");
        for (const char* code : kWindowCodes)
            TempFolder::WriteFile(root + "/layouts/" + code + ".xml",
                                  std::string("<kiv><content><name>") + code + "</name></content></kiv>");
        TempFolder::WriteFile(root + "/layouts/photopane.xml", "<kiv><content><itemslist>" + Item("iBst", "cntr") +
                                                                   Item("iBim", "phim") +
                                                                   "</itemslist></content></kiv>");
        TempFolder::WriteFile(root + "/aux/online.raw", std::string(10, '\x01'));
    }

    // The main window with the panel in it, opened (the engine gets it as its delegate).
    void OpenPanel()
    {
        mainWindow = app.CreateWindowNamed(kivCode("main"));
        ASSERT_NE(mainWindow, nullptr);
        ASSERT_TRUE(mainWindow->SetupChildsFromFile("holder.xml"));
        panel = dynamic_cast<TestPanel*>(mainWindow->FindItemNamed(kivCode("pane")));
        ASSERT_NE(panel, nullptr);
        engine().Clear();
        app.commands.clear();
        app.opened.clear();
    }

    // Opens the window of the code as the user would have.
    kivUbo* OpenWindow(const char* code) { return app.Manager()->SetFocusOrCreate(Code(code)); }

    // A user-interface tick: the panel's pump once.
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            app.clock.Advance(VokeriApplication::ClientPanel::kUiPeriod + 1e-6);
    }

    // The engine reads the panel made off the UI thread end, and the ticks after take
    // them (a read asked for while another ran starts only once that one has ended):
    // people's details and the rights that choose an administration window.
    void TakeDetails()
    {
        for (const VokeriApplication::EngineTask* task :
             {&panel->PersonDetails(), &panel->OnAirDetails(), &panel->AdministrationAccess()})
            for (int turn = 0; turn < 3 && task->Pending(); ++turn)
                windowtest::AwaitTask(app.clock, *task);
    }

    // A channel search the panel started off the UI thread ends (a second one started
    // meanwhile runs after it).
    void AwaitSearch()
    {
        for (int turn = 0; turn < 3 && panel->ChannelSearching().Pending(); ++turn)
            windowtest::AwaitTask(app.clock, panel->ChannelSearching());
    }

    std::string Text(const char* item)
    {
        kivText text;
        panel->GetItemNameText(Code(item), text);
        return text.c_text();
    }
    long Value(const char* item) { return panel->GetItemNameValue(Code(item)); }
    bool Visible(const char* item) { return panel->GetItemNamed(Code(item))->IsVisible(); }
    // Lamps answer whether they are lit, the talk button whether talking is allowed.
    bool Active(const char* item)
    {
        kivUbo* found = panel->GetItemNamed(Code(item));
        if (auto* lamp = dynamic_cast<UiStatusBlinker*>(found))
            return lamp->IsLit();
        if (auto* talk = dynamic_cast<vokeUiTalkButton*>(found))
            return talk->IsTalkEnabled();
        return found->IsActive();
    }
    // A hit on the item, with the value it shows first.
    void Hit(const char* item, long value)
    {
        panel->SetItemNameValue(Code(item), value);
        panel->OnHitName(Code(item));
    }
    std::string PresetText(int n)
    {
        kivText text;
        panel->GetItemNamed(kivCode("pre0") + static_cast<unsigned long>(n), kivCode("freq"))->GetText(text);
        return text.c_text();
    }

    RecordingClient& engine() { return *app.engine; }

    TempFolder folder;
    TestClientApplication app;
    kivUbo* mainWindow = nullptr;
    TestPanel* panel = nullptr;
};
}
