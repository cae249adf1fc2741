#pragma once
#include "kivText.h"

class kivObject;
class kivUbo;
class kivWindow;

namespace VokeriApplication
{
// What the account windows share: they are sheets hanging on another window of the
// client, read their fields by first line, and type passwords into masked fields. UI
// thread only.
class AccountSheet
{
public:
    static constexpr const char* kNameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz _-.";
    static constexpr const char* kPasswordCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr const char* kMailCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-.@";

    // The window's OnCreatePrepare: the framework's, then a sheet, not modal, standing
    // over the window manager's window of that code (when it is open).
    static void Prepare(kivWindow& window, unsigned long parentCode);
    // Closes the window, then opens the registration window from its layout.
    static void OpenRegistration(kivWindow& window);
    // A masked field for the item names listed, null for any other.
    static kivObject* NewPasswordField(unsigned long name, unsigned long first, unsigned long second = 0);
    // The first line of the item's text.
    static kivText FirstLine(kivUbo& window, unsigned long item);
    // The character filter ('filC') of the item.
    static void SetFilter(kivUbo& window, unsigned long item, const char* characters);
    // False while the main window closes (and so every sheet with it): a sheet that
    // goes then leaves the connection alone.
    static bool MainWindowStays(kivUbo& window);
};
}
