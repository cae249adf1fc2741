/*
 * Gives the tests a filled engine, an opened window with pointers to its strip and panes, and
 * short helpers to read and operate them. SetUp fills the engine and OpenWindow then builds the
 * window from it, so a test changes the engine between the two to alter what the window opens
 * with. The helpers go through the strip or window and work only after OpenWindow.
 */
#pragma once
// The people window headless, on a fake engine that knows four people on the channel,
// the engine's default groups and one more group past the profile pane's last box.
#include "Windows/People/PeoplePane.h"
#include "Windows/People/PeoplePane_people.h"
#include "Windows/People/PeoplePane_profile.h"
#include "Windows/People/PeopleWindow.h"
#include "Windows/Dialogs/UserDialogWindow.h"
#include "Windows/WindowFixture.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace windowtest
{
class PeopleWindowFixture : public WindowFixture
{
protected:
    static constexpr int kOwnId = 10;

    void SetUp() override
    {
        app.Register<VokeriApplication::PeopleWindow>("peLi");
        app.Register<VokeriApplication::UserDialogWindow>("usdl");
        WindowFixture::SetUp();
        engine().userId = kOwnId;
        AddPerson(kOwnId, "Me");
        AddPerson(11, "Anna");
        AddPerson(12, "JOANNE");
        AddPerson(13, "Bob");
        AddPerson(14, "hannah");
        // The order is the row order of the groups pane: row 4 is Group A, row 8 is Group E. Tests
        // also index this list directly, so a new group belongs at the end.
        engine().groups = {{0, "All", {10, 11, 12, 13, 14}},
                           {1, "Channel", {10, 11, 12, 13, 14}},
                           {2, "Friends", {11}},
                           {3, "Blocked", {}},
                           {100, "Group A", {12}},
                           {101, "Group B", {}},
                           {102, "Group C", {}},
                           {103, "Group D", {}},
                           {104, "Group E", {11}}};
    }

    void AddPerson(int id, const char* name)
    {
        // Creates the entry if the id is new, otherwise overwrites its fields.
        Vokeri::UserInfo& person = engine().people[id];
        person.id = id;
        person.name = name;
        person.code = "c" + std::to_string(id);
    }

    void OpenWindow()
    {
        window = Open<VokeriApplication::PeopleWindow>("peLi");
        // A failed assertion here leaves only this helper, not the calling test, which would go on
        // with null pointers.
        ASSERT_NE(window, nullptr);
        strip = dynamic_cast<VokeriApplication::PeoplePane*>(window->GetItemNamed(kivCode("pane")));
        ASSERT_NE(strip, nullptr);
        people = dynamic_cast<VokeriApplication::PeoplePane_people*>(strip->GetItemNamed(kivCode("peop")));
        profile = dynamic_cast<VokeriApplication::PeoplePane_profile*>(strip->GetItemNamed(kivCode("prof")));
        ASSERT_NE(people, nullptr);
        ASSERT_NE(profile, nullptr);
        // Awaited so that a test starts with the details loaded and no request still changing the
        // rows.
        TakeDetails(people->Details());
    }

    void TakeDetails(const VokeriApplication::PeopleDetailsFetch& fetch) { AwaitTask(fetch); }

    kivUbo* Pane(const char* name) { return strip->GetItemNamed(Code(name)); }
    // The rows are the children of the "cont" item in the pane's "list", counted from 0.
    kivUbo* Rows(const char* pane) { return Pane(pane)->GetItemNamed(kivCode("list"), kivCode("cont")); }
    kivUbo* Row(const char* pane, long i) { return Rows(pane)->GetItemIndex(i); }
    std::vector<std::string> Names(const char* pane)
    {
        std::vector<std::string> names;
        for (long i = 0; i < Rows(pane)->GetCount(); ++i)
            names.push_back(Text(Row(pane, i)->GetItemNamed(kivCode("name"))));
        return names;
    }
    // Hits the row's own "sele" item, as a click on the row would.
    void Choose(const char* pane, long row) { Row(pane, row)->GetItemNamed(kivCode("sele"))->OnHit(); }
    void Hit(kivUbo* parent, const char* item) { parent->GetItemNamed(Code(item))->OnHit(); }
    void Type(const char* keys)
    {
        // The keys go to the window, so its routing to the panes is tested too. The cast keeps
        // characters above 127 from turning negative where char is signed.
        for (const char* key = keys; *key; ++key)
            window->OnKeyDown(static_cast<unsigned char>(*key));
    }
    // Moves the test clock, so timers fire without real waiting.
    void Pass(double seconds) { app.clock.Advance(seconds); }
    bool Shown(kivUbo* parent, const char* item) { return parent->GetItemNamed(Code(item))->IsVisible(); }
    // 0 with the groups in view, -330 with the people, -660 with the profile.
    long StripX() { return strip->GetPosition().h; }

    // These four are null until OpenWindow sets them.
    Headless<VokeriApplication::PeopleWindow>* window = nullptr;
    VokeriApplication::PeoplePane* strip = nullptr;
    VokeriApplication::PeoplePane_people* people = nullptr;
    VokeriApplication::PeoplePane_profile* profile = nullptr;
};
}
