// Feeds arbitrary request bodies to every web script of the stand-in: the first byte
// picks the script, the rest is the form body. Form decoding, the XML documents inside
// fields and every script's checks must take anything without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "WebScripts.h"
#include "WorldFile.h"
#include "XmlFields.h"

namespace {

const char* const kScripts[] = {
    "5/login.php", "5/Register/Register.php", "5/ChangePassword.php", "5/KeepAlive.php",
    "5/Logout.php", "5/SearchChannel.php", "5/joinChannel.php", "5/GetUserChannelStatus.php",
    "5/AdminChannel.php", "5/GetAdmin.php", "5/SaveAdmin.php", "5/getUsersList.php",
    "5/LoadUsersDetails.php", "5/SaveUserDetails.php", "5/ZMS_Get.php", "5/ZMS_Send.php",
    "5/SaveImage.php", "5/LoadImage.php", "5/XML_Send.php", "5/XML_Get.php",
    "5/GetUserInfo.php", "5/GetMessage.php"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // A fresh world per input, so nothing piles up from one run to the next, and a
    // session of its own that the body may name as "S".
    World world;
    WorldFile::LoadDefault(world);
    WebScripts scripts(world);
    WebScripts::Reply login;
    scripts.Handle("5/login.php", FormFields::Parse("us=anonymous&pw=0000ABCD&an=1&"), login);
    const std::string session = XmlFields::Content(login.body, "sessionID");
    const char* script = kScripts[data[0] % (sizeof kScripts / sizeof kScripts[0])];
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (size_t at = body.find("=S&"); at != std::string::npos; at = body.find("=S&", at + 1))
        body.replace(at + 1, 1, session);
    WebScripts::Reply reply;
    scripts.Handle(script, FormFields::Parse(body), reply);
    return 0;
}
