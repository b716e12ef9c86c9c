/*
 * These tests pin down the rules of the event bus: who is called, in what order, and when a
 * connection ends. Listeners connect through a sink and hold a scoped connection, while firing
 * goes through separate trigger functions. Much of the file changes the handler list while a fire
 * is walking it, by disconnecting, connecting, clearing the bus or destroying a listener. The
 * remaining cases cover connections that are moved, reused, or kept longer than their listener or
 * event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "framework/Events.h"

namespace {

class EventsTest : public ::testing::Test {
  protected:
    // The events are static and shared by all tests, so leftover handlers are removed here.
    void TearDown() override { Events::clearAll(); }
};

// Listeners reach an event through its sink, which can connect but not fire.
template <class S>
concept CanFire = requires(const S& s) {
    s.trig(1.0);
};
// Checked at compile time: if a sink ever gained a callable trig, the build would stop here.
static_assert(!CanFire<decltype(Events::Changed_coin)>);
// A copied connection would give one subscription two owners, and the first to go would end it for
// the other.
static_assert(!std::is_copy_constructible_v<ScopedConnection>);

// A listener that owns its connection. As the last member it is destroyed first, so the
// subscription ends while the received list still exists.
struct CoinListener {
    std::vector<double> received;
    ScopedConnection coinChanged;
    void onCoin(double num) { received.push_back(num); }
};

// Plain functions cannot capture anything, so they reach the log through this pointer. It must be
// set before they are fired.
std::vector<std::string>* g_log = nullptr;
void freeHandlerA() {
    g_log->push_back("A");
}
void freeHandlerB() {
    g_log->push_back("B");
}

}  // namespace

TEST_F(EventsTest, SameHandlerConnectedTwiceRunsTwiceAndEachConnectionEndsItsOwnCopy) {
    CoinListener l;
    ScopedConnection first = Events::Changed_coin.connect(&l, &CoinListener::onCoin);
    ScopedConnection second = Events::Changed_coin.connect(&l, &CoinListener::onCoin);
    Events::trig_Changed_coin(5);
    // Connecting the same object and method again is not merged, so one fire delivers the value
    // twice.
    EXPECT_EQ(l.received, (std::vector<double>{5, 5}));
    second.disconnect();
    second.disconnect();  // a second end does nothing
    Events::trig_Changed_coin(-3);
    EXPECT_EQ(l.received, (std::vector<double>{5, 5, -3}));
    EXPECT_TRUE(first.connected());
    EXPECT_FALSE(second.connected());
}

TEST_F(EventsTest, EndingOneConnectionKeepsTheOrderOfTheRest) {
    std::vector<std::string> log;
    g_log = &log;
    auto a1 = Events::Changed_level.connect(&freeHandlerA);
    auto b = Events::Changed_level.connect(&freeHandlerB);
    auto a2 = Events::Changed_level.connect(&freeHandlerA);
    // Handlers A and B are connected in the order A, B, A. Ending the first must leave B, A;
    // removing by function, or moving the last entry into the gap, would give a different result.
    a1.disconnect();
    Events::trig_Changed_level();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

TEST_F(EventsTest, ConnectionEndsWhenDroppedMovedOverOrItsListenerGoes) {
    int calls = 0;
    {
        ScopedConnection c = Events::Changed_exp.connect([&] { ++calls; });
        Events::trig_Changed_exp();
        // The move hands over the subscription without ending it. The handler runs once before and
        // once after, which makes calls 2.
        ScopedConnection moved = std::move(c);
        EXPECT_FALSE(c.connected());
        EXPECT_TRUE(moved.connected());
        Events::trig_Changed_exp();
        // Assigning over a live connection ends the old one, so the count stays at 1. The new
        // handler would add 100, but it ends with the block before another fire.
        moved = Events::Changed_exp.connect([&] { calls += 100; });  // the old one ends here
        EXPECT_EQ(Events::Changed_exp.handlerCount(), 1u);
    }
    {
        CoinListener member;
        // The connection lives inside the listener, so the end of this block ends both and the
        // later fire finds no handler.
        member.coinChanged = Events::Changed_coin.connect(&member, &CoinListener::onCoin);
    }
    Events::trig_Changed_exp();
    Events::trig_Changed_coin(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Events::Changed_exp.handlerCount(), 0u);
    EXPECT_EQ(Events::Changed_coin.handlerCount(), 0u);
}

TEST_F(EventsTest, FireWithoutHandlersDoesNothing) {
    Events::trig_Changed_coin(1);
    Events::trig_Changed_islandList();
    Events::trig_TipLeftTop("tip");
    EXPECT_EQ(Events::Changed_coin.handlerCount(), 0u);
}

TEST_F(EventsTest, PayloadsArriveAsFired) {
    std::vector<int> diamonds;
    std::string tip;
    int hero = 0, prop = 0;
    double num = 0;
    // The connections are named because a temporary would be destroyed, and so disconnected, at
    // the end of the statement.
    auto c1 = Events::Changed_diamond.connect([&](int n) { diamonds.push_back(n); });
    auto c2 = Events::TipLeftTop.connect([&](const std::string& s) { tip = s; });
    auto c3 = Events::HeroBuffPropLeftTop.connect([&](int h, int p, double n) {
        hero = h;
        prop = p;
        num = n;
    });
    Events::trig_Changed_diamond(-20);
    Events::trig_TipLeftTop("果子成熟了");
    Events::trig_HeroBuffPropLeftTop(7, 1, 12.5);
    EXPECT_EQ(diamonds, (std::vector<int>{-20}));
    EXPECT_EQ(tip, "果子成熟了");
    EXPECT_EQ(hero, 7);
    EXPECT_EQ(prop, 1);
    EXPECT_DOUBLE_EQ(num, 12.5);
}

// What a handler does to the list while a fire walks it.
namespace {
// One way of changing the handler list from inside a handler, with the expected log of that fire
// and of the one after it. A plain function pointer is enough because the actions capture nothing
// and receive all they need as arguments.
struct DuringFire {
    const char* name;
    // Runs as the first handler; `others` are the connections of the handlers after it.
    void (*act)(ScopedConnection& self, std::vector<ScopedConnection>& others, std::vector<std::string>& log);
    std::vector<std::string> firstFire, secondFire;
};

const DuringFire kDuringFire[] = {
    {"ends_itself_and_finishes",
     [](ScopedConnection& self, std::vector<ScopedConnection>&, std::vector<std::string>& log) {
         // The handler ends its own connection and then carries on using its references, so the
         // running callable must stay alive until it returns.
         self.disconnect();
         log.push_back("first-after-end");
     },
     {"first", "first-after-end", "b", "c"},
     {"b", "c"}},
    {"ends_a_later_handler_which_is_skipped_at_once",
     [](ScopedConnection&, std::vector<ScopedConnection>& others, std::vector<std::string>&) {
         // The first of the others is b, which has not had its turn yet. It is skipped in this
         // same fire, and c still runs.
         others[0].disconnect();
     },
     {"first", "c"},
     {"first", "c"}},
    {"connects_a_handler_which_first_runs_next_time",
     [](ScopedConnection&, std::vector<ScopedConnection>& others, std::vector<std::string>& log) {
         // The size is 2 only before the first addition, so the second fire does not connect
         // another handler. The new one is missing from the first log and comes last in the
         // second.
         if (others.size() == 2)
             others.push_back(Events::Changed_task.connect([&log] { log.push_back("new"); }));
     },
     {"first", "b", "c"},
     {"first", "b", "c", "new"}},
    {"clears_the_bus_and_nothing_else_runs",
     [](ScopedConnection&, std::vector<ScopedConnection>&, std::vector<std::string>&) { Events::clearAll(); },
     {"first"},
     {}},
};

// GoogleTest finds this by name and prints the case's name in messages instead of its raw bytes.
void PrintTo(const DuringFire& c, std::ostream* os) {
    *os << c.name;
}

class EventsDuringFire : public EventsTest, public ::testing::WithParamInterface<DuringFire> {};
}  // namespace

TEST_P(EventsDuringFire, ChangesOfTheListTakeEffectSafely) {
    const DuringFire& c = GetParam();
    std::vector<std::string> log;
    // These are declared before the connections are made because the first handler refers to them.
    // They come after the log, so they end before the log is destroyed.
    ScopedConnection self;
    std::vector<ScopedConnection> others;
    self = Events::Changed_task.connect([&] {
        log.push_back("first");
        c.act(self, others, log);
    });
    others.push_back(Events::Changed_task.connect([&] { log.push_back("b"); }));
    others.push_back(Events::Changed_task.connect([&] { log.push_back("c"); }));
    Events::trig_Changed_task();
    EXPECT_EQ(log, c.firstFire);
    log.clear();
    Events::trig_Changed_task();
    EXPECT_EQ(log, c.secondFire);
}

// The case names become part of the test names, which is why they use just letters and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EventsDuringFire, ::testing::ValuesIn(kDuringFire),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EventsTest, ListenerDestroyedByAnEarlierHandlerOfTheSameFireIsNotCalled) {
    auto doomed = std::make_unique<CoinListener>();
    // Connected first so that it runs first; it destroys the second listener before that one's
    // turn in the same fire.
    auto killer = Events::Changed_coin.connect([&](double) { doomed.reset(); });
    doomed->coinChanged = Events::Changed_coin.connect(doomed.get(), &CoinListener::onCoin);
    Events::trig_Changed_coin(4);  // would call into freed memory (the sanitizer build reports it)
    EXPECT_EQ(doomed, nullptr);
    // The destroyed listener took its own connection with it, so the one left belongs to killer.
    EXPECT_EQ(Events::Changed_coin.handlerCount(), 1u);
}

TEST_F(EventsTest, ListenerThatDestroysItselfInItsHandlerLetsTheFireGoOn) {
    auto self = std::make_unique<CoinListener>();
    std::vector<double> after;
    // Destroying the object also destroys the connection whose handler is running. The fire must
    // survive that and go on to the next handler, which receives both 2 and 3.
    self->coinChanged = Events::Changed_coin.connect([&](double) { self.reset(); });
    auto later = Events::Changed_coin.connect([&](double n) { after.push_back(n); });
    Events::trig_Changed_coin(2);
    Events::trig_Changed_coin(3);
    EXPECT_EQ(after, (std::vector<double>{2, 3}));
}

namespace {
// A pooled tip label: connected while taken from the pool, disconnected when put back.
struct PooledTip {
    std::vector<std::string> shown;
    ScopedConnection tipChanged;
    // Taking assigns a new connection over the old one, so taking twice in a row leaves one
    // subscription, not two.
    void take() { tipChanged = Events::TipLeftTop.connect(this, &PooledTip::onTip); }
    void back() { tipChanged.disconnect(); }
    void onTip(const std::string& t) { shown.push_back(t); }
};
}  // namespace

TEST_F(EventsTest, PooledListenerReusedRunsOncePerFireAndNeverPilesUp) {
    PooledTip tip;
    for (int round = 0; round < 5; ++round) {
        tip.take();
        Events::trig_TipLeftTop("t" + std::to_string(round));
        tip.back();
        // Sent while the label is disconnected; this text must not appear in the expected list.
        Events::trig_TipLeftTop("while-pooled");
    }
    tip.take();
    tip.take();  // taken again without going back: still one subscription
    EXPECT_EQ(Events::TipLeftTop.handlerCount(), 1u);
    Events::trig_TipLeftTop("last");
    EXPECT_EQ(tip.shown, (std::vector<std::string>{"t0", "t1", "t2", "t3", "t4", "last"}));
}

TEST_F(EventsTest, PooledListenerPutBackAndTakenAgainDuringAFireWaitsForTheNextFire) {
    PooledTip tip;
    // Connected before the tip, so it acts on the tip before the tip's own turn comes.
    auto recycler = Events::TipLeftTop.connect([&](const std::string& t) {
        // Without this condition the tip would be recycled in the second fire as well and would
        // miss that text too.
        if (t != "first") return;
        tip.back();
        tip.take();
    });
    tip.take();
    Events::trig_TipLeftTop("first");
    Events::trig_TipLeftTop("second");
    // The first text is lost: the old subscription ended before its turn, and the new one was made
    // during the fire, so it waits for the next.
    EXPECT_EQ(tip.shown, (std::vector<std::string>{"second"}));
}

namespace {
struct CoinLabel : engine::Component {
    ENGINE_COMPONENT(CoinLabel)
  public:
    // The counter lives outside the component, so it can still be read after the component is
    // destroyed.
    int* callsAfterDestroy = nullptr;
    void onCoin(double) { ++*callsAfterDestroy; }
};
}  // namespace

TEST_F(EventsTest, ComponentWhoseConnectionOutlivedItIsNotCalledAfterDestruction) {
    int calls = 0;
    engine::Scene scene;
    engine::Node& n = scene.root().createChild("label");
    auto& label = n.addComponent<CoinLabel>();
    label.callsAfterDestroy = &calls;
    // The connection is held by the test and not by the component, so destroying the component
    // does not end it through its destructor.
    ScopedConnection kept = Events::Changed_coin.connect(&label, &CoinLabel::onCoin);
    Events::trig_Changed_coin(1);
    n.destroy();
    scene.flushDestroys();
    Events::trig_Changed_coin(1);  // would read freed memory without the liveness check
    // The count stays at the one call made before the node was destroyed and flushed.
    EXPECT_EQ(calls, 1);
}

namespace {
struct BasePanel {
    int redraws = 0;
    void onLanguage() { ++redraws; }
};
struct SettingPanel : BasePanel {
    ScopedConnection languageChanged;
};
}  // namespace

TEST_F(EventsTest, DerivedListenerConnectsAHandlerOfItsBase) {
    SettingPanel panel;
    // The object is passed as the derived type and the method as a member of its base; connect has
    // to accept that pair.
    panel.languageChanged = Events::Changed_language.connect(&panel, &BasePanel::onLanguage);
    Events::trig_Changed_language();
    panel.languageChanged.disconnect();
    Events::trig_Changed_language();
    EXPECT_EQ(panel.redraws, 1);
    EXPECT_EQ(Events::Changed_language.handlerCount(), 0u);
}

TEST_F(EventsTest, ClearingTheBusEndsConnectionsAndAConnectionMayOutliveItsEvent) {
    int calls = 0;
    ScopedConnection c = Events::Changed_exp.connect([&] { ++calls; });
    Events::clearAll();
    // Clearing works from the bus side, and the handle notices it. Disconnecting it afterwards
    // does nothing.
    EXPECT_FALSE(c.connected());
    Events::trig_Changed_exp();
    c.disconnect();
    EXPECT_EQ(calls, 0);

    // Declared outside the block so that it outlives the event it is connected to.
    ScopedConnection outliving;
    {
        Event<int> local;
        // The event object itself can fire, while listeners go through its sink.
        outliving = local.sink().connect([&](int n) { calls += n; });
        local.trig(3);
    }
    EXPECT_FALSE(outliving.connected());
    outliving.disconnect();
    // The 3 comes from the local event alone, as the handler on the cleared bus added nothing.
    EXPECT_EQ(calls, 3);
}
