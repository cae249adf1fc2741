#pragma once
#include "Text.h"

namespace Vokeri
{

// What saving the own user's details sends: only the values whose send flag is set.
struct PhpSaveUserDetails
{
    int mUserID = 0; // sent as "userID"; the engine leaves it 0
    bool mSendMail = false;
    Text mMail;
    bool mSendDoNotDisturb = false;
    bool mDoNotDisturb = false;
    bool mSendMessagesRxMode = false;
    int mMessagesRxMode = 0; // "zmsmode"
    bool mSendMessagesPushNotifications = false;
    int mMessagesPushNotifications = 0; // "apnmode"
    bool mSendGpsRxMode = false;
    int mGpsRxMode = 0; // "gpsmode"
    bool mSendImgRxMode = false;
    int mImgRxMode = 0; // "imgmode"
    Text mUserDetails;  // out: the reply's "sud"
};

}
