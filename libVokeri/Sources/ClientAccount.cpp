// The facade's account operations: registration, the name and mail checks, the
// password change and the changes of the details stored with the account. UI thread;
// each sends one web request and blocks until its reply or the transport's time-out.
#include "Client.h"

#include "Checksum.h"
#include "CommunicationEngine.h"
#include "Manager.h"
#include "PhpRequestes.h"
#include "Settings.h"

namespace Vokeri
{
namespace
{
// Every value not sent is 0, except the push-notification flag, which is 1 unless it
// is the one sent: the server reads an absent flag as on.
PhpSaveUserDetails NoDetailsChange()
{
    PhpSaveUserDetails details;
    details.mMessagesPushNotifications = 1;
    return details;
}

Text PasswordText(std::string const& password)
{
    Text text;
    Checksum::CrcText(Text(password), text);
    return text;
}
}

bool Client::NewUserRegistration(UserAccountSettings& account, std::string& error)
{
    const Text passwordText = PasswordText(account.password);
    // The account is made on the server that a log-in with this name will use.
    FixServerAddresses(account.name);
    PhpLoginData record;
    record.mUsername = account.name;
    record.mPassword = passwordText;
    record.mMail = account.mail;
    record.mLanguage = Versions::LocaleGetLanguage();
    record.mDeviceID = versions.DeviceIdentifier();
    record.mPlatform = versions.Plaform();
    record.mApplication = versions.ApplicationName();
    record.mApplication.Add(":").Add(versions.ApplicationVersion()).Add(":").Add(versions.EngineVersion());
    return manager->GetMainPhp()->RegisterUser(record, error) == PhpRequestes::kOk;
}

bool Client::CheckUserName(std::string& name)
{
    return manager->GetMainPhp()->CheckUserName(name);
}

bool Client::CheckMail(std::string& mail)
{
    return manager->GetMainPhp()->CheckMail(mail);
}

bool Client::ChangePassword(std::string& password)
{
    if (manager->GetSessionPhp()->ChangePassword(PasswordText(password)))
        return false;
    manager->GetSettings()->SetPassword(Text(password));
    std::string registered = "1";
    WriteSetting("public.isregisteredlogin", registered);
    return true;
}

bool Client::ChangeEmail(std::string& mail)
{
    PhpSaveUserDetails details = NoDetailsChange();
    details.mSendMail = true;
    details.mMail = mail;
    return engine->SaveAndUpdateUserDetails(details);
}

bool Client::ChangeMessagesRxMode(int mode)
{
    PhpSaveUserDetails details = NoDetailsChange();
    details.mSendMessagesRxMode = true;
    details.mMessagesRxMode = mode;
    return engine->SaveAndUpdateUserDetails(details);
}

bool Client::ChangeGpsRxMode(int mode)
{
    PhpSaveUserDetails details = NoDetailsChange();
    details.mSendGpsRxMode = true;
    details.mGpsRxMode = mode;
    return engine->SaveAndUpdateUserDetails(details);
}

bool Client::ChangeImgRxMode(int mode)
{
    PhpSaveUserDetails details = NoDetailsChange();
    details.mSendImgRxMode = true;
    details.mImgRxMode = mode;
    return engine->SaveAndUpdateUserDetails(details);
}

bool Client::ChangeMessagesPushNotifications(bool on)
{
    PhpSaveUserDetails details = NoDetailsChange();
    details.mSendMessagesPushNotifications = true;
    details.mMessagesPushNotifications = on ? 1 : 0;
    return engine->SaveAndUpdateUserDetails(details);
}
}
