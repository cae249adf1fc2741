// The engine registry: one instance per process (until a test resets it), built in
// order with its streams at 8000 Hz, and the preferences read when it is made.
#include <gtest/gtest.h>

#include "AudioBuffer.h"
#include "Manager.h"
#include "Settings.h"
#include "TempFolder.h"

using namespace Vokeri;

namespace
{

class ManagerTest : public ::testing::Test
{
protected:
    ManagerTest() { Manager::ResetForTests(); }
    ~ManagerTest() override { Manager::ResetForTests(); }

    TempFolder folder{true};
};

TEST_F(ManagerTest, EveryGetReturnsTheOneInstanceWithItsObjects)
{
    Manager* first = Manager::Get();
    EXPECT_EQ(Manager::Get(), first);
    EXPECT_EQ(first->GetSettings(), Manager::Get()->GetSettings());
    for (const void* object :
         {(const void*)first->GetPushServerConnection(), (const void*)first->GetUserData(),
          (const void*)first->GetStreamIn(), (const void*)first->GetStreamOut(),
          (const void*)first->GetClientResponseQueue(), (const void*)first->GetClientCommandQueue(),
          (const void*)first->GetClientToAudioQueue(), (const void*)first->GetAudioMeterIn(),
          (const void*)first->GetAudioMeterOut(), (const void*)first->GetMainPhp(), (const void*)first->GetSessionPhp(),
          (const void*)first->GetChannelEvents(), (const void*)first->GetDocuments(),
          (const void*)first->GetChannelsList()})
        EXPECT_NE(object, nullptr);
    EXPECT_NE(first->GetMainPhp(), first->GetSessionPhp());
    EXPECT_EQ(first->GetStreamIn()->GetSampleRate(), 8000);
    EXPECT_EQ(first->GetStreamOut()->GetSampleRate(), 8000);
    // Those that register themselves are not there yet.
    EXPECT_EQ(first->GetClient(), nullptr);
    EXPECT_EQ(first->GetCE(), nullptr);
    EXPECT_EQ(first->GetAudioCodec(), nullptr);
}

// The preferences are read once, when the registry is made: a change of the file
// behind its back shows only in a fresh registry.
TEST_F(ManagerTest, ThePreferencesFileIsReadWhenTheRegistryIsMade)
{
    Settings* settings = Manager::Get()->GetSettings();
    settings->SetValue("public.apntoken", "first");
    Text path;
    settings->BuildPrefsPath(path);
    const std::string saved = TempFolder::ReadFile(path);
    ASSERT_NE(saved.find("first"), std::string::npos);

    std::string changed = saved;
    changed.replace(changed.find("first"), 5, "other");
    TempFolder::WriteFile(path, changed);
    EXPECT_EQ(Manager::Get()->GetSettings()->GetValue("public.apntoken"), "first");
    Manager::ResetForTests();
    EXPECT_EQ(Manager::Get()->GetSettings()->GetValue("public.apntoken"), "other");
}

} // namespace
