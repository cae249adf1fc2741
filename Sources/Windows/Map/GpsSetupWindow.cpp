/*
 * Shows the stored period, city and position on opening, and on Save writes the period and city
 * through the engine and starts the city look-up as an EngineTask. The look-up runs on the task's
 * thread and uses only the engine; the step after it runs on the UI thread, applies the settings
 * and destroys the window. Destroy drops a look-up still pending, so that step cannot run on a
 * closed window, but values already written stay stored.
 */
#include "Windows/Map/GpsSetupWindow.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/MainPane.h"
#include "Services/ServicePages.h"
#include "Application/UiWindowPosition.h"
#include "Windows/WindowTexts.h"
#include "kivObjectsList.h"
#include "kivText.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kPeriods = kivCode("gpsu");
constexpr unsigned long kCity = kivCode("city");
constexpr unsigned long kSave = kivCode("Okay");

// The decimal value of the text; 0 when it is none.
long DecimalValue(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The number must fill the text: "60" gives 60, while "60s" and an empty text give 0. No
    // period has 0 seconds, so LoadUpdateTime then chooses the first.
    return end != text.c_str() && *end == '\0' ? value : 0;
}
}

// The last row only ends the table: the loop in LoadUpdateTime stops at it and the count in Save
// leaves it out. A new period must go before it.
const GpsSetupWindow::UpdateTime GpsSetupWindow::cUpdateTimes[] = {
    {"15 secondi", 15},
    {"1 minuto", 60},
    {"5 minuti", 300},
    {"", kEndOfTimes},
};

GpsSetupWindow::~GpsSetupWindow() = default;

void GpsSetupWindow::OnCreatePrepare()
{
    SetAttribute(kivCode("Mini"), 0L);
    SetAttribute(kivCode("ReDr"), 1L);
}

void GpsSetupWindow::OnOpen()
{
    WindowTexts::Localize(*this);
    UiWindowPosition::Load(kPlaceSetting, this);
    SetItemNameActive(kivCode("gpsd"), false);
    SetItemNameActive(kivCode("mod0"), false);
    SetItemNameFamilyValue(kivCode("mod0"), 0, 1, false);
    LoadUpdateTime(DecimalValue(Setting(kUpdateTimeSetting)));
    SetItemNameText(kCity, Setting(kCitySetting).c_str());
    const kivText position(Setting(kPositionSetting).c_str());
    SetItemNameText(kivCode("lati"), position.Item(0, ','));
    SetItemNameText(kivCode("long"), position.Item(1, ','));
}

void GpsSetupWindow::Destroy()
{
    locating.Drop();
    kivWindow::Destroy();
}

void GpsSetupWindow::OnClose()
{
    UiWindowPosition::Save(kPlaceSetting, this);
    kivWindow::OnClose();
}

void GpsSetupWindow::OnHitName(unsigned long name)
{
    switch (name)
    {
    case kSave:
        Save();
        return;
    case kivCode("Canc"):
        Destroy();
        return;
    case kivCode("Gmap"):
        if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
            MainPane::OpenInBrowser(*this, ServicePages::Address(*engine, ServicePages::kLocatePlacePage).c_str());
        return;
    case kivCode("Geob"):
    {
        const std::string locator = Setting(kAddressLocatorSetting);
        MainPane::OpenInBrowser(*this, locator.empty() ? kDefaultAddressLocator : locator.c_str());
        return;
    }
    case kivCode("mode"):
        return;
    default:
        kivWindow::OnHitName(name);
    }
}

void GpsSetupWindow::LoadUpdateTime(long seconds)
{
    kivObjectsList labels;
    std::vector<kivText> texts;
    long chosen = 0;
    for (long i = 0; cUpdateTimes[i].seconds != kEndOfTimes; ++i)
    {
        texts.emplace_back(WindowTexts::Text(*this, cUpdateTimes[i].label).c_str());
        if (cUpdateTimes[i].seconds == seconds)
            chosen = i;
    }
    // Pointers are taken only once the vector is complete, since a growing vector moves its texts
    // and would leave earlier pointers dangling.
    for (kivText& text : texts)
        labels.push_back(&text);
    kivUbo* periods = GetItemNamed(kPeriods);
    if (!periods)
        return;
    periods->SetAttributeObject(kivCode("cont"), &labels);
    periods->SetValue(chosen);
}

void GpsSetupWindow::Save()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    // Refuses a second save while a look-up is pending, whatever the state of the button.
    if (!engine || locating.Pending())
        return;
    long chosen = GetItemNameValue(kPeriods);
    // Four rows less the end row leave 3 periods, so 0 to 2 are valid; any other value falls back
    // to the first, 15 seconds.
    const long count = static_cast<long>(sizeof(cUpdateTimes) / sizeof(cUpdateTimes[0])) - 1;
    if (chosen < 0 || chosen >= count)
        chosen = 0;
    std::string seconds = std::to_string(cUpdateTimes[chosen].seconds);
    engine->WriteSetting(kUpdateTimeSetting, seconds);
    kivText city;
    if (kivUbo* item = GetItemNamed(kCity))
        item->GetText(city);
    std::string cityText = city.c_text();
    // Stored before the look-up starts, because the look-up is given no city as an argument.
    engine->WriteSetting(kCitySetting, cityText);
    // The look-up's outcome is not told: the position the service found shows on the map.
    locating.Start(
        *this, *engine, [](Vokeri::IClient& client) { client.SetUserLocationFromAddress(); },
        [this, engine] {
            // The settings are applied before Destroy, which drops the very task that is running
            // this step; the step survives that because OnTimerCallback calls a copy of it.
            engine->ApplyRuntimeSettings();
            Destroy();
        });
    SetItemNameActive(kSave, false);
}

std::string GpsSetupWindow::Setting(const char* key)
{
    // Stays empty when there is no engine to ask.
    std::string value;
    if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
        engine->ReadSetting(key, value);
    return value;
}
}
