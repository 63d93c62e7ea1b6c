/*
 * Checks a list of bound method callbacks by letting recorder objects write to a shared log and
 * comparing the log after each Invoke. An entry is identified by its object and method together,
 * and the same entry may be in the list more than once. Some recorder methods change the very list
 * that is calling them, which shows that a running Invoke works through the entries it started
 * with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"

namespace {

using engine::Callback;
using engine::CallbackList;

// Holds pointers to the fixture's log and list, so both recorders write to one log and can change
// the list from inside a call.
struct Recorder {
    std::vector<std::string>* log;
    CallbackList* list;
    void First() { log->push_back("first"); }
    void Second() { log->push_back("second"); }
    void RemovesSecond() {
        log->push_back("removes second");
        list->Remove(Callback::Bind<&Recorder::Second>(this));
    }
    void AddsFirst() {
        log->push_back("adds first");
        list->Add(Callback::Bind<&Recorder::First>(this));
    }
    void Clears() {
        log->push_back("clears");
        list->Clear();
    }
};

class CallbackListTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;
    CallbackList list;
    Recorder a{&log, &list};
    Recorder b{&log, &list};
};

TEST_F(CallbackListTest, RemoveTakesOutTheMostRecentEqualEntry) {
    list.Add(Callback::Bind<&Recorder::First>(&a));
    list.Add(Callback::Bind<&Recorder::Second>(&a));
    list.Add(Callback::Bind<&Recorder::First>(&a));
    list.Add(Callback::Bind<&Recorder::Second>(&b));
    // Takes out the third entry, not the first. Had the earliest match gone, the log would read
    // second, first, second.
    list.Remove(Callback::Bind<&Recorder::First>(&a));
    list.Remove(Callback::Bind<&Recorder::First>(&b));  // not in the list
    EXPECT_EQ(list.Count(), 3u);
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(CallbackListTest, SameMethodOnAnotherObjectIsADifferentEntry) {
    EXPECT_FALSE(Callback::Bind<&Recorder::First>(&a) == Callback::Bind<&Recorder::First>(&b));
    EXPECT_FALSE(Callback::Bind<&Recorder::First>(&a) == Callback::Bind<&Recorder::Second>(&a));
    EXPECT_TRUE(Callback::Bind<&Recorder::First>(&a) == Callback::Bind<&Recorder::First>(&a));
}

TEST_F(CallbackListTest, ChangesDuringInvokeWaitForTheNextInvoke) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture and get the list and the
        // recorder as arguments.
        void (*fill)(CallbackList&, Recorder&);
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // In each case the first Invoke runs the entries as they were at its start, and the second
    // shows the change. In the add case the second Invoke adds First again, but that new copy has
    // to wait too, so "first" appears once.
    const Case cases[] = {
        {"remove a later entry",
         [](CallbackList& l, Recorder& r) {
             l.Add(Callback::Bind<&Recorder::RemovesSecond>(&r));
             l.Add(Callback::Bind<&Recorder::Second>(&r));
         },
         {"removes second", "second"},
         {"removes second"}},
        {"add an entry",
         [](CallbackList& l, Recorder& r) { l.Add(Callback::Bind<&Recorder::AddsFirst>(&r)); },
         {"adds first"},
         {"adds first", "first"}},
        {"clear",
         [](CallbackList& l, Recorder& r) {
             l.Add(Callback::Bind<&Recorder::Clears>(&r));
             l.Add(Callback::Bind<&Recorder::Second>(&r));
         },
         {"clears", "second"},
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one list, and entries left by the previous case would otherwise run
        // again here.
        list.Clear();
        c.fill(list, a);
        log.clear();
        list.Invoke();
        EXPECT_EQ(log, c.first) << c.name;
        log.clear();
        list.Invoke();
        EXPECT_EQ(log, c.second) << c.name;
    }
}

TEST_F(CallbackListTest, EmptyListDoesNothing) {
    list.Invoke();
    // Removing from an empty list is allowed and must not disturb the count.
    list.Remove(Callback::Bind<&Recorder::First>(&a));
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
