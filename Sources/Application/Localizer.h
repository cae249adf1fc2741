#pragma once
#include "kivText.h"

#include <string>

class kivUbo;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The client's front end to the engine's text database: texts hold keys between a
// closing and an opening square bracket ("]Friends["), which the engine translates.
// One per application; it must have its engine (SetClient) before any window opens.
// Main thread only.
class Localizer
{
public:
    virtual ~Localizer();

    void SetClient(Vokeri::IClient* client);

    // The translation, valid until the next Str or AllStr call (one shared result).
    const char* Str(const char* key);
    // Str of the key put between its brackets ("*USEREVENT_DND" asks for "]*USEREVENT_DND[").
    const char* AllStr(const char* key);
    // A translation the caller may keep.
    kivText Text(const char* key);
    kivText Text(const kivText& key);
    // Translates, depth first, the text of the item and of every descendant that holds
    // a "]".
    void Panel(kivUbo* item);

private:
    Vokeri::IClient* client = nullptr; // not owned
};
}
