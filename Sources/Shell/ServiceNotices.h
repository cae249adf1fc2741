#pragma once
#include "ServiceMessageData.h"
#include "kivApplicationObject.h"

#include <deque>
#include <functional>

namespace VokeriApplication
{
// Notices waiting to be shown, one after the other. A notice window is modal: its
// showing returns only once the user has closed it. Shown from the main panel's own
// timer, that loop would block the panel's pump (GLib does not dispatch a source inside
// its own dispatch), so no engine callback would reach the window while the notice is
// open. Here each notice is shown from this object's own one-shot timer instead, after
// the pump's tick has returned. Main thread only.
class ServiceNotices : public kivApplicationObject
{
public:
    using Shower = std::function<void(Vokeri::ServiceMessageData&)>;

    explicit ServiceNotices(Shower show) : show(std::move(show)) {}

    // Queued; shown at the next turn of the event loop, after those queued before.
    void Add(const Vokeri::ServiceMessageData& notice);
    // Forgets the notices not shown yet.
    void Clear();
    void OnTimerCallback() override;

private:
    Shower show;
    std::deque<Vokeri::ServiceMessageData> waiting;
    bool showing = false; // a notice's modal loop runs inside OnTimerCallback
};
}
