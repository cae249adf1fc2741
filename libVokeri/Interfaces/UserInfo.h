#pragma once
#include "ImageInfo.h"

#include <string>

namespace Vokeri
{
// A user record. GetPeopleInfo fills id to code; ReadUserInfo also fills the fields
// marked "own record".
struct UserInfo
{
    int reserved = 0; // filled by nothing
    int id = 0;
    std::string name; // as shown
    std::string reservedText1;
    std::string reservedText2;
    std::string reservedText3;
    int credit = 0; // own record
    std::string reservedText4;
    bool authorized = false; // own record
    std::string mail;        // own record
    ImageInfo image;         // the user's picture
    std::string position;    // last position text received
    bool dnd = false;        // does not want to be disturbed
    bool stf = false;        // staff
    std::string code;        // four hexadecimal digits derived from the id
    int zmsmode = 0;         // own record: receive mode of text messages
    int imgmode = 0;         // own record: receive mode of pictures
    int gpsmode = 0;         // own record: receive mode of positions
    bool apnmode = false;    // own record: push notifications on
};
}
