// The settings loader over an arbitrary preferences file: it loads without a fault, and
// what it keeps saves and loads back the same. A damaged input is set aside, then removed.
#include "Settings.h"
#include "SystemFolders.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

using Vokeri::Settings;
using Vokeri::Text;

namespace
{
std::string PreferencesFile()
{
    static const std::string path = [] {
        setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
        std::string folder = SystemFolders::TemporaryFolder() + "/settings-fuzz-XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        return folder + "/prefs.xml";
    }();
    return path;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = PreferencesFile();
    if (!Text(std::string(reinterpret_cast<const char*>(data), size)).Save(Text(path)))
        std::abort();
    gpAlternatePreferencesPath = path.c_str();

    Settings settings;
    unlink((path + ".damaged").c_str()); // a damaged input is set aside: one copy at a time
    settings.GetPassword();
    settings.GetValueFloat("private.volumein");
    settings.Save();
    Text saved;
    saved.Load(Text(path));

    Settings again;
    again.Save();
    Text resaved;
    resaved.Load(Text(path));
    if (!saved.IsEqual(resaved))
        __builtin_trap();
    return 0;
}
