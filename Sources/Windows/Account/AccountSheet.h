#pragma once
#include "kivText.h"

class kivObject;
class kivUbo;
class kivWindow;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
class ClientApplication;
class Localizer;

// What the account windows share: they are sheets hanging on another window of the
// client, they translate their texts, reach the engine, read their fields by first
// line, and type passwords into masked fields. UI thread only.
class AccountSheet
{
public:
    static constexpr const char* kNameCharacters =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz _-.";
    static constexpr const char* kPasswordCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr const char* kMailCharacters =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-.@";

    // The window's OnCreatePrepare: the framework's, then a sheet, not modal, standing
    // over the window manager's window of that code (when it is open).
    static void Prepare(kivWindow& window, unsigned long parentCode);
    // Closes the window, then opens the registration window from its layout.
    static void OpenRegistration(kivWindow& window);
    // The client application the window belongs to; null in another application.
    static ClientApplication* ApplicationOf(kivUbo& window);
    // The engine; null before start-up made it and after the end.
    static Vokeri::IClient* EngineOf(kivUbo& window);
    // The localiser translates the window's texts.
    static void Translate(kivUbo& window);
    // The localised text of a key such as "]Password too short.[" (the key itself
    // without a localiser).
    static kivText Text(kivUbo& window, const char* key);
    // A masked field for the item names listed, null for any other.
    static kivObject* NewPasswordField(unsigned long name, unsigned long first, unsigned long second = 0);
    // The first line of the item's text.
    static kivText FirstLine(kivUbo& window, unsigned long item);
    // The character filter ('filC') of the item.
    static void SetFilter(kivUbo& window, unsigned long item, const char* characters);
    // The pane of the main window gets the command; nothing when no main window is open.
    static void TellMainPane(kivUbo& window, unsigned long command);
    // False while the main window closes (and so every sheet with it): a sheet that
    // goes then leaves the connection alone.
    static bool MainWindowStays(kivUbo& window);
};
}
