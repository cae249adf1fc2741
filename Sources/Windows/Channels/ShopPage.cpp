/*
 * Gets the shop page's address through the engine and hands it to the main panel only once
 * IsWebAddress has accepted it. A null engine yields an empty address, which goes through the same
 * check.
 */
#include "Windows/Channels/ShopPage.h"

#include "IClient.h"
#include "Windows/MainPane.h"
#include "Services/ServicePages.h"
#include "Application/WebAddress.h"

#include <cstdio>

namespace VokeriApplication
{
std::string ShopPage::Address(Vokeri::IClient* engine)
{
    return engine ? ServicePages::Address(*engine, ServicePages::kShopPage) : std::string();
}

bool ShopPage::Open(kivUbo& window, Vokeri::IClient* engine)
{
    const std::string address = Address(engine);
    if (!IsWebAddress(address))
    {
        std::printf("Shop page refused: only http and https addresses are opened\n");
        return false;
    }
    return MainPane::OpenInBrowser(window, address.c_str());
}
}
