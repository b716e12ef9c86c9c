#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "framework/Events.h"

namespace {

class EventsTest : public ::testing::Test {
  protected:
    void TearDown() override { Events::clearAll(); }
};

struct CoinListener {
    std::vector<double> received;
    void onCoin(double num) { received.push_back(num); }
    void onOther(double num) { received.push_back(-1000 - num); }
};

std::vector<std::string>* g_log = nullptr;
void freeHandlerA() {
    g_log->push_back("A");
}
void freeHandlerB() {
    g_log->push_back("B");
}

}  // namespace

TEST_F(EventsTest, HandlerAddedTwiceRunsTwiceAndOneRemoveLeavesOneCopy) {
    CoinListener l;
    Events::Changed_coin.add(&l, &CoinListener::onCoin);
    Events::Changed_coin.add(&l, &CoinListener::onCoin);
    Events::trig_Changed_coin(5);
    EXPECT_EQ(l.received, (std::vector<double>{5, 5}));
    Events::Changed_coin.remove(&l, &CoinListener::onCoin);
    Events::trig_Changed_coin(-3);
    EXPECT_EQ(l.received, (std::vector<double>{5, 5, -3}));
}

TEST_F(EventsTest, RemoveTakesTheMostRecentEqualHandlerAndKeepsOrderOfTheRest) {
    std::vector<std::string> log;
    g_log = &log;
    Events::Changed_level.add(&freeHandlerA);
    Events::Changed_level.add(&freeHandlerB);
    Events::Changed_level.add(&freeHandlerA);
    Events::Changed_level.remove(&freeHandlerA);
    Events::trig_Changed_level();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventsTest, EqualityIsSameFunctionOnSameObject) {
    CoinListener a, b;
    Events::Changed_coin.add(&a, &CoinListener::onCoin);
    // Neither another object nor another member function of the same object is equal.
    Events::Changed_coin.remove(&b, &CoinListener::onCoin);
    Events::Changed_coin.remove(&a, &CoinListener::onOther);
    EXPECT_EQ(Events::Changed_coin.handlerCount(), 1u);
    Events::Changed_coin.remove(&a, &CoinListener::onCoin);
    EXPECT_EQ(Events::Changed_coin.handlerCount(), 0u);
}

TEST_F(EventsTest, RemovingAnAbsentHandlerAndTrigWithoutHandlersDoNothing) {
    CoinListener l;
    Events::Changed_coin.remove(&l, &CoinListener::onCoin);
    Events::trig_Changed_coin(1);
    Events::trig_Changed_islandList();
    Events::trig_TipLeftTop("tip");
    EXPECT_TRUE(l.received.empty());
    EXPECT_EQ(Events::Changed_coin.handlerCount(), 0u);
}

TEST_F(EventsTest, HandlerRemovingItselfDuringTrigFinishesAndLaterHandlersStillRun) {
    std::vector<std::string> log;
    struct SelfRemover {
        std::vector<std::string>* log;
        void onChange() {
            log->push_back("self");
            Events::Changed_task.remove(this, &SelfRemover::onChange);
            log->push_back("self-after-remove");
        }
    } remover{&log};
    struct Plain {
        std::vector<std::string>* log;
        void onChange() { log->push_back("plain"); }
    } plain{&log};
    Events::Changed_task.add(&remover, &SelfRemover::onChange);
    Events::Changed_task.add(&plain, &Plain::onChange);
    Events::trig_Changed_task();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "self-after-remove", "plain"}));
    log.clear();
    Events::trig_Changed_task();
    EXPECT_EQ(log, (std::vector<std::string>{"plain"}));
}

TEST_F(EventsTest, HandlerAddedDuringTrigFirstRunsAtTheNextTrig) {
    int added = 0;
    struct Adder {
        int* count;
        void onLater() { ++*count; }
        void onFirst() { Events::Changed_boatNum_later.add(this, &Adder::onLater); }
    } adder{&added};
    Events::Changed_boatNum_later.add(&adder, &Adder::onFirst);
    Events::trig_Changed_boatNum_later();
    EXPECT_EQ(added, 0);
    Events::trig_Changed_boatNum_later();
    EXPECT_EQ(added, 1);
}

TEST_F(EventsTest, PayloadsArriveAsFired) {
    std::vector<int> diamonds;
    std::string tip;
    int hero = 0, prop = 0;
    double num = 0;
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

TEST_F(EventsTest, ConnectionRemovesItsHandlerWhenDropped) {
    int calls = 0;
    {
        EventConnection c = Events::Changed_exp.connect([&] { ++calls; });
        Events::trig_Changed_exp();
        EventConnection moved = std::move(c);
        EXPECT_FALSE(c.connected());
        Events::trig_Changed_exp();
    }
    Events::trig_Changed_exp();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Events::Changed_exp.handlerCount(), 0u);
}

namespace {
struct CoinLabel : engine::Component {
    ENGINE_COMPONENT(CoinLabel)
  public:
    int calls = 0;
    int* callsAfterDestroy = nullptr;
    void onCoin(double) { ++*callsAfterDestroy; }
};
}  // namespace

TEST_F(EventsTest, ComponentThatForgotToUnsubscribeIsNotCalledAfterDestruction) {
    int calls = 0;
    engine::Scene scene;
    engine::Node& n = scene.root().createChild("label");
    auto& label = n.addComponent<CoinLabel>();
    label.callsAfterDestroy = &calls;
    Events::Changed_coin.add(&label, &CoinLabel::onCoin);
    Events::trig_Changed_coin(1);
    n.destroy();
    scene.flushDestroys();
    Events::trig_Changed_coin(1);  // would read freed memory without the liveness check
    EXPECT_EQ(calls, 1);
}

namespace {
struct BasePanel {
    int redraws = 0;
    void onLanguage() { ++redraws; }
};
struct SettingPanel : BasePanel {};
}  // namespace

TEST_F(EventsTest, BaseClassHandlerAddedThroughTheDerivedObjectRemovesThroughEither) {
    SettingPanel panel;
    Events::Changed_language.add(&panel, &BasePanel::onLanguage);
    Events::trig_Changed_language();
    Events::Changed_language.remove(static_cast<BasePanel*>(&panel), &BasePanel::onLanguage);
    Events::trig_Changed_language();
    EXPECT_EQ(panel.redraws, 1);
    EXPECT_EQ(Events::Changed_language.handlerCount(), 0u);
}
