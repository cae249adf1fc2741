// Feeds arbitrary request bodies to every web script of the stand-in: the first byte
// picks the script, the rest is the form body. Form decoding, the XML documents inside
// fields and every script's checks must take anything without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CheckText.h"
#include "WebScripts.h"
#include "WorldFile.h"
#include "XmlFields.h"

namespace
{

const char* const kScripts[] = {"5/login.php",
                                "5/Register/Register.php",
                                "5/ChangePassword.php",
                                "5/KeepAlive.php",
                                "5/Logout.php",
                                "5/SearchChannel.php",
                                "5/joinChannel.php",
                                "5/GetUserChannelStatus.php",
                                "5/AdminChannel.php",
                                "5/GetAdmin.php",
                                "5/SaveAdmin.php",
                                "5/getUsersList.php",
                                "5/LoadUsersDetails.php",
                                "5/SaveUserDetails.php",
                                "5/ZMS_Get.php",
                                "5/ZMS_Send.php",
                                "5/SaveImage.php",
                                "5/LoadImage.php",
                                "5/XML_Send.php",
                                "5/XML_Get.php",
                                "5/GetUserInfo.php",
                                "5/GetMessage.php"};

// A session opened with the login form, "" when refused.
std::string LogIn(WebScripts& scripts, const std::string& form)
{
    WebScripts::Reply login;
    scripts.Handle("5/login.php", FormFields::Parse(form), login);
    return XmlFields::Content(login.body, "sessionID");
}

// Puts the session id in place of each standing-alone letter `mark`, as a field value
// ("=S&") or an element's content (">S<").
void Name(std::string& body, char mark, const std::string& session)
{
    for (const char* around : {"=&", "><"})
    {
        const std::string token{around[0], mark, around[1]};
        for (size_t at = body.find(token); at != std::string::npos; at = body.find(token, at + session.size()))
            body.replace(at + 1, 1, session);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // A fresh world per input, so nothing piles up from one run to the next, and two
    // sessions of its own that the body may name: "S" is alice's on channel 1234, which
    // she administers (so the administration and user-details documents are read), and
    // "G" a guest's.
    World world;
    WorldFile::LoadDefault(world);
    WebScripts scripts(world);
    const std::string session = LogIn(scripts, "us=alice&pw=" + CheckText::Of("wonderland") + "&an=0&");
    WebScripts::Reply joined;
    scripts.Handle("5/joinChannel.php", FormFields::Parse("ch=1234&sid=" + session + "&ts=0&"), joined);
    const std::string guest = LogIn(scripts, "us=anonymous&pw=0000ABCD&an=1&");
    if (session.empty() || guest.empty() || joined.body.find("FAIL") != std::string::npos)
        __builtin_trap();
    const char* script = kScripts[data[0] % (sizeof kScripts / sizeof kScripts[0])];
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    Name(body, 'S', session);
    Name(body, 'G', guest);
    WebScripts::Reply reply;
    scripts.Handle(script, FormFields::Parse(body), reply);
    return 0;
}
