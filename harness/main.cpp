#include "CommandLineOverrides.h"
#include "Settings.h"
#include "SystemFolders.h"
#include "Versions.h"

#include <cstdio>
#include <cstring>

// A command-line host of the engine. It takes the desktop client's command line
// ("-prefspath", "-user", "-pass"); with --info it reports who the engine says it is
// and where it keeps its files.
int main(int argc, char** argv)
{
    bool info = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--info") == 0)
            info = true;
    if (!info)
    {
        std::fprintf(stderr, "usage: %s --info [-prefspath PATH] [-user NAME] [-pass PASSWORD]\n", argv[0]);
        return 2;
    }

    Vokeri::CommandLineOverrides::Process(argc, argv);
    Vokeri::Versions versions;
    Vokeri::Settings settings;
    Vokeri::Text preferences;
    settings.BuildPrefsPath(preferences);

    std::printf("engine identity: %s\n", versions.AllTogether().c_str());
    std::printf("interface language: %s\n", Vokeri::Versions::LocaleGetLanguage().c_str());
    std::printf("preferences file: %s\n", preferences.c_str());
    std::printf("application support: %s\n", SystemFolders::ApplicationSupportFolder().c_str());
    return 0;
}
