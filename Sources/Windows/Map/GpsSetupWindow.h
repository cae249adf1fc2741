#pragma once
#include "Windows/EngineTask.h"
#include "kivWindow.h"

#include <string>

namespace VokeriApplication
{
// The GPS settings window 'gpss': how often the position is posted and the city it is
// taken from (no device is read). Saving stores both, has the engine look the city up
// and take the new period into use. The look-up waits for the service off the UI
// thread, with Save off meanwhile; the window closes once it has answered. UI thread
// only.
class GpsSetupWindow : public kivWindow
{
public:
    struct UpdateTime
    {
        const char* label; // a phrase of the text database
        long seconds;      // kEndOfTimes ends the table
    };
    static constexpr long kEndOfTimes = 999;
    static const UpdateTime cUpdateTimes[];

    static constexpr char kPlaceSetting[] = "ui.windowposition.GpsSetup";
    static constexpr char kUpdateTimeSetting[] = "public.gps.updatetime";
    static constexpr char kCitySetting[] = "public.gps.city";
    static constexpr char kPositionSetting[] = "public.gps.position";
    // The outside page that locates a computer by its internet address.
    static constexpr char kAddressLocatorSetting[] = "private.gps.addresslocator";
    static constexpr char kDefaultAddressLocator[] = "https://whereami.vokeri.example/";

    ~GpsSetupWindow() override;

    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;
    // Drops the answer of a look-up that still waits.
    void Destroy() override;

    // The engine's look-up of the city.
    const EngineTask& Locating() const { return locating; }

private:
    // Fills 'gpsu' with the periods, the one of these seconds (else the first) chosen.
    void LoadUpdateTime(long seconds);
    void Save();
    std::string Setting(const char* key);

    EngineTask locating;
};
}
