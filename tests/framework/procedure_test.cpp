/*
 * Runs lists and chains of steps and checks the exact order in which their hooks and actions
 * happen. Steps and actions append a word to one shared trace, which the fixture empties before
 * each test, so one comparison covers both what ran and when. A step ends by calling Complete, and
 * that call itself runs onEnd, the step's action and the start of the next step. The last test
 * does the same for steps that name their successor themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ProcedureCtr.h"
#include "framework/StepBase.h"

namespace {

// Shared by the steps and actions below; the order of its entries is what the tests assert, so a
// new push in a helper changes the expected lists.
std::vector<std::string> g_trace;

// Does not override onStart: completes at once.
struct PlainStep : ProcedureStepBase {
  protected:
    void onEnd() override { g_trace.push_back("plain.end"); }
};

struct TracingStep : ProcedureStepBase {
  protected:
    void onStart() override {
        g_trace.push_back("tracing.start");
        Complete();
        // Written after Complete has returned. It lands behind "tracing.done" in the first test,
        // which shows that the action runs inside Complete and not on a later tick.
        g_trace.push_back("tracing.start-returns");
    }
    void onEnd() override { g_trace.push_back("tracing.end"); }
};

// Completes only when the test says so, the way a step waiting for a callback would.
struct LaterStep : ProcedureStepBase {
    // Set by onStart, so it points at the step started last. Being static it outlives a test,
    // hence the reset in SetUp.
    static inline LaterStep* current = nullptr;
    void finish() { Complete(); }

  protected:
    void onStart() override {
        g_trace.push_back("later.start");
        current = this;
    }
    void onEnd() override { g_trace.push_back("later.end"); }
};

std::function<void()> mark(std::string text) {
    // The text is captured by copy, since the action runs after mark has returned.
    return [text] { g_trace.push_back(text); };
}

class ProcedureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_trace.clear();
        LaterStep::current = nullptr;
    }
};

}  // namespace

TEST_F(ProcedureTest, StepWithoutOnStartCompletesAtOnceThenActionThenNextStep) {
    ProcedureCtr::runList()
        ->add<PlainStep>(mark("plain.done"))
        .add<TracingStep>(mark("tracing.done"))
        .Start();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"plain.end", "plain.done", "tracing.start", "tracing.end",
                                                 "tracing.done", "tracing.start-returns"}));
}

TEST_F(ProcedureTest, StepWithoutActionIsFollowedDirectlyByTheNext) {
    ProcedureCtr::runList()->add<PlainStep>().add<TracingStep>().Start();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"plain.end", "tracing.start", "tracing.end",
                                                 "tracing.start-returns"}));
}

TEST_F(ProcedureTest, LastStepsActionStillRunsAndTheListIsFinished) {
    auto list = ProcedureCtr::runList();
    list->add<PlainStep>(mark("last.done")).Start();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"plain.end", "last.done"}));
    EXPECT_TRUE(list->finished());
    list->Start();  // a finished list is not reused
    EXPECT_EQ(g_trace.size(), 2u);
}

TEST_F(ProcedureTest, LaterCompletionHoldsTheListEvenWhenNobodyElseDoes) {
    // The result of runList is a temporary that ends with this statement, while the step is still
    // pending.
    ProcedureCtr::runList()->add<LaterStep>(mark("later.done")).add<PlainStep>(mark("plain.done")).Start();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"later.start"}));
    ASSERT_NE(LaterStep::current, nullptr);
    LaterStep::current->finish();  // the list was dropped by the caller long ago
    EXPECT_EQ(g_trace, (std::vector<std::string>{"later.start", "later.end", "later.done", "plain.end",
                                                 "plain.done"}));
}

TEST_F(ProcedureTest, SecondCompleteOfAStepDoesNotAdvanceTheListAgain) {
    auto list = ProcedureCtr::runList();
    list->add<LaterStep>(mark("later.done")).add<LaterStep>(mark("second.done")).add<PlainStep>();
    list->Start();
    // Kept aside because finishing this step starts the second LaterStep, which overwrites
    // current.
    LaterStep* first = LaterStep::current;
    first->finish();
    // Two remain: the second LaterStep, now running, and the PlainStep behind it. The running step
    // counts as remaining.
    EXPECT_EQ(list->remaining(), 2u);
    first->finish();
    EXPECT_EQ(list->remaining(), 2u) << "the second step is still running";
    LaterStep::current->finish();
    EXPECT_TRUE(list->finished());
}

TEST_F(ProcedureTest, StartingAnEmptyListDoesNothing) {
    auto list = ProcedureCtr::runList();
    list->Start();
    // Nothing remaining is not the same as finished: an empty list has 0 steps left and still
    // reports false.
    EXPECT_FALSE(list->finished());
    EXPECT_EQ(list->remaining(), 0u);
}

namespace {
struct ChainLast : StepBase {
  protected:
    void onStart() override { Complete(); }
    void onEnd() override { g_trace.push_back("last.end"); }
};
struct ChainFirst : StepBase {
  protected:
    void onStart() override { Complete<ChainLast>(); }
    void onEnd() override { g_trace.push_back("first.end"); }
};
}  // namespace

TEST_F(ProcedureTest, ChainReportsEachStepAndTheWholeChainOnceFromItsLast) {
    ChainFirst first;
    std::vector<StepBase*> reported;
    int allDone = 0;
    first.Start([&](StepBase& s) { reported.push_back(&s); }, [&] { ++allDone; });
    EXPECT_EQ(g_trace, (std::vector<std::string>{"first.end", "last.end"}));
    // The successor exists only once Complete<ChainLast>() has run inside Start. The check comes
    // first so that the comparison below cannot pass on a null pointer.
    ASSERT_NE(first.next(), nullptr);
    EXPECT_EQ(reported, (std::vector<StepBase*>{&first, first.next()}));
    EXPECT_EQ(allDone, 1);
}
