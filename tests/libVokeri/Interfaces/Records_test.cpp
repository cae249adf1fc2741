#include "IClient.h"

#include <gtest/gtest.h>

// The defaults that the engine and the desktop client rely on when they construct a
// record to be filled.

TEST(Records, ChannelInfoDefaults)
{
    const Vokeri::ChannelInfo info;
    EXPECT_EQ(info.permissions, 2); // no talking, no people shown, until the join says otherwise
    EXPECT_EQ(info.timestamp, -1);  // the next join fetches the whole record
    EXPECT_EQ(info.reserved, 1);
    EXPECT_EQ(info.number, 0);
    EXPECT_EQ(info.port, 0);
    EXPECT_EQ(info.codec, 0);
    EXPECT_TRUE(info.users.empty());
    EXPECT_FALSE(info.hidenumberonplates || info.ad || info.sub);
    for (const Vokeri::ImageInfo& image : info.images)
    {
        EXPECT_TRUE(image.path.empty());
        EXPECT_EQ(image.timestamp, 0);
    }
}

TEST(Records, MessageAndNoticeDefaults)
{
    const Vokeri::UserMessageData message;
    EXPECT_EQ(message.userId, 0);
    EXPECT_EQ(message.groupId, -1); // addressed to a user, not a group
    EXPECT_EQ(message.kind, Vokeri::UserMessageData::Message);
    EXPECT_FALSE(message.read);
    EXPECT_EQ(message.time, 0);

    const Vokeri::ServiceMessageData notice;
    EXPECT_FALSE(notice.mainDisconnect);
    for (const auto& button : notice.buttons)
    {
        EXPECT_TRUE(button.text.empty() && button.url.empty());
        EXPECT_FALSE(button.urlInBrowser || button.reconnect || button.quit);
    }
}

TEST(Records, VoiceActivationDefaults)
{
    const Vokeri::AutoTalkInfo info;
    EXPECT_FALSE(info.on);
    EXPECT_FLOAT_EQ(info.activationLevel, 0.3f);
    EXPECT_FLOAT_EQ(info.activationTime, 0.0f);
    EXPECT_FLOAT_EQ(info.deactivationLevel, 0.2f);
    EXPECT_FLOAT_EQ(info.deactivationTime, 0.5f);
}

TEST(Records, UserMessagesFreeCompletelyThroughTheRingBase)
{
    // A message crosses the rings as a BaseObject and is freed through it.
    Vokeri::BaseObject* object = new Vokeri::UserMessageData();
    static_cast<Vokeri::UserMessageData*>(object)->text = std::string(200, 'm');
    delete object; // the address sanitizer reports the text if it leaks
}
