// The engine thread the panel hosts: a close that comes at once, before the thread has
// run a step, still ends it.
#include "Shell/ClientPanelFixture.h"

namespace paneltest
{
class ClientPanelThreadsTest : public ClientPanelFixture
{
};

TEST_F(ClientPanelThreadsTest, AnImmediateCloseEndsTheEngineThreadEveryTime)
{
    for (int i = 0; i < 20; ++i)
    {
        OpenPanel();
        panel->OnClose();
        mainWindow->Destroy();
        panel = nullptr;
    }
    SUCCEED() << "every close returned";
}
}
