#pragma once
// An application whose class factory makes recording user-interface objects, for the
// object tree's tests. Kinds: 'cont' holds children, 'none' makes nothing, 'bmap' makes
// an object that is no kivUbo, 'behv' has a recording behaviour, 'nest' holds children
// and loads the layout "inner.xml" into itself when it is created; any other kind makes
// a plain recording object that refuses children.
#include "kivApplication.h"
#include "kivTextFile.h"
#include "kivUbo.h"
#include "kivUiBehaviour.h"
#include "kivUiResourceTexts.h"
#include "kivUiTimersRegistry.h"

#include <map>
#include <string>
#include <vector>

namespace uitest
{
using Journal = std::vector<std::string>;

inline std::string CodeText(unsigned long code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        if (char c = static_cast<char>((code >> shift) & 0xFF))
            text += c;
    return text.empty() ? "-" : text;
}

// Objects alive right now, to see that a tree is freed whole.
inline int& LiveObjects()
{
    static int live = 0;
    return live;
}

class RecordingBehaviour : public kivUiBehaviour
{
public:
    explicit RecordingBehaviour(Journal& journal) : journal(journal) {}
    unsigned char GetStatus() override { return status; }
    void SetStatus(bool on) override { status = on; }
    bool OnSetActive(bool active) override
    {
        journal.push_back(std::string("behaviour active ") + (active ? "1" : "0"));
        return true;
    }
    bool SetAttribute(unsigned long code, const kivText& value) override
    {
        if (code != kivCode("bTxt"))
            return false;
        journal.push_back("behaviour text " + CodeText(code) + " " + value.c_text());
        return true;
    }
    void SetAttribute(unsigned long code, long value) override
    {
        journal.push_back("behaviour " + CodeText(code) + " " + std::to_string(value));
        kivUiBehaviour::SetAttribute(code, value);
    }
    void SetUserMax(float value) override { userMax = value; }
    void Exit() override
    {
        journal.push_back("behaviour exit");
        kivUiBehaviour::Exit();
    }

    bool status = false;
    float userMax = 0.0f;

private:
    Journal& journal;
};

// Writes its life into the journal as "<item name> <event>".
class RecordingUbo : public kivUbo
{
public:
    RecordingUbo(Journal& journal, unsigned long kind) : journal(journal), kind(kind) { ++LiveObjects(); }
    ~RecordingUbo() override { --LiveObjects(); }

    unsigned long GetName() const override { return kind; }
    bool HasChilds() override { return kind == kivCode("cont") || kind == kivCode("root") || kind == kivCode("nest"); }
    kivUiBehaviour* NewBehaviour() override
    {
        return kind == kivCode("behv") ? new RecordingBehaviour(journal) : nullptr;
    }
    bool Init() override
    {
        Note("init");
        return kivUbo::Init();
    }
    void Create() override
    {
        Note("create");
        kivUbo::Create();
        if (kind == kivCode("nest"))
            SetupChildsFromFile("inner.xml");
    }
    void AfterCreate() override
    {
        Note("aftercreate");
        kivUbo::AfterCreate();
    }
    void OnOpen() override { Note("open"); }
    void Exit() override
    {
        Note("exit");
        kivUbo::Exit();
    }
    void OnHit() override { Note("hit"); }
    void OnVisibleChanged() override { Note("visiblechanged"); }
    void Invalidate(const kivRect& area) override
    {
        Note("invalidate " + std::to_string(area.left) + "," + std::to_string(area.top) + "," +
             std::to_string(area.right) + "," + std::to_string(area.bottom));
        kivUbo::Invalidate(area);
    }
    void SetAttribute(unsigned long code, long value) override
    {
        Note("attribute " + CodeText(code) + " " + std::to_string(value));
        kivUbo::SetAttribute(code, value);
    }
    using kivUbo::SetAttribute;

    void Note(const std::string& event) { journal.push_back(CodeText(GetSignature()) + " " + event); }

private:
    Journal& journal;
    unsigned long kind;
};

// Resources that answer layouts from a table.
class TableResources : public kivApplicationObject, public kivUiResourceTexts
{
public:
    bool GetTextFile(const char* name, unsigned long type, kivTextFile& out) override
    {
        auto found = layouts.find(name);
        if (type != kivCode("laya") || found == layouts.end())
            return false;
        out.Set(found->second.c_str());
        return true;
    }

    std::map<std::string, std::string> layouts;
};

// A window manager that only keeps the UI timer registrations, as calls.
class RegistryWindowManager : public kivUbo, public kivUiTimersRegistry
{
public:
    bool TimersUiStart(kivUiTimered* object, float seconds, bool restart) override
    {
        calls.push_back({"start", object, seconds, restart});
        return true;
    }
    void TimersUiStop(kivUiTimered* object) override { calls.push_back({"stop", object, 0.0f, false}); }
    void TimersUiRestart(kivUiTimered* object) override { calls.push_back({"restart", object, 0.0f, false}); }

    struct Call
    {
        std::string what;
        kivUiTimered* object;
        float seconds;
        bool restart;
    };
    std::vector<Call> calls;
};

class UiTestApplication : public kivApplication
{
public:
    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long param) override
    {
        if (family == kivCode("Appl"))
            return NewService(kind);
        if (family != kivCode("GrUi"))
            return kivApplication::OnNewObject(family, kind, param);
        made.push_back(CodeText(kind) + "/" + CodeText(param));
        if (kind == kivCode("none"))
            return nullptr;
        if (kind == kivCode("bmap"))
            return new kivObject;
        return new RecordingUbo(journal, kind);
    }

    // Init makes these services: layouts from a table, a window manager that keeps
    // the UI timers, and plain objects for the rest.
    kivObject* NewService(unsigned long kind)
    {
        if (kind == kivCode("Rsrc"))
            return new TableResources;
        if (kind == kivCode("Wind"))
            return new RegistryWindowManager;
        return new kivApplicationObject;
    }

    // A counted root holding children, as a window would be.
    RecordingUbo* NewRoot()
    {
        auto* root = new RecordingUbo(journal, kivCode("root"));
        root->Dynamic();
        root->SetApplication(this);
        return root;
    }

    TableResources* Resources() { return dynamic_cast<TableResources*>(GetResources()); }
    RegistryWindowManager* WindowManager() { return dynamic_cast<RegistryWindowManager*>(GetWindowManager()); }

    Journal journal;
    std::vector<std::string> made; // factory requests: "kind/name"
};
}
