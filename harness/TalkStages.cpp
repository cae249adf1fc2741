#include "TalkStages.h"

#include "AudioBuffer.h"
#include "Manager.h"

namespace
{
constexpr int64_t kCodecFrame = 160; // samples of one frame at 8000 Hz
}

TalkStages::TalkStages()
    : streamIn(*Vokeri::Manager::Get()->GetStreamIn()), streamOut(*Vokeri::Manager::Get()->GetStreamOut())
{
}

void TalkStages::Observe(long block)
{
    const int64_t inRead = streamIn.GetAbsRead();
    Reach(TrailQueued, streamIn.GetAbsWritten() > 0, block);
    Reach(FirstEncoded, inRead > 0, block);
    Reach(BacklogSent, reached[FirstEncoded] >= 0 && streamIn.GetAbsWritten() - inRead < kCodecFrame, block);
    Reach(FirstReceived, streamOut.GetAbsWritten() > 0, block);
    Reach(Playing, streamOut.GetAbsRead() > 0, block);
}

void TalkStages::Reach(Stage stage, bool now, long block)
{
    if (now && reached[stage] < 0)
        reached[stage] = block;
}

const char* TalkStages::Name(Stage stage)
{
    static const char* const names[kStages] = {"trail-queued", "first-encoded", "backlog-sent", "first-received",
                                               "playing"};
    return names[stage];
}
