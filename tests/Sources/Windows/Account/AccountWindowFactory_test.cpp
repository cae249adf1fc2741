#include "AudioTestWindow.h"
#include "LoginWindow.h"
#include "PwChangeWindow.h"
#include "RegistrationWindow.h"
#include "SetupWindow.h"

#include "AccountWindowFixture.h"

#include <cstdlib>
#include <vector>
#include <gtk/gtk.h>

using namespace VokeriApplication;

namespace
{
using AccountWindowFactoryTest = accounttest::AccountWindowFixture;

template <typename Window>
bool Is(kivUbo* window)
{
    return dynamic_cast<Window*>(window) != nullptr;
}
}

// The way the main panel's menu opens them: the window manager finds the layout by the
// code and the application's factory makes the class; the layout holds every item the
// class names.
TEST_F(AccountWindowFactoryTest, EachCodeOpensItsClassFromAFullLayoutAsASheet)
{
    setenv("JACK_NO_START_SERVER", "1", 1); // the preferences list the sound devices
    const struct
    {
        const char* code;
        bool (*is)(kivUbo*);
        const char* parent;
        std::vector<const char*> items; // every item the window's code names
    } windows[] = {
        {"lgin", Is<LoginWindow>, "main", {"unam", "pasw", "mod0", "mod1", "Okay", "Canc", "clea", "Crac", "Reco"}},
        {"regi", Is<RegistrationWindow>, "main",
         {"usna", "pas1", "pas2", "emai", "info", "stts", "prog", "GoRe", "Canc", "Done", "clea", "StRe"}},
        {"pwch", Is<PwChangeWindow>, "main", {"pas1", "pas2", "stts", "Okay", "Canc"}},
        {"setp", Is<SetupWindow>, "main",
         {"Inps", "Outs", "hotk", "hots", "cbso", "dbsv", "dsup", "flta", "nmau", "enlo", "dxau", "inco", "edpo",
          "Okay", "Canc", "test", "Crac"}},
        {"tsta", Is<AudioTestWindow>, "setp",
         {"run0", "run1", "run2", "run3", "sto0", "sto1", "sto2", "sto3", "lvin", "lvou", "Okay"}}};
    for (const auto& w : windows)
    {
        kivUbo* opened = app->Manager()->SetFocusOrCreate(Code(w.code));
        ASSERT_NE(opened, nullptr) << w.code;
        EXPECT_TRUE(w.is(opened)) << w.code;
        for (const char* item : w.items)
            EXPECT_NE(opened->FindItemNamed(Code(item)), nullptr) << w.code << " holds " << item;
        kivUbo* parent = app->Manager()->FindWindowNamed(Code(w.parent));
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(opened->GetNativeWindowRef())),
                  GTK_WINDOW(parent->GetNativeWindowRef()))
            << w.code << " stands over " << w.parent;
        EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(opened->GetNativeWindowRef()))) << w.code;
    }
    kivUbo* registration = app->CreateWindowFromLayout("registration.xml");
    EXPECT_TRUE(Is<RegistrationWindow>(registration)) << "the registration's layout opens by file name too";
}
