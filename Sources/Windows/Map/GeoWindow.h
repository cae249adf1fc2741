#pragma once
#include "Services/EmbeddedBrowser.h"
#include "kivText.h"
#include "kivWindow.h"
#include "someVector.h"

namespace VokeriApplication
{
// The map window 'geow': the positions of the channel's members and of the user as
// markers on the service's map page, which the window drives with script calls. The
// map follows the current marker (stepped through with 'prev' and 'next') or fits all
// of them. The main panel feeds it with UpdateUserLocation. UI thread only.
class GeoWindow : public kivWindow
{
public:
    static constexpr char kPlaceSetting[] = "ui.windowposition.GeoWindow";
    // Marker pictures by isCity + 2 * isMe.
    static const char* const kPictures[4];

    struct Element
    {
        int userId = 0;
        kivText name;
        kivText position; // "latitude,longitude[,...]"
        bool isMe = false;
        bool isCity = false;
    };

    ~GeoWindow() override;

    void OnSizeChanged() override;
    void OnOpen() override;
    void OnClose() override;
    void OnHitName(unsigned long name) override;
    void OnCreatePrepare() override;

    void UpdateUserLocation(int userId, kivText& name, kivText& position, bool isMe, bool isCity);

protected:
    // The web view's operations; the window reaches its browser only through these.
    virtual void AttachBrowser(kivUbo* host);
    virtual void OpenBrowserUrl(const kivText& url);
    virtual void ExecJavascript(const kivText& script);
    virtual void BrowserResized();

private:
    void UpdateMarker(int index, const Element& marker);
    void SetMapCenter(const kivText& position);
    void UpdateLabelName();
    void AbleButtons();
    void ApplyAutoCenter();
    void ApplyAllMap();
    // The current marker moves by the step (wrapping), and the map follows it.
    void Step(int step);
    bool IsOn(unsigned long name);
    bool HasCurrent() const;

    someVector<Element*> markers;
    EmbeddedBrowser browser;
    int current = 0;
};
}
