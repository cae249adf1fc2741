#pragma once
#include "Text.h"

namespace Vokeri
{

// The log-in and registration record: what the request sends (wire field names in
// brackets) and what a log-in reply gives back. The session id of a reply is kept by
// the request object, not here.
struct PhpLoginData
{
    Text mUsername;                // sent ("us", "user")
    Text mPassword;                // sent ("pw", "password"): the CRC text of the password
    bool mAnonymous = false;       // sent ("an"): guest log-in
    int mUserID = 0;               // received ("uid")
    Text mAddress;                 // received ("ip"): session server
    int mPort = 0;                 // received ("port")
    Text mCommandPrefix;           // received ("pfx")
    int mChannel = 0;              // received ("ch"): 0 means channel 1000
    int mChannelLow = 0;           // received ("rl"): 0 = no bound
    int mChannelHigh = 0;          // received ("rh"): 0 = no bound
    Text mDeviceID;                // sent ("mi")
    Text mPlatform;                // sent ("ms")
    Text mApplication;             // sent ("ai"): name:version:engine version
    Text mLanguage;                // sent ("ln", "lang")
    bool mMessagesWaiting = false; // received ("msg")
    Text mApnToken;                // sent ("apn")
    int mGroupsSignature = 0;      // received ("ugs")
    int mServerTime = 0;           // received ("st"): seconds since 1970
    Text mMail;                    // sent ("mail"), registration only
    Text mServicesMask;            // received ("smk")
    Text mLocalizationStamp;       // received ("lot")
    int mSocketOptions = 0;        // received ("sop"): 1 keep-alive, 2 no delay, 4 low-water 1
    Text mUserDetails;             // received ("sud"), markup kept
};

}
