#pragma once
#include <string>

namespace Vokeri
{
// A server notice: a text and up to four buttons whose flags tell the notice window
// what pressing each does. The engine only carries it.
struct ServiceMessageData
{
    static constexpr int kButtons = 4;

    struct Button
    {
        std::string text;
        std::string url;
        bool urlInBrowser = false;
        bool reconnect = false;
        bool quit = false;
    };

    std::string mainText;
    Button buttons[kButtons];
    bool mainDisconnect = false;
};
}
