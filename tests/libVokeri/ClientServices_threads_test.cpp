// The facade's services, positions and pictures against the stand-in. Alice's account
// starts with every service off; enabling them logs in again.
#include "FacadeSession.h"

#include "ChannelsList.h"
#include "CurrentChannel.h"
#include "PhpRequestes.h"

#include <fstream>

using namespace Vokeri;

namespace
{
// A session starts with the services off, and a test that needs them calls EnableAll, which
// returns after the new log-in. The test's own pictures are kept in a separate folder, apart from
// the session's files.
class ClientServices : public FacadeSession
{
protected:
    void SetUp() override { Start(); }

    std::string Setting(const char* key)
    {
        std::string value;
        Client().ReadSetting(key, value);
        return value;
    }
    void Set(const char* key, const std::string& value)
    {
        std::string v = value;
        Client().WriteSetting(key, v);
    }

    // Enables every service; the facade logs in again to pick them up.
    void EnableAll()
    {
        // Responses seen so far are forgotten first. Otherwise the log-in made by Start could
        // satisfy the wait for LoggedIn before the new one has happened.
        live->ForgetSeen();
        std::string data = "<wanted>all & more</wanted>";
        // A failing ASSERT returns only from this helper; the calling test goes on, possibly with
        // the services still off.
        ASSERT_TRUE(Client().EnableService(data));
        ASSERT_TRUE(live->WaitFor(Response::LoggedOut));
        ASSERT_TRUE(live->WaitFor(Response::LoggedIn));
    }

    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = files / name;
        TempFolder::WriteFile(path, bytes);
        return path;
    }

    TempFolder files;
};

TEST_F(ClientServices, EnablingEscapesTheCallersTextAndLogsInAgain)
{
    // Services run from 0 to 5. The loop also asks for -1 and 6, and 6 must stay off even after
    // everything has been enabled.
    for (int service = -1; service <= 6; ++service)
        EXPECT_FALSE(Client().IsServiceEnabled(service)) << service;
    EnableAll();
    const std::string sent = standIn->LastRequest("5/XML_Send.php");
    // The text is escaped twice, first for XML and then for the request. "<" becomes "&lt;" and
    // its "&" then "%26", which gives "%26lt;"; the plain "&" ends as "%26amp;". Without the
    // second step the "&" would split the posted data.
    EXPECT_NE(sent.find("%26lt;wanted%26gt;all %26amp; more"), std::string::npos) << sent;
    for (int service = 0; service < 6; ++service)
        EXPECT_TRUE(Client().IsServiceEnabled(service)) << service;
    EXPECT_FALSE(Client().IsServiceEnabled(6));
}

TEST_F(ClientServices, PurchaseRequestsAndSubscriptions)
{
    // A successful purchase makes the facade log out and in again. Earlier responses are dropped
    // so that the two waits see this round and not the first log-in.
    live->ForgetSeen();
    ASSERT_TRUE(Client().BuyChannel(4242));
    EXPECT_TRUE(live->WaitFor(Response::LoggedOut));
    EXPECT_TRUE(live->WaitFor(Response::LoggedIn));
    ASSERT_TRUE(standIn->Misbehave("5/XML_Send.php", "silent", true));
    EXPECT_FALSE(Client().BuyChannel(4243));

    ServiceMessageData notice;
    EXPECT_TRUE(Client().RegisterForService("walkie", notice));
    EXPECT_EQ(notice.mainText, "");
    // A refused request still fills in the notice, with a text and a button for the window to
    // show.
    EXPECT_FALSE(Client().RegisterForService("", notice));
    EXPECT_EQ(notice.mainText, "The request names no service.");
    EXPECT_EQ(notice.buttons[0].text, "OK");
    // There is one registration to cancel, the one made above, so the second call finds nothing
    // and fails.
    EXPECT_TRUE(Client().CancelServiceRequestRegistration("changed my mind"));
    EXPECT_FALSE(Client().CancelServiceRequestRegistration("again"));

    const struct
    {
        bool subscribe;
        const char* text;
    } steps[] = {{true, "Subscribed."}, {false, "Subscription ended."}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.text);
        std::string result;
        EXPECT_TRUE(Client().SetChannelSubScription(step.subscribe, result));
        EXPECT_EQ(result, step.text);
        ChannelInfo info;
        // The channel's information is read right after each step, with no log-in in between, so
        // the local record must follow the server's answer at once.
        ASSERT_TRUE(Client().ReadChannelInfo(info));
        EXPECT_EQ(info.sub, step.subscribe);
    }
}

TEST_F(ClientServices, ServerNoticesAreTakenOnce)
{
    ServiceMessageData notice;
    // The notice may arrive only after the session is up, so it is polled for. The successful
    // fetch also takes it away, which is why the next one fails.
    ASSERT_TRUE(Eventually([&] { return Client().FetchServiceMessage(notice); }));
    EXPECT_EQ(notice.mainText, "Welcome to the local stand-in service.");
    EXPECT_FALSE(Client().FetchServiceMessage(notice));
}

TEST_F(ClientServices, PostedPositionsCarryTheirSource)
{
    // The last number follows the mode: mode 0 with "45.1,9.2" is stored as "45.1,9.2,1", mode 1
    // as "45.1,9.2,0". An empty position counts as "0,0".
    const struct
    {
        const char* mode;
        std::string position;
        const char* stored;
    } cases[] = {{"1", "", "0,0,0"}, {"0", "45.1,9.2", "45.1,9.2,1"}, {"1", "45.1,9.2", "45.1,9.2,0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Set("public.gps.positionmode", c.mode);
        // The new mode has to be applied before the position is posted, because the suffix depends
        // on it.
        Client().ApplyRuntimeSettings();
        std::string position = c.position;
        Client().PostActualGPSCoordinates(position);
        EXPECT_EQ(Manager().GetUserData()->GetPosition(), c.stored);
    }
}

// With the position service on, the period posts the device's position and tells the
// window, again and again.
TEST_F(ClientServices, PositionPeriodPostsTheDevicesPosition)
{
    EnableAll();
    delegate.devicePosition = "41.9,12.5";
    Set("public.gps.positionmode", "1");
    Set("public.gps.updatetime", "1");
    Client().ApplyRuntimeSettings();
    ASSERT_TRUE(Eventually([&] {
        // Update is called within the poll, as nothing else in the test calls it while waiting.
        // Two sent positions are required, since a single one would not show that the period
        // repeats.
        Client().Update();
        return delegate.Count("PositionSent:41.9,12.5") >= 2;
    }));
    EXPECT_GE(delegate.Count("ReadPosition"), 2);
    EXPECT_EQ(Manager().GetUserData()->GetPosition(), "41.9,12.5,0");
}

TEST_F(ClientServices, GeocodingBothWays)
{
    Set("public.gps.city", "new york");
    // The address goes out in form encoding, "new+york". The reply supplies both the proper
    // spelling and the coordinates, and both are written to the settings.
    ASSERT_TRUE(Client().SetUserLocationFromAddress());
    EXPECT_EQ(Setting("public.gps.city"), "New York");
    EXPECT_EQ(Setting("public.gps.position"), "40.7128,-74.0060");
    EXPECT_NE(standIn->LastRequest("5/XML_Send.php").find("data=new+york"), std::string::npos);

    // The device is only near the city: 41.8,12.4 finds Rome, and the stored position becomes the
    // city's own 41.9028,12.4964.
    delegate.devicePosition = "41.8,12.4";
    ASSERT_TRUE(Client().GetCurrentCityFromGps());
    EXPECT_EQ(Setting("public.gps.city"), "Rome");
    EXPECT_EQ(Setting("public.gps.position"), "41.9028,12.4964");

    Set("public.gps.city", "Atlantis");
    // An unknown city leaves both settings as they were, so the position is still the one from
    // Rome.
    EXPECT_FALSE(Client().SetUserLocationFromAddress());
    EXPECT_EQ(Setting("public.gps.city"), "Atlantis");
    EXPECT_EQ(Setting("public.gps.position"), "41.9028,12.4964");

    // Without a device position the call must fail before asking the server; the unchanged last
    // request shows that.
    const std::string before = standIn->LastRequest("5/XML_Send.php");
    delegate.devicePosition = "";
    EXPECT_FALSE(Client().GetCurrentCityFromGps());
    EXPECT_EQ(standIn->LastRequest("5/XML_Send.php"), before);
}

TEST_F(ClientServices, PicturesGoUpAndComeBack)
{
    // The length is given because the bytes contain a zero, where a plain C string would end: two
    // bytes, the seven letters of "picture" and two more make 11.
    const std::string picture = WriteFile("me.jpg", std::string("\xFF\xD8picture\x00\x01", 11));
    std::string path = picture;
    ASSERT_TRUE(Client().SendImageForUser(path));
    const Text back = files / "back.jpg";
    ASSERT_TRUE(Manager().GetSessionPhp()->LoadImageToPath(2, kAlice, back));
    EXPECT_EQ(TempFolder::ReadFile(back), TempFolder::ReadFile(picture));
    EXPECT_TRUE(Client().SendImageForChannel(3, path));
    std::string missing = files / "none.jpg";
    EXPECT_FALSE(Client().SendImageForUser(missing));
}

TEST_F(ClientServices, HeaderPictureIsFoundOnlyInTheCache)
{
    std::string path;
    // The call fails as no file is there, but it still fills in the path where the picture
    // belongs. The test then writes a file at that place, and the second call succeeds.
    EXPECT_FALSE(Client().GetChannelImagePath(path));
    const std::string suffix = "/Vokeri/Cache/header_1000.jpg";
    // The size is checked first because the subtraction below is unsigned and would wrap round for
    // a shorter path.
    ASSERT_GT(path.size(), suffix.size());
    EXPECT_EQ(path.substr(path.size() - suffix.size()), suffix);
    TempFolder::WriteFile(path, "jpeg");
    std::string again;
    EXPECT_TRUE(Client().GetChannelImagePath(again));
    EXPECT_EQ(again, path);
    std::string folder;
    Client().ReadSystemTemporaryFolder(folder);
    EXPECT_EQ(path.substr(0, folder.size()), folder);
}

TEST_F(ClientServices, ChannelPhotoNeedsItsServiceAndIsUploadedByTheEngine)
{
    std::string photo = WriteFile("photo.jpg", "a channel photo");
    std::string read;
    // With the service off, both posting and reading are refused, so the later successes come from
    // enabling it.
    EXPECT_FALSE(Client().PostChannelPhoto(photo));
    EXPECT_FALSE(Client().ReadChannelPhoto(read));
    EnableAll();
    ASSERT_TRUE(Client().PostChannelPhoto(photo));
    // The local path can be read at once, without waiting for the upload.
    ASSERT_TRUE(Client().ReadChannelPhoto(read));
    EXPECT_EQ(read, photo);
    const Text back = files / "photo-back.jpg";
    // The engine uploads after PostChannelPhoto has returned, so the download is repeated until it
    // succeeds and brings the same content.
    EXPECT_TRUE(Eventually([&] {
        return Manager().GetSessionPhp()->LoadImageToPath(4, CurrentChannel::Number(), back) &&
               TempFolder::ReadFile(back) == "a channel photo";
    }));
}

TEST_F(ClientServices, GeneralWebCalls)
{
    std::string url = "http://127.0.0.1/";
    EXPECT_FALSE(Client().PerformUrl(url));
    std::string host = "127.0.0.1";
    std::string prefix = "5/";
    std::string script = "KeepAlive.php";
    std::string reply;
    // Success here means that a reply was received, not that the script was satisfied: the reply
    // itself contains "FAIL".
    ASSERT_TRUE(Client().PerformUrl(host, standIn->Port(), prefix, script, reply));
    EXPECT_NE(reply.find("FAIL"), std::string::npos) << reply;
}
}
