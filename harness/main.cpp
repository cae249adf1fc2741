#include "SystemFolders.h"

#include <cstdio>
#include <cstring>

// A command-line host of the engine. For now it reports where the client keeps its
// files.
int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--info") != 0)
    {
        std::fprintf(stderr, "usage: %s [--info]\n", argv[0]);
        return 2;
    }
    std::printf("preferences folder: %s\n", SystemFolders::PreferencesFolder().c_str());
    std::printf("application support: %s\n", SystemFolders::ApplicationSupportFolder().c_str());
    return 0;
}
