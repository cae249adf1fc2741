#pragma once
#include "Services/IconsCache.h"
#include "UserInfo.h"
#include "Windows/People/PeopleDetailsFetch.h"
#include "kivUiBitmapViewContainer.h"
#include "kivUiScrollHelper.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Vokeri
{
class IClient;
struct UserMessageData;
}

namespace VokeriApplication
{
// The list of the message box: row i shows message i of the engine's message list with
// the sender's picture, a "From"/"To" line, the text and its age, in the face 'meto' for
// a message the user sent and 'mefr' for one received. The ages are renewed every 90 s;
// the rows are rebuilt only on opening and on 'refr'. Replies and invitations go to the
// main panel, which opens the composers. The rows name the people with what the engine
// holds at once; their pictures and the names of their details follow once the engine
// has read them off the UI thread (it may have to fetch them).
class MessagesBoxPane : public kivUiBitmapViewContainer
{
public:
    static constexpr double kAgeRefreshSeconds = 90.0;
    static constexpr char kReadColour[] = "0,0,0";
    static constexpr char kUnreadColour[] = "0,0,200";
    static constexpr char kTextColour[] = "0,0,0";
    static constexpr char kLinkColour[] = "0,0,200";

    ~MessagesBoxPane() override;

    void OnOpen() override;
    // 'refr'; 'dosl', 'mesg' and 'bell' with a row's index.
    bool OnCommand(unsigned long code, unsigned long arg, void* data) override;
    // Renews the age of every row.
    void OnTimerCallback() override;
    void OnAfterApplyMagnets() override;
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;

    void RefreshList();
    // The face of the row that shows the message: 'meto' when the user sent it.
    static unsigned long FaceName(const Vokeri::UserMessageData& message, int own);
    // The message position that one of the list's rows shows, -1 for none.
    long RowEntry(kivUbo* row);
    const PeopleDetailsFetch& Details() const { return details; }

private:
    void FillRow(kivUbo& row, long entry);
    void ShowMessage(Vokeri::IClient& engine, kivUbo& row, const Vokeri::UserMessageData& message, int own);
    void ShowCorrespondent(Vokeri::IClient& engine, kivUbo& face, const Vokeri::UserMessageData& message, int own);
    std::string CorrespondentLine(Vokeri::IClient& engine, const Vokeri::UserMessageData& message, bool mine,
                                  const Vokeri::UserInfo& sender);
    void AskPanelAbout(unsigned long code, unsigned long index);
    void FetchCorrespondents(Vokeri::IClient& engine, int count);
    void RefillShownRows();
    using FaceVisit =
        std::function<void(Vokeri::IClient& engine, kivUbo& face, const Vokeri::UserMessageData& message, int own)>;
    // The shown face of each row with its message, the own id beside.
    void ForEachShownFace(const FaceVisit& visit);
    // The person's details once they came, else his id and the name the engine holds.
    Vokeri::UserInfo Correspondent(Vokeri::IClient& engine, int id);
    static void ShowAge(kivUbo& face, const std::string& age);

    kivUiScrollHelper list;
    IconsCache icons; // sender pictures
    PeopleDetailsFetch details;
    std::map<int, Vokeri::UserInfo> detailsCame; // by user id, from the last fetch
};
}
