#pragma once
#include "kivApplicationObject.h"
#include "kivFonts.h"
#include "kivPath.h"
#include "kivUiResourceTexts.h"

#include <map>
#include <memory>
#include <string>

class kivBitmap;
class kivBitmapCasts;
class kivFileDump;
class kivResMediaFiles;
class kivTextFile;

// The application service that reads what ships with the program: layouts, menus,
// images, fonts, texts and other files, from a resource folder ("frs") or a resource
// pack ("prs") behind one back end. A resource is a type (a four-character code that
// picks a sub-folder) and a name inside that sub-folder. Names come from layouts and
// other outside text: one that would leave the resources (absolute, "..", ".", empty
// parts) is refused with a line on standard output. Owns the named bitmap cache and the
// font list.
// Main thread only.
class kivResources : public kivApplicationObject, public kivUiResourceTexts
{
public:
    static constexpr unsigned long kAux = kivCode("auxr");
    static constexpr unsigned long kFonts = kivCode("fnts");
    static constexpr unsigned long kTextures = kivCode("gltx");
    static constexpr unsigned long kImages = kivCode("imag");
    static constexpr unsigned long kLayouts = kivCode("laya");
    static constexpr unsigned long kLinks = kivCode("lnks");
    static constexpr unsigned long kModels = kivCode("mdls");
    static constexpr unsigned long kMenus = kivCode("menu");
    static constexpr unsigned long kScripts = kivCode("scrp");
    static constexpr unsigned long kTexts = kivCode("text");

    kivResources();
    kivResources(const kivResources&) = delete;
    kivResources& operator=(const kivResources&) = delete;
    ~kivResources() override;

    // The bitmap cache and the font list get the application and this service.
    bool Init() override;
    // Closes the back end and empties the bitmap cache.
    void Exit() override;

    // Closes the back end, then opens the folder or pack the extension names (any
    // letter case); another extension loads nothing.
    virtual bool Load(const char* path);
    virtual bool Load(const kivPath& path);
    virtual bool LoadNativeResource(unsigned long id, long param);
    // The start-up search, first success wins (relative to the application's base
    // path): base.frs, base.prs, app.app/Contents/Resources/base.{frs,prs},
    // ../Resources/base.{frs,prs}, share/vokeri/base.{frs,prs}, base being the
    // resources name, else the application's. When the environment variable
    // VOKERI_RESOURCES is set and not empty, it names the resources instead (a .frs
    // folder or a .prs pack, relative to the working folder): those or nothing.
    virtual bool LoadApplicationDefaults(const char* applicationName, const char* resourcesName);
    virtual void Close();

    // The bitmap cache's image of that name (not owned by the caller), or null.
    virtual kivBitmap* GetBitmap(const char* name);
    virtual kivBitmap* GetBitmap(const kivText& name);
    virtual void ReleaseBitmap(kivBitmap* bitmap);
    virtual kivBitmapCasts* GetCasts();
    // Keeps its fonts when other resources are loaded.
    virtual kivFonts* GetFonts();
    // A new bitmap of the class the application's factory makes for ('GrUi', 'iBmp');
    // null when it makes none, or something that is no bitmap.
    virtual kivBitmap* CreateNewBitmap();

    // The bytes of the resource, as they stand.
    bool GetTextFile(const char* name, unsigned long type, kivTextFile& file) override;
    virtual bool GetTextFile(const kivText& name, unsigned long type, kivTextFile& file);
    // Only a resource folder can be written; the file is replaced.
    virtual bool PutTextFile(const char* name, unsigned long type, const kivTextFile& file);
    virtual bool PutTextFile(const kivText& name, unsigned long type, const kivTextFile& file);
    virtual bool GetDataFile(const kivText& name, unsigned long type, kivFileDump& dump);
    // True for a resource folder, whose resources are plain files.
    virtual bool IsFileOriented() const;
    // The file's system path; only for a resource folder.
    virtual bool GetFullPath(const kivText& name, unsigned long type, kivPath& out);
    // Read once for each name while these resources stay loaded: a list builds every
    // row from one layout. Loading, closing, or writing a layout forgets what was read.
    std::shared_ptr<const kivLayoutDescription> GetLayoutDescription(const char* name) override;
    // Width and height from the layout's size; false without one.
    virtual bool GetLayoutSize(const char* name, long& width, long& height);

    // Appends the type's sub-folder ("layouts/" for 'laya'; none for an unknown type)
    // and the name to path.
    static void ComposePath(const kivText& name, unsigned long type, kivText& path);
    // The names of the type's resources, each followed by CR LF; empty without a back end.
    void FillResourceList(unsigned long type, kivText& list, bool recursive);
    // The first ".xml" resource of the type, sub-folders included, whose layout name is
    // code; name gets its name relative to the type's sub-folder. Reads every candidate.
    bool SearchElementBySignature(unsigned long type, unsigned long code, kivText& name);

private:
    // The resources that VOKERI_RESOURCES names; false, said on standard output, when
    // they do not load.
    bool LoadNamedByEnvironment(const char* named);
    // The back end's path of the resource; false, with a line, for a name that would
    // leave the resources.
    bool Locate(const kivText& name, unsigned long type, kivPath& path) const;
    // A back end for the path's extension, bound to the application; null for another.
    kivResMediaFiles* NewMedia(const kivPath& path) const;
    // The back end becomes the one in use when it loaded; else it is deleted.
    bool Keep(kivResMediaFiles* made, bool loaded);
    bool LoadFirst(const char* folder, const char* base);

    kivResMediaFiles* media = nullptr;
    kivBitmapCasts* casts;
    // Only layouts that were read and checked: a missing or malformed one is tried again.
    std::map<std::string, std::shared_ptr<const kivLayoutDescription>> layouts;
    kivFonts fonts;
};
