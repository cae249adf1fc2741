/*
 * Holds a set of face bitmaps and draws the one that GetShownFace names, stretched over the
 * control's local bounds. Faces arrive by resource name, as a bitmap pointer or through a command,
 * and are found by a four-character code that maps to an index in faces. Derived controls change
 * the picture by overriding GetShownFace and learn of new faces through OnSetFaceBitmap.
 */
#include "kivUiBitmapImage.h"

#include "kivBitmap.h"
#include "kivBitmapCasts.h"
#include "kivResources.h"

namespace
{
constexpr unsigned long kFace = kivCode("Face");
constexpr unsigned long kReplaceNormalFace = kivCode("ArOf");
constexpr unsigned long kAutoSize = kivCode("autS");

// A code's place here is its index in faces, so the order must match the face constants.
const unsigned long kFaceCodes[kivUiBitmapImage::kFaceCount] = {kivCode("irOf"), kivCode("ipOf"), kivCode("irOn"),
                                                                kivCode("ipOn"), kivCode("irDi")};
// The closing 0 marks the end, since GetGoodParents hands out the pointer without a length.
const unsigned long kGoodParents[] = {
    kivCode("iWin"), kivCode("iSco"), kivCode("iBco"), kivCode("iCon"), kivCode("iCos"), kivCode("iBde"), 0};
}

unsigned long kivUiBitmapImage::GetName() const
{
    return kivCode("iBim");
}

long kivUiBitmapImage::FaceIndexOfCode(unsigned long code)
{
    for (long i = 0; i < kFaceCount; ++i)
        if (kFaceCodes[i] == code)
            return i;
    return -1;
}

kivBitmap* kivUiBitmapImage::BitmapNamed(kivUbo& owner, const kivText& name)
{
    // The result is null when the owner's resources are absent or of another type.
    auto* resources = dynamic_cast<kivResources*>(owner.GetResources());
    return resources ? resources->GetBitmap(name) : nullptr;
}

kivBitmap* kivUiBitmapImage::GetFace(long index) const
{
    // The range check also takes the -1 that FaceIndexOfCode gives for an unknown code, as in
    // GetAttributeImage.
    return index >= 0 && index < kFaceCount ? faces[index] : nullptr;
}

bool kivUiBitmapImage::OnCommand(unsigned long command, unsigned long p1, void* p2)
{
    if (command == kFace)
        return SelectFace(p1, p2);
    // The command still goes on to kivUbo after the face is replaced.
    if (command == kReplaceNormalFace && p2)
        ReplaceNormalFace(p1 == 1, static_cast<kivBitmap*>(p2));
    return kivUbo::OnCommand(command, p1, p2);
}

// p1 an index 0 to 4 or a face code; any other value passes on unchanged.
bool kivUiBitmapImage::SelectFace(unsigned long p1, void* p2)
{
    const long index = p1 < static_cast<unsigned long>(kFaceCount) ? static_cast<long>(p1) : FaceIndexOfCode(p1);
    if (index < 0)
        return kivUbo::OnCommand(kFace, p1, p2);
    if (index != currentFace)
    {
        currentFace = index;
        Invalidate();
    }
    // The base gets the index even when p1 was a code: irOn arrives as 2.
    return kivUbo::OnCommand(kFace, static_cast<unsigned long>(index), p2);
}

// The new bounds: the image's rectangle centred where the old bounds' centre was
// (integer halves on both sides).
void kivUiBitmapImage::ReplaceNormalFace(bool keepCentre, kivBitmap* image)
{
    faces[kReleasedOff] = image;
    if (!keepCentre)
        return;
    kivRect placed(image->GetRect());
    // A 40 by 20 image at the origin moves to -20, -10; with the old centre at 100, 50 it ends at
    // 80, 40 to 120, 60.
    placed.offset(-placed.width() / 2, -placed.height() / 2);
    placed.offset(GetGloBounds().corner(kivRectCornerCentre));
    SetBounds(placed);
}

void kivUiBitmapImage::SetActive(bool active)
{
    enabled = active;
    kivUbo::SetActive(active);
    Invalidate();
}

void kivUiBitmapImage::OnUpdate(const kivRect& area)
{
    if (kivBitmap* face = GetFace(GetShownFace()))
        DrawImage(face, face->GetRect(), area);
    kivUbo::OnUpdate(area);
}

long kivUiBitmapImage::GetShownFace()
{
    return currentFace;
}

void kivUiBitmapImage::DrawImage(kivBitmap* image, const kivRect& source, const kivRect& clip)
{
    if (image)
        DrawBitmap(image, source, GetLocBounds(), clip);
}

bool kivUiBitmapImage::SetAttribute(unsigned long code, const kivText& value)
{
    // Takes the size of the normal face whatever the value says, so that face must be set before
    // this attribute.
    if (code == kAutoSize)
    {
        if (faces[kReleasedOff])
            SetSize(faces[kReleasedOff]->GetSize());
        return kivUbo::SetAttribute(code, value);
    }
    const long index = FaceIndexOfCode(code);
    if (index < 0)
        return kivUbo::SetAttribute(code, value);
    // An empty name counts as handled and leaves the present face in place.
    if (value.IsEmpty())
        return true;
    // A null lookup result clears the face, and the hook below is then skipped.
    faces[index] = BitmapNamed(*this, value);
    if (faces[index])
        OnSetFaceBitmap(static_cast<short>(index));
    return true;
}

bool kivUiBitmapImage::GetAttribute(unsigned long code, kivText& out)
{
    const long index = FaceIndexOfCode(code);
    if (index < 0)
        return kivUbo::GetAttribute(code, out);
    // A known code without a face, or without resources to name it, returns true with empty text.
    out.SetEmpty();
    auto* resources = dynamic_cast<kivResources*>(GetResources());
    if (resources && resources->GetCasts() && faces[index])
        resources->GetCasts()->GetNameOfBitmap(faces[index], out);
    return true;
}

void kivUiBitmapImage::SetAttributeImage(unsigned long code, kivBitmap* image)
{
    const long index = FaceIndexOfCode(code);
    if (index < 0)
        return;
    faces[index] = image;
    // Called for a null image too, unlike in the text path.
    OnSetFaceBitmap(static_cast<short>(index));
}

kivBitmap* kivUiBitmapImage::GetAttributeImage(unsigned long code)
{
    return GetFace(FaceIndexOfCode(code));
}

void kivUiBitmapImage::EnumerateAttributeNames(kivText& out)
{
    out.Set("visi,irOf,irOn,ipOf,ipOn,irDi");
}

const unsigned long* kivUiBitmapImage::GetGoodParents()
{
    return kGoodParents;
}

bool kivUiBitmapImage::CanHilite()
{
    return faces[kPressedOff] || faces[kPressedOn];
}

// Does nothing here. kivUiBitmapScroll overrides it to work out the thumb's travel again.
void kivUiBitmapImage::OnSetFaceBitmap(short)
{
}
