// The Debian package as a user gets it: unpacked into a scratch folder (as dpkg would
// install it under /), its program started from there on a virtual display finds the
// resources the package carries and logs in against the stand-in. Run by `make package`
// once the package is built.
#include "ClientSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using namespace desktop;
namespace fs = std::filesystem;

// The package `make package` built: the one vokeri_*.deb of the package folder.
std::string BuiltPackage()
{
    std::string found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(VOKERI_PACKAGE_DIR, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("vokeri_", 0) == 0 && entry.path().extension() == ".deb")
            found = entry.path().string();
    }
    return found;
}

class PackageInstallTest : public ClientSession
{
protected:
    void SetUp() override
    {
        ClientSession::SetUp();
        package = BuiltPackage();
        ASSERT_FALSE(package.empty()) << "no vokeri_*.deb in " << VOKERI_PACKAGE_DIR << ": run `make package`";
        ASSERT_EQ(std::system(("dpkg-deb -x '" + package + "' '" + root.Path() + "'").c_str()), 0) << package;
    }

    std::string package;
    TempFolder root;
};

TEST_F(PackageInstallTest, HoldsWhatTheDesktopFindsAndTheProgramStripped)
{
    for (const char* file :
         {"usr/bin/vokeri", "usr/share/vokeri/Vokeri.frs/kiv.frs", "usr/share/applications/vokeri.desktop",
          "usr/share/icons/hicolor/scalable/apps/vokeri.svg", "usr/share/metainfo/com.nuvabel.vokeri.metainfo.xml",
          "usr/share/man/man1/vokeri.1.gz", "usr/share/doc/vokeri/copyright", "usr/share/doc/vokeri/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    // A stripped program keeps no symbol table; its debug information is the -dbgsym
    // package's.
    EXPECT_EQ(OutputOf("readelf -S '" + root / "usr/bin/vokeri" + "' | grep -c '\\.symtab\\|\\.debug_info'"), "0\n");
    const std::string depends = OutputOf("dpkg-deb -f '" + package + "' Depends");
    EXPECT_NE(depends.find("libgtk-3-0"), std::string::npos) << depends;
    EXPECT_NE(depends.find("libportaudio2"), std::string::npos) << depends;
}

TEST_F(PackageInstallTest, TheUnpackedProgramStartsAndLogsIn)
{
    auto client =
        std::make_unique<Program>(std::vector<std::string>{root / "usr/bin/vokeri", "-prefspath",
                                                           WritePreferences("bob"), "-user", "bob", "-pass", "builder"},
                                  home / "bob.log");
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitForLine("Logged in")) << client->Output();
    const std::string window = MainWindow();
    ASSERT_FALSE(window.empty()) << client->Output();
    ASSERT_TRUE(client->WaitForLine("Channel 10.00")) << client->Output();
    // The skin is drawn: the talk button's light face where the layout puts it.
    const Rect talk = ItemOnScreen(window, {{"main.xml", "pane"}, {"mainpane.xml", "talk"}});
    ASSERT_GT(talk.width, 0);
    windowtest::Screenshot shot(home / "package.png");
    ASSERT_TRUE(shot.Taken());
    const windowtest::Rgb face = shot.At(talk.CentreX(), talk.CentreY());
    EXPECT_GT(face.red + face.green + face.blue, 3 * 120) << home / "package.png";
}
} // namespace
