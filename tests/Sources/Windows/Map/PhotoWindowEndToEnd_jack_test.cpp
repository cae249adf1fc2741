// The channel photos window end to end: two programs on one virtual display against the
// stand-in, both users on the same channel with their photo windows open. Bob drags a
// JPEG from a file window (vokeri-drag-source, dragged with XTEST as a user drags from
// a file manager) onto his photo window: the stand-in's SaveImage gets it as the
// channel's photo, and Alice's photo window shows it.
#include "ClientSession.h" // one at a time: it starts JACK
#include "Windows/Map/MapSession.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
using namespace desktop;

const windowtest::Rgb kPhotoColour{200, 40, 40};

class PhotoWindowEndToEndTest : public maptest::MapSession
{
protected:
    // Alice's program keeps its folders (caches, the web view's data) apart from Bob's,
    // as on a machine of her own.
    std::unique_ptr<Program> StartClientApart(const std::string& user, const std::string& password,
                                              const std::map<std::string, std::string>& settings)
    {
        const char* const variables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
        std::vector<std::string> saved;
        for (const char* variable : variables)
        {
            const char* value = std::getenv(variable);
            saved.push_back(value ? value : "");
            const std::string own = home / (user + "-" + variable);
            std::filesystem::create_directories(own);
            setenv(variable, own.c_str(), 1);
        }
        auto program = StartClient(user, password, settings);
        for (size_t i = 0; i < saved.size(); ++i)
            if (saved[i].empty())
                unsetenv(variables[i]);
            else
                setenv(variables[i], saved[i].c_str(), 1);
        return program;
    }

    // The program's first visible window whose title matches, once it is there.
    static std::string WindowOf(const Program& program, const std::string& pattern)
    {
        std::string window;
        WaitFor([&] {
            window = OutputOf("xdotool search --all --onlyvisible --pid " + std::to_string(program.Pid()) +
                              " --name '" + pattern + "' 2>/dev/null | head -1");
            while (!window.empty() && window.back() == '\n')
                window.pop_back();
            return !window.empty();
        });
        return window;
    }

    // Opens the program's photo window from its menu.
    std::string OpenPhotoWindow(const Program& program)
    {
        if (!ChooseMenuItem(WindowOf(program, "^Vokeri 3"), "phot"))
            return "";
        return WindowOf(program, "^Channel photos$");
    }

    // A user's drag with the first button from the square of the drag source to the
    // point: pressed, moved there in steps, held a moment so the target can answer,
    // released. Tried again when the drop did not take (on a loaded machine the
    // release can come before the target's answer). True once a drop was accepted.
    static bool DragFile(const Program& source, const Rect& from, int x, int y)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const int drops = source.Count("drop ");
            const int accepted = source.Count("drop accepted");
            MoveTo(from.CentreX(), from.CentreY());
            Xdotool("mousedown 1");
            const int steps = 12;
            for (int step = 1; step <= steps; ++step)
                MoveTo(from.CentreX() + (x - from.CentreX()) * step / steps,
                       from.CentreY() + (y - from.CentreY()) * step / steps);
            Xdotool("sleep 0.5 mousemove --sync " + std::to_string(x + 2) + " " + std::to_string(y + 2) +
                    " sleep 0.5 mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.5");
            Xdotool("mouseup 1");
            WaitFor([&] { return source.Count("drop ") > drops; }, 20);
            if (source.Count("drop accepted") > accepted)
                return true;
        }
        return false;
    }

    std::string photo = home / "photo.jpg";
};

TEST_F(PhotoWindowEndToEndTest, ADroppedPhotoReachesTheServiceAndTheOtherUsersWindow)
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 400, 300);
    gdk_pixbuf_fill(picture, (kPhotoColour.red << 24) | (kPhotoColour.green << 16) | (kPhotoColour.blue << 8) | 0xff);
    ASSERT_TRUE(gdk_pixbuf_save(picture, photo.c_str(), "jpeg", nullptr, "quality", "95", nullptr));
    g_object_unref(picture);

    auto alice = StartClientApart("alice", "wonderland", {{"ui.windowposition.PhotoWindow", "760,540"}});
    ASSERT_TRUE(alice->WaitForLine("Channel 10.00")) << alice->Output();
    const std::string alicePhotos = OpenPhotoWindow(*alice);
    ASSERT_FALSE(alicePhotos.empty()) << alice->Output();
    auto bob = StartClient("bob", "builder", {{"ui.windowposition.PhotoWindow", "760,120"}});
    ASSERT_TRUE(bob->WaitForLine("Channel 10.00")) << bob->Output();
    const std::string bobPhotos = OpenPhotoWindow(*bob);
    ASSERT_FALSE(bobPhotos.empty()) << bob->Output();
    ASSERT_TRUE(alice->WaitForLine("On the air: alice bob") || alice->Printed("On the air: bob alice"))
        << alice->Output();

    // The empty viewer says how a photo is added, in dark text on a light ground, as is
    // the counter.
    for (const char* item : {"hint", "cntr"})
    {
        const Rect text = ItemOnScreen(bobPhotos, {{"phot.xml", "pane"}, {"photpane.xml", item}});
        int dark = 0, light = 0;
        EXPECT_TRUE(WaitFor(
            [&] {
                windowtest::Screenshot shot(home / "empty.png");
                dark = light = 0;
                for (int y = text.y; shot.Taken() && y < text.y + text.height; ++y)
                    for (int x = text.x; x < text.x + text.width; ++x)
                    {
                        const windowtest::Rgb pixel = shot.At(x, y);
                        const int sum = pixel.red + pixel.green + pixel.blue;
                        dark += sum < 3 * 100;
                        light += sum > 3 * 200;
                    }
                return dark > 10 && light > dark;
            },
            20))
            << item << ": " << dark << " dark, " << light << " light pixels";
    }

    Program source({VOKERI_DRAG_SOURCE_PATH, photo, "1160", "880"}, home / "drag.log");
    ASSERT_TRUE(source.WaitForLine("ready")) << source.Output();
    const Rect from = Geometry(WaitForWindow("^Drag source$"));
    const Rect bobViewer = ItemOnScreen(bobPhotos, {{"phot.xml", "pane"}, {"photpane.xml", "phim"}});
    ASSERT_TRUE(DragFile(source, from, bobViewer.CentreX(), bobViewer.CentreY())) << source.Output();

    // Bob's program posts the picture, as a JPEG of the viewer's size, as the channel's
    // photo (kind 4 of channel 1000).
    std::string posted;
    EXPECT_TRUE(WaitFor([&] { return !(posted = standIn.LastRequest("5/SaveImage.php")).empty(); })) << bob->Output();
    EXPECT_NE(posted.find("&imagetype=4&paramid=1000&data=FFD8FF"), std::string::npos) << posted.substr(0, 200);
    EXPECT_TRUE(bob->Printed("Image saved to: ")) << bob->Output();

    // Both windows show it.
    const Rect aliceViewer = ItemOnScreen(alicePhotos, {{"phot.xml", "pane"}, {"photpane.xml", "phim"}});
    bool shown = false;
    WaitFor([&] {
        windowtest::Screenshot shot(home / "photos.png");
        shown = shot.Taken() &&
                maptest::ShowsColour(shot, aliceViewer.CentreX(), aliceViewer.CentreY(), kPhotoColour) &&
                maptest::ShowsColour(shot, bobViewer.CentreX(), bobViewer.CentreY(), kPhotoColour);
        return shown;
    });
    EXPECT_TRUE(shown) << "the photo is drawn in both windows\n" << alice->Output() << bob->Output();
}
} // namespace
