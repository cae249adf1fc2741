#pragma once
#include <string>

class kivUbo;

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The service's online shop page, where administration credits and channels are
// bought: its address among the service pages, and opening it in the desktop's browser
// through the main panel. UI thread only.
class ShopPage
{
public:
    // "" without an engine or when the service pages' server setting is malformed.
    static std::string Address(Vokeri::IClient* engine);
    // False when the address is not a web address or no main panel takes it.
    static bool Open(kivUbo& window, Vokeri::IClient* engine);
};
}
