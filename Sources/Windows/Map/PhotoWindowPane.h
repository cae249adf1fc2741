#pragma once
#include "kivBitmap.h"
#include "kivUiBitmapViewContainer.h"
#include "someVector.h"

class kivPath;
class kivPoint;
class kivWindow;

namespace VokeriApplication
{
// The photo viewer of the channel photos window (item 'pane'): the photos that arrived
// while the window is open, each cropped to the viewer's shape and scaled to its size,
// paged through with 'prev' and 'next'. A dropped picture is also kept as a JPEG and
// posted to the channel. UI thread only.
class PhotoWindowPane : public kivUiBitmapViewContainer
{
public:
    // The phrase of the dialog that refuses a drop while the picture service is off,
    // followed by the contact the setting names (else the default).
    static constexpr char kServiceOffPhrase[] = "*PHOTO_SERVICE_OFF";
    static constexpr char kContactSetting[] = "private.photos.contact";
    static constexpr char kDefaultContact[] = "support@vokeri.example";

    ~PhotoWindowPane() override;

    void OnOpen() override;
    void OnHitName(unsigned long name) override;

    virtual void OnDropDocument(kivPath& path, kivPoint& point);
    virtual void OnHitName_Next();
    virtual void OnHitName_Prev();

    // Adds the picture of the file as the current photo; with `outPath`, also saves it as
    // a JPEG in the temporary folder and names that file there (left empty when it could
    // not be saved). A file that is no picture adds nothing.
    void AddDocumentFromPath(kivPath& path, kivPath* outPath);

private:
    void Refresh();
    void RefuseDrop();
    kivWindow* OwnWindow();

    someVector<kivBitmap*> photos;
    int current = 0;
};
}
