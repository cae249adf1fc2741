/*
 * Fills the message list from the engine and keeps its rows current in three ways. RefreshList
 * makes the rows, whose filler shows what the engine holds at once, and then asks for the people's
 * details. When these come, their callback stores them in detailsCame and redraws only the names
 * and pictures. The timer renews only the ages. Rows hold no message of their own: a row's
 * position is the index used to read it from the engine again.
 */
#include "Windows/Messages/MessagesBoxPane.h"

#include "Application/ClientEngineProvider.h"
#include "IClient.h"
#include "Windows/MainPane.h"
#include "Windows/Messages/MessageLink.h"
#include "Windows/Messages/MessagesBoxListView.h"
#include "Windows/PictureItem.h"
#include "Widgets/UiScrollBar.h"
#include "Windows/WindowTexts.h"

#include <algorithm>

namespace VokeriApplication
{
namespace
{
constexpr unsigned long kSentFace = kivCode("meto");
constexpr unsigned long kReceivedFace = kivCode("mefr");
constexpr unsigned long kColour = kivCode("teCl");
}

MessagesBoxPane::~MessagesBoxPane() = default;

kivObject* MessagesBoxPane::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("scro"))
        return new UiScrollBar;
    if (name == kivCode("list"))
        return new MessagesBoxListView;
    return kivUiBitmapViewContainer::OnNewObject(family, kind, name);
}

void MessagesBoxPane::OnOpen()
{
    list.SetContainersType(kivCode("iCon"));
    list.Setup(this, kivCode("list"), 0, kivCode("scro"), false);
    list.ActivateMagnets(true);
    list.AssociateScrollersHit();
    // Set before RefreshList, so that the first rows already go through FillRow.
    list.SetRowFiller([this](kivUbo& row, long entry) { FillRow(row, entry); });
    RefreshList();
}

bool MessagesBoxPane::OnCommand(unsigned long code, unsigned long arg, void* data)
{
    switch (code)
    {
    case kivCode("refr"):
        RefreshList();
        break;
    case kivCode("dosl"):
        // Only the engine is told here; no row is rebuilt, and the face that was hit recolours its
        // own line.
        if (Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this))
            engine->UserMessagesListWasRead(static_cast<int>(arg));
        break;
    case kivCode("mesg"):
    case kivCode("bell"):
        AskPanelAbout(code, arg);
        break;
    default:
        break;
    }
    // The codes handled above also go on to the base class, and its answer is the one returned.
    return kivUbo::OnCommand(code, arg, data);
}

void MessagesBoxPane::OnAfterApplyMagnets()
{
    LockUpdates(true);
    list.ApplyMagnets();
    list.ResizeItemsContainer();
    list.RecalcScrollers();
    list.SelectElement(0, false);
    // Ends on the last row, as RefreshList does, so a new layout shows the end of the list again.
    // With no elements the index is -1.
    list.SelectElement(list.GetElementsCount() - 1, false);
    list.DisplaySelected();
    LockUpdates(false);
    Invalidate();
}

unsigned long MessagesBoxPane::FaceName(const Vokeri::UserMessageData& message, int own)
{
    // A message the user sent to himself counts as sent, since only the sender is compared.
    return message.senderId == own ? kSentFace : kReceivedFace;
}

void MessagesBoxPane::RefreshList()
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    LockUpdates(true);
    const int count = engine->UserMessagesListCount();
    list.CreateFor(count);
    list.RecalcScrollers();
    list.SelectElement(count - 1, true);
    list.DisplaySelected();
    LockUpdates(false);
    // Begun here and not in OnOpen, so it runs only once a refresh has found an engine.
    TimerStart(kAgeRefreshSeconds, false, false);
    FetchCorrespondents(*engine, count);
}

// The senders of every message and the addressees of those sent to one person.
void MessagesBoxPane::FetchCorrespondents(Vokeri::IClient& engine, int count)
{
    std::vector<int> ids;
    const auto add = [&ids](int id) {
        // Each id is asked for once, in order of first appearance: senders 5, 7, 5 give 5, 7.
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (int i = 0; i < count; ++i)
    {
        Vokeri::UserMessageData message;
        if (!engine.UserMessagesListRead(i, message))
            continue;
        add(message.senderId);
        if (message.groupId == -1)
            add(message.userId);
    }
    // The callback keeps its own copy of ids, as the local list is gone when a later answer comes.
    // It pairs found[i] with ids[i], so the answer must hold one entry for each id in the same
    // order.
    details.Start(*this, engine, ids, [this, ids](const std::vector<Vokeri::UserInfo>& found) {
        // The earlier details stay in use until this point, so rows rebuilt during a fetch can
        // still show known names and pictures.
        detailsCame.clear();
        for (size_t i = 0; i < ids.size(); ++i)
            detailsCame[ids[i]] = found[i];
        RefillShownRows();
    });
}

// Only the people's parts change: the rows' texts stay until the next refresh.
void MessagesBoxPane::RefillShownRows()
{
    ForEachShownFace([this](Vokeri::IClient& engine, kivUbo& face, const Vokeri::UserMessageData& message, int own) {
        ShowCorrespondent(engine, face, message, own);
    });
    Invalidate();
}

// Rows come and go only with a refresh: a message that arrived since has no row yet.
void MessagesBoxPane::ForEachShownFace(const FaceVisit& visit)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    LockUpdates(true);
    const int own = engine->GetUserID();
    list.ForEachShownRow([&](kivUbo& row, long entry) {
        Vokeri::UserMessageData message;
        // A position the engine can no longer read is passed over, and its row stays as it is.
        if (engine->UserMessagesListRead(static_cast<int>(entry), message))
            visit(*engine, *row.GetItemNamed(FaceName(message, own)), message, own);
    });
    LockUpdates(false);
}

Vokeri::UserInfo MessagesBoxPane::Correspondent(Vokeri::IClient& engine, int id)
{
    // Fetched details come first; otherwise the result has only the id and the name the engine has
    // at hand. ShowCorrespondent therefore looks in detailsCame itself before it asks for a
    // picture.
    auto found = detailsCame.find(id);
    if (found != detailsCame.end())
        return found->second;
    Vokeri::UserInfo held;
    held.id = id;
    engine.GetPeopleName(id, held.name);
    return held;
}

void MessagesBoxPane::FillRow(kivUbo& row, long entry)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    if (!engine)
        return;
    // The row's own labels, before the message's texts come in: those are not translated.
    WindowTexts::Localize(row);
    Vokeri::UserMessageData message;
    if (engine->UserMessagesListRead(static_cast<int>(entry), message))
        ShowMessage(*engine, row, message, engine->GetUserID());
}

long MessagesBoxPane::RowEntry(kivUbo* row)
{
    return list.EntryOf(row);
}

void MessagesBoxPane::ShowMessage(Vokeri::IClient& engine, kivUbo& row, const Vokeri::UserMessageData& message, int own)
{
    const bool mine = message.senderId == own;
    // Both faces are set each time, so a row filled again for a message of the other direction
    // does not keep the wrong one visible.
    row.SetItemNameVisible(kSentFace, mine);
    row.SetItemNameVisible(kReceivedFace, !mine);
    kivUbo& face = *row.GetItemNamed(FaceName(message, own));
    const kivText text(message.text.c_str());
    face.SetItemNameText(kivCode("mess"), text);
    face.SetItemNameText(kivCode("time"), message.timeText.c_str());
    // The unread colour goes on the person's line, the link colour on the text, so an unread link
    // shows both.
    face.GetItemNamed(kivCode("user"))->SetAttributeCStr(kColour, message.read ? kReadColour : kUnreadColour);
    const char* textColour = MessageLink::IsUrl(text) ? kLinkColour : kTextColour;
    face.GetItemNamed(kivCode("mess"))->SetAttributeCStr(kColour, textColour);
    ShowCorrespondent(engine, face, message, own);
}

// The sender's picture only once his details came: the engine holds no picture before.
void MessagesBoxPane::ShowCorrespondent(Vokeri::IClient& engine, kivUbo& face, const Vokeri::UserMessageData& message,
                                        int own)
{
    const Vokeri::UserInfo sender = Correspondent(engine, message.senderId);
    kivBitmap* picture =
        detailsCame.count(message.senderId) != 0 ? icons.Get(static_cast<uint32_t>(message.senderId), sender) : nullptr;
    face.SetItemNameText(kivCode("user"), CorrespondentLine(engine, message, message.senderId == own, sender).c_str());
    PictureItem::Show(*face.GetItemNamed(kivCode("usic")), picture);
}

// "From" the sender for a message received, "To" the group or the addressee for one sent.
std::string MessagesBoxPane::CorrespondentLine(Vokeri::IClient& engine, const Vokeri::UserMessageData& message,
                                               bool mine, const Vokeri::UserInfo& sender)
{
    if (!mine)
        return "From " + sender.name;
    std::string name;
    // A groupId of -1 means one addressee, whose name may improve when details come; a group's
    // name is read from the engine each time.
    if (message.groupId == -1)
    {
        name = Correspondent(engine, message.userId).name;
    }
    else
        engine.GroupsGetGroupName(message.groupId, name);
    return "To " + name;
}

void MessagesBoxPane::AskPanelAbout(unsigned long code, unsigned long index)
{
    Vokeri::IClient* engine = ClientEngineProvider::EngineOf(*this);
    kivUbo* panel = MainPane::Of(*this);
    Vokeri::UserMessageData message;
    // The index is turned into the sender's id here, because the panel is given a person and not a
    // row. If the message cannot be read, the panel is not asked.
    if (!engine || !panel || !engine->UserMessagesListRead(static_cast<int>(index), message))
        return;
    panel->OnCommand(code, static_cast<unsigned long>(message.senderId), nullptr);
}

void MessagesBoxPane::OnTimerCallback()
{
    // Each visit reads the message again, so timeText is the engine's present wording and not the
    // one the row was filled with.
    ForEachShownFace([](Vokeri::IClient&, kivUbo& face, const Vokeri::UserMessageData& message, int) {
        ShowAge(face, message.timeText);
    });
}

// Only an age that changed is drawn again: most stay as they were from one renewal to the next.
void MessagesBoxPane::ShowAge(kivUbo& face, const std::string& age)
{
    kivUbo* shown = face.GetItemNamed(kivCode("time"));
    if (age != shown->GetText())
        shown->SetText(age.c_str());
}
}
