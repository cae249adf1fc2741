/*
 * Gives the user interface fixed answers for operations that need the server or stored data. The
 * bodies use nothing but their parameters: no member, web request or lock, so they need no order
 * of calls and may run on any thread. Apart from Localize, they leave the caller's out-parameters
 * as they were, so a caller has to initialise these and heed the result before reading them. C++
 * allows one definition of each member in a program, so a body has to go from here once another
 * linked file defines the same signature.
 */
#include "Client.h"

// Stand-in bodies for the facade's account, administration, people, message, group,
// service, position, picture and localisation operations: each reports failure or does
// nothing, so the facade links and runs its connection, channel, talk and audio work.
// They give way to the real operations in their own files.

namespace Vokeri
{
// The string keeps the caller's text on this false, so it holds no reason for the failure.
bool Client::ChangePassword(std::string&) { return false; }
bool Client::ChangeEmail(std::string&) { return false; }
bool Client::GetPeopleName(int, std::string&) { return false; }
bool Client::GetPeopleInfo(int, UserInfo&) { return false; }
bool Client::NewUserRegistration(UserAccountSettings&, std::string&) { return false; }
int Client::GetCredits() { return 0; }
// Zero is also the sender id that NewMessage would put into a message while this body is linked.
int Client::GetUserID() { return 0; }
// The one number here that is not 0: ClientAdministration.cpp returns 1 when GetUserChannelStatus
// yields true. The permission stays unset.
int Client::ReadAdministrationAccess(ChannelAdminPermission&) { return 1; }
bool Client::AcquireAdministration(std::string&) { return false; }
bool Client::ReleaseAdministration(std::string&) { return false; }
bool Client::ReadAdministration(AdministrationSettings&, std::string&) { return false; }
bool Client::WriteAdministration(AdministrationSettings&, std::string&) { return false; }
bool Client::GetChannelImagePath(std::string&) { return false; }
bool Client::ReadUserInfo(UserInfo&) { return false; }
bool Client::ReadSeenUsers(PeopleSet&) { return false; }
void Client::PostActualGPSCoordinates(std::string&) {}
bool Client::SendImageForUser(std::string&) { return false; }
bool Client::SendImageForChannel(int, std::string&) { return false; }
bool Client::PostChannelPhoto(std::string&) { return false; }
bool Client::ReadChannelPhoto(std::string&) { return false; }
void Client::ReadSystemTemporaryFolder(std::string&) {}
// The text comes back untranslated, with any bracket marks it carries, so labels still show
// something.
void Client::Localize(std::string& text, std::string& out) { out = text; }
void Client::LocalizeSetup(std::string&) {}
bool Client::PerformUrl(std::string&) { return false; }
bool Client::PerformUrl(std::string&, int, std::string&, std::string&, std::string&) { return false; }
bool Client::FetchServiceMessage(ServiceMessageData&) { return false; }
void Client::SeenPeopleClear() {}
void Client::SendUserMessage(std::string&, int) {}
void Client::SendUserInvitation(int) {}
void Client::SendGroupMessage(std::string&, int) {}
void Client::SendGroupInvitation(int) {}
// A count of 0 keeps a loop over the history from starting, in line with UserMessagesListRead
// refusing every index.
int Client::UserMessagesListCount() { return 0; }
int Client::UserMessagesListUnreadCount() { return 0; }
bool Client::UserMessagesListRead(int, UserMessageData&) { return false; }
void Client::UserMessagesListWasRead(int) {}
void Client::UserMessagesListClear() {}
void Client::UserMessagesListAllWereRead() {}
// No groups at all, whereas ClientGroups.cpp counts at least its two virtual ones.
int Client::GroupsGetGroupsCount() { return 0; }
int Client::GroupsGetGroupID(int) { return 0; }
bool Client::GroupsHasGroupID(int) { return false; }
void Client::GroupsGetGroupName(int, std::string&) {}
void Client::GroupsSetGroupName(int, std::string&) {}
// In ClientGroups.cpp, 0 is the id of the virtual group of all people, so this result does not
// name a new group.
int Client::GroupsCreateGroup(std::string&) { return 0; }
void Client::GroupsDeleteGroup(int) {}
int Client::GroupsGetGroupUsersCount(int) { return 0; }
int Client::GroupsGetGroupUserID(int, int) { return 0; }
void Client::GroupsAddGroupUserID(int, int) {}
void Client::GroupsRemoveGroupUserID(int, int) {}
bool Client::GroupsHasGroupUserID(int, int) { return false; }
bool Client::GroupsSendUpdates() { return false; }
bool Client::ChangeMessagesRxMode(int) { return false; }
bool Client::ChangeMessagesPushNotifications(bool) { return false; }
bool Client::ChangeGpsRxMode(int) { return false; }
bool Client::ChangeImgRxMode(int) { return false; }
bool Client::IsServiceEnabled(int) { return false; }
bool Client::EnableService(std::string&) { return false; }
bool Client::BuyChannel(int) { return false; }
bool Client::SetUserLocationFromAddress() { return false; }
bool Client::GetCurrentCityFromGps() { return false; }
bool Client::ReportUserAbuse(int) { return false; }
bool Client::CheckUserName(std::string&) { return false; }
bool Client::CheckMail(std::string&) { return false; }
bool Client::RegisterForService(std::string, ServiceMessageData&) { return false; }
bool Client::CancelServiceRequestRegistration(std::string) { return false; }
bool Client::SetChannelSubScription(bool, std::string&) { return false; }
int Client::GetPeopleIcon(int, std::string&) { return 0; }
// The set is not cleared, unlike in ClientGroups.cpp; go by the count of 0, not by what the set
// holds.
int Client::GroupsGroupUsersToPeopleSet(int, PeopleSet&) { return 0; }
void Client::CheckUpdateLocalizationDatabase(Text) {}
void Client::StartGpsTimer() {}
}
