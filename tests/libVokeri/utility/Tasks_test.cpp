/*
 * Checks the life of a task and of the list that runs tasks, by comparing a journal of hook calls
 * with the expected text. The first Process of a task calls OnBegin, later ones call OnStep, and
 * End or Abort finishes it once. The list takes over the tasks given to Run, gives each a turn per
 * Process in the order they were added, and deletes the finished ones.
 */
#include "Tasks.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Writes each hook into a shared journal as "<name>.<hook> ", and its destruction.
class Journaled : public Vokeri::Task
{
public:
    // The journal is not owned and must outlive the task, because the destructor still writes to
    // it.
    Journaled(std::string name, std::string* journal) : name(std::move(name)), journal(journal) {}
    ~Journaled() override { Note("deleted"); }
    void OnBegin() override
    {
        // The note comes before the callback, so an End called from inside it is recorded after
        // "begin".
        Note("begin");
        if (onBegin)
            onBegin(*this);
    }
    void OnStep() override
    {
        Note("step");
        if (onStep)
            onStep(*this);
    }
    void OnEnd() override { Note("end"); }
    void OnAbort() override { Note("abort"); }

    std::function<void(Journaled&)> onBegin;
    std::function<void(Journaled&)> onStep;

private:
    void Note(const char* hook) { *journal += name + "." + hook + " "; }
    std::string name;
    std::string* journal;
};
}

TEST(Task, HooksRunInTheirOrderAndOnlyWhileActive)
{
    std::string journal;
    struct Case
    {
        const char* name;
        std::function<void(Journaled&)> act;
        const char* expected;
    };
    // Whichever of End and Abort comes first wins; the other, a repeat and a later Process call no
    // hook. Abort also works on a task that never began. The first row is destroyed while active
    // and records no abort, so the destructor alone does not call that hook.
    const Case cases[] = {
        {"begin then steps",
         [](Journaled& t) {
             t.Process();
             t.Process();
             t.Process();
         },
         "t.begin t.step t.step "},
        {"end once",
         [](Journaled& t) {
             t.Process();
             t.End();
             t.End();
             t.Abort();
             t.Process();
         },
         "t.begin t.end "},
        {"abort once",
         [](Journaled& t) {
             t.Abort();
             t.Abort();
             t.End();
             t.Process();
         },
         "t.abort "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        journal.clear();
        {
            Journaled task("t", &journal);
            c.act(task);
        }
        EXPECT_EQ(journal, std::string(c.expected) + "t.deleted ");
    }
}

TEST(Tasks, StepsEveryTaskInOrderAndDeletesFinishedOnesKeepingTheRest)
{
    // The journal is declared before the list and so destroyed after it; tasks still in the list
    // write to it while they are deleted.
    std::string journal;
    Vokeri::Tasks list;
    auto* a = new Journaled("a", &journal);
    auto* b = new Journaled("b", &journal);
    auto* c = new Journaled("c", &journal);
    b->onStep = [](Journaled& t) { t.End(); };
    list.Run(a);
    list.Run(b);
    list.Run(c);

    list.Process();
    EXPECT_EQ(journal, "a.begin b.begin c.begin ");
    journal.clear();
    list.Process();
    // b ends during its step, yet c gets its turn before b is deleted. From here on the pointer b
    // must not be used.
    EXPECT_EQ(journal, "a.step b.step b.end c.step b.deleted ");
    journal.clear();
    list.Process();
    EXPECT_EQ(journal, "a.step c.step ");
    EXPECT_EQ(list.Count(), 2u);
}

TEST(Tasks, ATaskEndingInItsBeginIsDeletedByTheSameCallWithoutAStep)
{
    std::string journal;
    Vokeri::Tasks list;
    auto* quick = new Journaled("q", &journal);
    quick->onBegin = [](Journaled& t) { t.End(); };
    list.Run(quick);
    list.Process();
    EXPECT_EQ(journal, "q.begin q.end q.deleted ");
    EXPECT_EQ(list.Count(), 0u);
}

TEST(Tasks, ATaskRunFromInsideATurnStartsOnTheNextCall)
{
    std::string journal;
    Vokeri::Tasks list;
    auto* parent = new Journaled("p", &journal);
    // Run is called while the list is going through its tasks, so adding one must not disturb the
    // turn in progress.
    parent->onBegin = [&](Journaled&) { list.Run(new Journaled("child", &journal)); };
    list.Run(parent);
    list.Process();
    EXPECT_EQ(journal, "p.begin ");
    journal.clear();
    list.Process();
    // The child joined behind its parent, so it begins after the parent's step.
    EXPECT_EQ(journal, "p.step child.begin ");
}

TEST(Tasks, DestroyingTheListAbortsActiveTasksOnceAndDeletesAll)
{
    std::string journal;
    {
        Vokeri::Tasks list;
        auto* running = new Journaled("r", &journal);
        auto* other = new Journaled("o", &journal);
        list.Run(running);
        list.Run(other);
        // One turn makes both tasks begin; their "begin" notes are then cleared to leave only what
        // the destruction writes.
        list.Process();
        journal.clear();
    }
    // Both aborts come before the first deletion, so no task is freed while another still has to
    // abort.
    EXPECT_EQ(journal, "r.abort o.abort r.deleted o.deleted ");
}
