#include "boost/AdService.h"

#include <gtest/gtest.h>

#include <deque>

#include "boost/LocalAdProvider.h"
#include "data/Data.h"
#include "framework/MainLoop.h"
#include "support/TestGameServices.h"

namespace {

/// An advert service whose loads succeed or fail as the test scripts them, reporting on the
/// main loop's todo queue as a real one reports from its own threads.
class ScriptedProvider final : public RewardedAdProvider {
  public:
    struct Shared {
        std::deque<bool> outcomes;  // true: loaded; empty: never answers
        std::vector<std::string> createdUnits;
        int loadsStarted = 0;
    };
    explicit ScriptedProvider(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    void initialize(std::function<void()> onComplete) override { onComplete(); }
    std::unique_ptr<RewardedAd> create(const std::string& unitId) override {
        shared_->createdUnits.push_back(unitId);
        return std::make_unique<Ad>(shared_);
    }

  private:
    class Ad final : public RewardedAd {
      public:
        explicit Ad(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
        bool isLoaded() const override { return loaded_; }
        void load(std::function<void()> onLoaded, std::function<void(const std::string&)> onFailed) override {
            ++shared_->loadsStarted;
            if (shared_->outcomes.empty()) return;
            const bool ok = shared_->outcomes.front();
            shared_->outcomes.pop_front();
            if (ok) loaded_ = true;
            // Answered from "another thread": the service must not act before the main loop runs.
            if (ok)
                onLoaded();
            else
                onFailed("no fill");
        }

      private:
        std::shared_ptr<Shared> shared_;
        bool loaded_ = false;
    };
    std::shared_ptr<Shared> shared_;
};

class AdServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MainLoop::reset();
        AdService::reset();
        Data::reset();
    }
    void TearDown() override {
        AdService::reset();
        MainLoop::reset();
    }
    void start(std::deque<bool> outcomes, bool test = false) {
        shared->outcomes = std::move(outcomes);
        AdService::is_test = test;
        AdService::setProvider(std::make_unique<ScriptedProvider>(shared));
        AdService::init();
    }
    /// Runs the main loop for `seconds` in 0.1 s frames; returns the times (since the call) at
    /// which a load started.
    std::vector<double> runFor(double seconds) {
        std::vector<double> starts;
        for (double t = 0; t < seconds; t += 0.1) {
            const int before = shared->loadsStarted;
            MainLoop::tick(0.1f);
            if (shared->loadsStarted > before) starts.push_back(t + 0.1);
        }
        return starts;
    }

    TestGameServices services;
    std::shared_ptr<ScriptedProvider::Shared> shared = std::make_shared<ScriptedProvider::Shared>();
};

TEST_F(AdServiceTest, BeforeTheFirstLoadAnOfferStillGrantsAtOnce) {
    start({});
    EXPECT_FALSE(AdService::hasCache());
    EXPECT_FALSE(AdService::getAd("unlock").isLoaded());
    std::vector<std::string> order;
    Data::userData.dayAdNum = 0;
    AdService::getAd("unlock").Show([&] {
        order.push_back("granted");
        EXPECT_EQ(Data::userData.dayAdNum, 0) << "the callback runs before the day's count grows";
    });
    EXPECT_EQ(order, std::vector<std::string>{"granted"});
    EXPECT_EQ(Data::userData.dayAdNum, 1);
}

TEST_F(AdServiceTest, FailuresBackOffLinearlyAndASuccessResetsTheStep) {
    // Three failures, a success, then a failure: retries 2, 4, 6 s apart, then 2 s again.
    start({false, false, false, true, false});
    const std::vector<double> starts = runFor(20);
    ASSERT_GE(starts.size(), 5u);
    // The first load starts on the first frame (initialisation reported through the todo queue).
    const std::vector<double> gaps = {starts[1] - starts[0], starts[2] - starts[1], starts[3] - starts[2]};
    const double expected[] = {2, 4, 6};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(gaps[i], expected[i], 0.35) << "retry " << i + 1;
    // The success immediately asks for the next slot, which fails; its retry comes 2 s later.
    EXPECT_NEAR(starts[4] - starts[3], 0.1, 0.25);
    EXPECT_EQ(AdService::retryCount(), 1);
    EXPECT_TRUE(AdService::hasCache()) << "the loaded slot stays first in the cache";
}

TEST_F(AdServiceTest, TheCacheFillsToThreeTakingTheUnitsInTurn) {
    start({true, true, true, true});
    runFor(2);
    EXPECT_EQ(AdService::adList().size(), AdService::cacheNum);
    EXPECT_EQ(shared->createdUnits, (std::vector<std::string>{"local-1", "local-2", "local-3"}));
    EXPECT_EQ(AdService::AdIdList().front(), "local-1") << "the next slot takes the first unit again";
    EXPECT_TRUE(AdService::hasCache());
}

TEST_F(AdServiceTest, TestModeUsesTheTestUnitAndInitRunsOnce) {
    start({true}, true);
    AdService::init();
    runFor(1);
    EXPECT_EQ(AdService::AdIdList(), AdService::testUnitList());
    EXPECT_EQ(shared->loadsStarted, 2) << "one load, then the next slot after it loaded";
}

TEST(LocalAdProvider, LoadsAfterItsDelayAndNeverFails) {
    MainLoop::reset();
    LocalAdProvider provider(1.0f);
    auto ad = provider.create("local-1");
    bool loaded = false;
    ad->load([&] { loaded = true; }, [](const std::string&) { FAIL() << "the local adverts never fail"; });
    for (int i = 0; i < 9; ++i) MainLoop::tick(0.1f);
    EXPECT_FALSE(ad->isLoaded());
    for (int i = 0; i < 3; ++i) MainLoop::tick(0.1f);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_TRUE(loaded);
    MainLoop::reset();
}

}  // namespace
