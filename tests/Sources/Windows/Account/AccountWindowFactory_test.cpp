/*
 * Opens the account windows by code through the window manager and checks that each has the
 * expected class and stands, not modal, over its parent window. The registration window is also
 * opened by its layout's file name.
 */
#include "Windows/Account/AudioTestWindow.h"
#include "Windows/Account/LoginWindow.h"
#include "Windows/Account/PwChangeWindow.h"
#include "Windows/Account/RegistrationWindow.h"
#include "Windows/Account/SetupWindow.h"

#include "Windows/Account/AccountWindowFixture.h"

#include <cstdlib>
#include <gtk/gtk.h>

using namespace VokeriApplication;

namespace
{
using AccountWindowFactoryTest = accounttest::AccountWindowFixture;

template <typename Window>
bool Is(kivUbo* window)
{
    // A null window gives false. Each instance has the same signature, so the table below can hold
    // them as plain function pointers.
    return dynamic_cast<Window*>(window) != nullptr;
}
}

// The way the main panel's menu opens them: the window manager finds the layout by the
// code and the application's factory makes the class.
TEST_F(AccountWindowFactoryTest, EachCodeOpensItsClassFromItsLayoutAsASheet)
{
    // Keeps the JACK library from starting a sound server when the devices are listed, so it has
    // to be set before 'setp' opens.
    setenv("JACK_NO_START_SERVER", "1", 1); // the preferences list the sound devices
    // The order counts: 'tsta' stands over 'setp', which must already be open when its parent is
    // looked up. No window is closed between the rows.
    const struct
    {
        const char* code;
        bool (*is)(kivUbo*);
        const char* parent;
    } windows[] = {{"lgin", Is<LoginWindow>, "main"},
                   {"regi", Is<RegistrationWindow>, "main"},
                   {"pwch", Is<PwChangeWindow>, "main"},
                   {"setp", Is<SetupWindow>, "main"},
                   {"tsta", Is<AudioTestWindow>, "setp"}};
    for (const auto& w : windows)
    {
        kivUbo* opened = app->Manager()->SetFocusOrCreate(Code(w.code));
        ASSERT_NE(opened, nullptr) << w.code;
        EXPECT_TRUE(w.is(opened)) << w.code;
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
