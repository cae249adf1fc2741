#pragma once
#include "kivWindow.h"

namespace VokeriApplication
{
// The about window 'abou': the product and its web address ('abt0'), the client's and
// the engine's version and build lines ('abt1' in 'abin'), the maker's notice and web
// address ('abt2'). UI thread only.
class AboutWindow : public kivWindow
{
public:
    ~AboutWindow() override;

    void OnOpen() override;
    // Only keeps the window from being minimised.
    void OnCreatePrepare() override;

    static constexpr char kProductWebAddress[] = "https://www.vokeri.example";
    static constexpr char kMakerWebAddress[] = "https://maker.vokeri.example";
};
}
