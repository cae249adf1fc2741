#pragma once
#include "kivUbo.h"

// The root of the bitmap widgets ('iBim'): draws a ready-made image, a face, of the
// named bitmap cache instead of painting shapes. It holds one face for each look,
// indexed 0 'irOf' released off (the normal face), 1 'ipOf' pressed off, 2 'irOn'
// released on, 3 'ipOn' pressed on, 4 'irDi' disabled, and shows the current one
// (command 'Face'). Faces are borrowed from the cache, which owns them; an empty slot
// draws nothing, so the parent's background shows. Event-loop thread only.
class kivUiBitmapImage : public kivUbo
{
public:
    static constexpr long kFaceCount = 5;
    static constexpr long kReleasedOff = 0;
    static constexpr long kPressedOff = 1;
    static constexpr long kReleasedOn = 2;
    static constexpr long kPressedOn = 3;
    static constexpr long kDisabled = 4;

    unsigned long GetName() const override;
    // 'Face' (p1 a face code or index) picks the current face; 'ArOf' (p2 a kivBitmap*)
    // replaces the normal face, and with p1 1 takes its size about the same centre.
    bool OnCommand(unsigned long command, unsigned long p1, void* p2) override;
    // Stores the enabled flag, tells the behaviour, redraws.
    void SetActive(bool active) override;
    void OnUpdate(const kivRect& area) override;
    // A face code names the cache's image (an empty name changes nothing, a missing one
    // empties the slot); 'autS' sizes the widget to its normal face.
    bool SetAttribute(unsigned long code, const kivText& value) override;
    using kivUbo::SetAttribute;
    // A face code answers the name the cache holds its image under.
    bool GetAttribute(unsigned long code, kivText& out) override;
    void SetAttributeImage(unsigned long code, kivBitmap* image) override;
    kivBitmap* GetAttributeImage(unsigned long code) override;
    void EnumerateAttributeNames(kivText& out) override;
    const unsigned long* GetGoodParents() override;
    // With a pressed face the behaviour shows the press; without, it hits at once.
    bool CanHilite() override;

    // The index of the face OnUpdate draws: the current one here.
    virtual long GetShownFace();
    // Whenever a slot receives an image; nothing here.
    virtual void OnSetFaceBitmap(short index);

    // The slot of a face code, -1 for another code.
    static long FaceIndexOfCode(unsigned long code);
    // The image the owner's resources hold under the name; null when there is none.
    static kivBitmap* BitmapNamed(kivUbo& owner, const kivText& name);
    kivBitmap* GetFace(long index) const;
    long GetCurrentFace() const { return currentFace; }
    bool IsEnabled() const { return enabled; }

protected:
    // The source part of the image onto the whole widget, cut to the clip; nothing
    // for an empty slot.
    void DrawImage(kivBitmap* image, const kivRect& source, const kivRect& clip);
    // The enabled flag alone, for widgets that keep the tree's active state as it is.
    void StoreEnabled(bool active) { enabled = active; }

private:
    bool SelectFace(unsigned long p1, void* p2);
    void ReplaceNormalFace(bool keepCentre, kivBitmap* image);

    kivBitmap* faces[kFaceCount] = {}; // borrowed from the cache
    bool enabled = true;
    long currentFace = kReleasedOff;
};
