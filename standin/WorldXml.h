#pragma once
#include <string>

#include "World.h"

// The XML forms in which the web scripts hand out world records. Texts are escaped
// (lt, gt, amp, quot); numbers are decimal; flags are 1 or 0.
class WorldXml
{
public:
    static std::string Text(const std::string& name, const std::string& plain);
    static std::string Number(const std::string& name, long value);

    // "id,stamp id,stamp ..." of the given users, details stamps of the accounts.
    static std::string UserList(World& world, const std::vector<int>& ids);
    // "<us>" with id, name, details and picture stamps, staff and do-not-disturb flags.
    static std::string UserEntry(const Account& account);
    // The own details ("sud"): name, stamps, flags, mail and receive modes.
    static std::string OwnDetails(const Account& account);
    // What a join hands out of the channel when the client's stamp is not the record's:
    // the push address, codec, picture stamps, texts and numbers of the record.
    static std::string ChannelRecord(const World& world, const Channel& channel);
    // The record's stamp: a digest of the record and of the administration behind it, so
    // it changes whenever either says something else (a new push port at a restart, an
    // administration change) and stays while both say the same. Never 0 or negative,
    // which clients send when they hold no record.
    static long RecordStamp(const Channel& channel, const std::string& record);
    // "<document><administration>...</administration></document>".
    static std::string AdministrationDocument(const Channel& channel);
    // A notice as its "message" element; NoticeContent is what that element holds
    // (a refused service request's "msg" holds it directly).
    static std::string Notice(const ServiceNotice& notice);
    static std::string NoticeContent(const ServiceNotice& notice);
    static std::string Message(const UserMessage& message);

    // The element names of the administration record's numbers, in the order written.
    static const char* const kAdminNumbers[14];
    static const char* const kAdminLists[4];
    static std::vector<int>& AdminList(Administration& admin, int index);
    static const std::vector<int>& AdminList(const Administration& admin, int index);
};
