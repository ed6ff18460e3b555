/*
 * Drives the `AdService` class through a scripted provider and checks which log lines it writes,
 * which completion events it raises and when the caller's action runs. A test sets the provider's
 * flags, calls the service and compares the captured log with the exact lines expected. The
 * provider, listeners, pending action and game id belong to the class and not to an object, so the
 * fixture works inside a fresh run and registers its own provider and listeners in SetUp. An
 * advertisement ends either inside Show or later, when a test calls the callback that the provider
 * kept.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/Ads/AdService.h"
#include "game/Ads/Advertisement.h"
#include "game/Ads/DemoAdProvider.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/FreshRun.h"

namespace Quernfield_Asset::Script::Advertising {
namespace {

using Type = AdService::AddAdvertisementType;

/// A service that answers as told and ends every advertisement with `result` at once.
class FakeProvider : public AdProvider {
public:
    // The defaults describe a service that is up and has something to show, so a test switches off
    // only the condition it is about.
    bool supported = true;
    bool initialized = true;
    bool ready = true;
    bool hasContent = true;
    bool showable = true;
    std::optional<ShowResult> result = ShowResult::Finished;  // none: the result comes later

    bool IsSupported() const override { return supported; }
    bool IsInitialized() const override { return initialized; }
    // Joins the id and the mode into one string, so `game-42 live` proves both in a single
    // comparison. Turning `initialized` on lets a second Init meet a provider that is already up.
    void Initialize(std::string_view gameId, bool testMode) override {
        initCalls.push_back(std::string(gameId) + (testMode ? " test" : " live"));
        initialized = true;
    }
    bool IsReady(std::string_view placementId) const override {
        asked.push_back(std::string(placementId));
        return ready;
    }
    std::optional<PlacementContent> GetPlacementContent(std::string_view placementId) override {
        // There are two ways to have nothing to show: no content at all, or content whose second
        // member is false. The service is expected to treat both alike.
        if (!hasContent) return std::nullopt;
        return PlacementContent{std::string(placementId), showable};
    }
    void Show(const PlacementContent& content, OnFinish onFinish) override {
        shown.push_back(content.placementId);
        // With a result set, the callback runs before Show returns, so the service must have
        // everything the callback needs in place before it calls Show.
        if (result) {
            onFinish(*result);
        } else {
            // Holds one callback only. A test that shows two advertisements must move the first
            // callback out before the second Show overwrites it.
            pending = std::move(onFinish);
        }
    }

    std::vector<std::string> initCalls;
    // Mutable because the const IsReady writes to it; the availability test reads it to see which
    // placement id was asked for.
    mutable std::vector<std::string> asked;
    std::vector<std::string> shown;
    OnFinish pending;
};

class AdServiceTest : public ::testing::Test {
protected:
    // The provider, the listeners and any pending action go with the run, at the fixture's end.
    void SetUp() override {
        AdService::SetProvider(&provider);
        AdService::RewardVideoCompleted += [this](const void* sender, const AdService::EventArgs&) {
            // Reward events must arrive with a null sender, so a listener cannot use the sender to
            // find the service.
            EXPECT_EQ(sender, nullptr);
            ++rewards;
        };
        AdService::InterstitialAdCompleted += [this](const void*, const AdService::EventArgs&) { ++interstitials; };
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            // A line of any other level fails the test that reads the log, even when its text is
            // the expected one.
            EXPECT_EQ(line.level, Engine::LogLevel::Info) << line.text;
            lines.push_back(line.text);
        }
        return lines;
    }

    // Declared first, so it is constructed before the provider and the log capture and destroyed
    // after both.
    Engine::Testing::FreshRun fresh;
    FakeProvider provider;
    Engine::LogCapture log;
    int rewards = 0, interstitials = 0;
};

TEST_F(AdServiceTest, InitialisesASupportedServiceOnce) {
    provider.initialized = false;
    AdService::GameIdGooglePlayStore = "game-42";
    AdService::Init();
    // The provider reports itself initialised by now, so this call must add neither a second entry
    // to `initCalls` nor a second log line.
    AdService::Init();
    EXPECT_EQ(provider.initCalls, (std::vector<std::string>{"game-42 live"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Monetization Initialization Requested -------->"}));

    FakeProvider unsupported;
    unsupported.supported = false;
    unsupported.initialized = false;
    // This provider is neither supported nor initialised. Lack of support must win: Init may not
    // call Initialize, and a rewarded video stays unavailable.
    AdService::SetProvider(&unsupported);
    AdService::Init();
    EXPECT_TRUE(unsupported.initCalls.empty());
    EXPECT_FALSE(AdService::IsAdvertisementAvailable(Type::RewardVideo));
}

// One row for each way of being available or not. `line` is compared whole, so its spacing counts
// too: there is no space before the kind in the "not initialized" text, for example.
struct AvailabilityCase {
    const char* what;
    bool provider, supported, initialized, ready;
    Type type;
    bool available;
    const char* line;
};

TEST_F(AdServiceTest, AvailabilityNeedsASupportedInitialisedServiceWithTheKindsPlacementReady) {
    const AvailabilityCase cases[] = {
        {"ready", true, true, true, true, Type::RewardVideo, true,
         "------------------Monetization is  available------------RewardVideo"},
        {"ready interstitial", true, true, true, true, Type::Interstitial, true,
         "------------------Monetization is  available------------Interstitial"},
        {"not ready", true, true, true, false, Type::Interstitial, false,
         "Monetization is not available NOT READY Interstitial"},
        {"unsupported", true, false, true, true, Type::RewardVideo, false,
         "Monetization is not available Failed because it is not supported or not initializedRewardVideo"},
        {"not initialised", true, true, false, true, Type::RewardVideo, false,
         "Monetization is not available Failed because it is not supported or not initializedRewardVideo"},
        {"no service at all", false, true, true, true, Type::Interstitial, false,
         "Monetization is not available Failed because it is not supported or not initializedInterstitial"},
    };
    for (const AvailabilityCase& c : cases) {
        provider.supported = c.supported;
        provider.initialized = c.initialized;
        provider.ready = c.ready;
        // `asked` and the log collect across calls, so both are emptied for each row; otherwise a
        // row would be compared with the output of the rows before it.
        provider.asked.clear();
        // Without a provider the service must still answer, and with the same line as for an
        // unsupported one. The flags in that row are all true, which shows that only the null
        // pointer decides.
        AdService::SetProvider(c.provider ? &provider : nullptr);
        log.Clear();
        EXPECT_EQ(AdService::IsAdvertisementAvailable(c.type), c.available) << c.what;
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.line})) << c.what;
        // For a supported and initialised provider, exactly one readiness question is expected,
        // for the placement of the row's kind. In the other rows the test leaves open whether
        // IsReady was called.
        if (c.provider && c.supported && c.initialized) {
            EXPECT_EQ(provider.asked, (std::vector<std::string>{std::string(AdService::PlacementId(c.type))}));
        }
    }
}

// Each row is shown twice, first as a rewarded video and then as an interstitial, so it holds
// lines and event counts for both. The lines leave out the opening request line, which the loop
// puts in front. `actionRuns` concerns the interstitial alone.
struct ShowCase {
    const char* what;
    bool hasContent, showable;
    ShowResult result;
    std::vector<std::string> rewardLines;
    int rewards;
    std::vector<std::string> interstitialLines;
    int interstitials;
    bool actionRuns;
};

TEST_F(AdServiceTest, ShowingReportsEachResultAndRewardsOnlyAVideoWatchedToTheEnd) {
    // Shared by the last two rows: missing content and content that cannot be shown must both give
    // this single line, no event and no action.
    const std::vector<std::string> noContent{"Placement Content---is NULL->"};
    const ShowCase cases[] = {
        {"finished",
         true,
         true,
         ShowResult::Finished,
         {"RewardVideo call back received.--------->", "RewardVideo Ad has been completed by the user--> Finished"},
         1,
         {"Interstitial call back received.---->", "Interstitial Ad has been completed by the user--> Finished"},
         1,
         true},
        {"skipped",
         true,
         true,
         ShowResult::Skipped,
         {"RewardVideo call back received.--------->", " RewardVideo Ad has been skipped by the user--> Skipped"},
         0,
         {"Interstitial call back received.---->", " Interstitial Ad has been skipped by the user--> Skipped"},
         0,
         true},
        {"failed",
         true,
         true,
         ShowResult::Failed,
         {"RewardVideo call back received.--------->", "RewardVideo Ad has failed to display--> Failed"},
         0,
         {"Interstitial call back received.---->", "Interstitial Ad has failed to display--> Failed"},
         0,
         true},
        {"no content", false, true, ShowResult::Finished, noContent, 0, noContent, 0, false},
        {"content of another kind", true, false, ShowResult::Finished, noContent, 0, noContent, 0, false},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.what);
        provider.hasContent = c.hasContent;
        provider.showable = c.showable;
        provider.result = c.result;
        rewards = interstitials = 0;

        log.Clear();
        int actions = 0;
        AdService::ShowAd(Type::RewardVideo, [&actions] { ++actions; });
        std::vector<std::string> expected{"Requesting add for --->RewardVideo"};
        expected.insert(expected.end(), c.rewardLines.begin(), c.rewardLines.end());
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(actions, 0) << "a rewarded video's action is ignored";

        log.Clear();
        // `actions` is not reset after the video, where it had to stay 0, so a 1 here comes from
        // the interstitial alone. It becomes 1 for Finished, Skipped and Failed, and stays 0 when
        // there was no content to show.
        AdService::ShowAd(Type::Interstitial, [&actions] { ++actions; });
        expected = {"Requesting add for --->Interstitial"};
        expected.insert(expected.end(), c.interstitialLines.begin(), c.interstitialLines.end());
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(interstitials, c.interstitials);
        EXPECT_EQ(actions, c.actionRuns ? 1 : 0);
        EXPECT_EQ(rewards, c.rewards) << "an interstitial earns nothing";
    }
    log.Clear();
    // The value 7 matches no kind used here. It must be dropped before anything is logged, even
    // the request line.
    AdService::ShowAd(static_cast<Type>(7), nullptr);
    EXPECT_TRUE(Lines().empty()) << "an unknown kind is ignored";
}

TEST_F(AdServiceTest, OnlyTheLatestInterstitialActionRunsAndOnlyOnce) {
    // With no result set, Show only keeps the callback, so the test decides when each
    // advertisement ends and in which order.
    provider.result.reset();
    std::vector<int> ran;
    AdService::ShowAd(Type::Interstitial, [&ran] { ran.push_back(1); });
    AdProvider::OnFinish first = std::move(provider.pending);
    AdService::ShowAd(Type::Interstitial, [&ran] { ran.push_back(2); });
    AdProvider::OnFinish second = std::move(provider.pending);
    // Two callbacks arrive for two requests, yet `ran` must end as a single 2. The second request
    // replaced action 1, and action 2 runs once, whichever callback sets it off.
    first(ShowResult::Failed);
    second(ShowResult::Finished);
    EXPECT_EQ(ran, (std::vector<int>{2}));

    // An action that asks for the next interstitial keeps that one's action.
    ran.clear();
    AdService::ShowAd(Type::Interstitial, [&ran] {
        ran.push_back(3);
        // This request is made while action 3 is still running. The service must therefore let go
        // of its pending action before it calls it; clearing it afterwards would throw away action
        // 4.
        AdService::ShowAd(Type::Interstitial, [&ran] { ran.push_back(4); });
    });
    AdProvider::OnFinish outer = std::move(provider.pending);
    outer(ShowResult::Skipped);
    // Action 3 has called Show again by now, so `pending` holds the callback of the inner
    // advertisement.
    AdProvider::OnFinish inner = std::move(provider.pending);
    inner(ShowResult::Finished);
    EXPECT_EQ(ran, (std::vector<int>{3, 4}));
}

// A new run starts with none of the last one's service: no provider, no listener, no pending action, the
// designed game id.
TEST_F(AdServiceTest, ANewRunKeepsNothingOfTheLastOnesService) {
    provider.result.reset();
    int ran = 0;
    AdService::GameIdGooglePlayStore = "game-42";
    AdService::ShowAd(Type::Interstitial, [&ran] { ++ran; });
    // Taken out so that it can be called after the reset, like a provider that reports late.
    AdProvider::OnFinish finish = std::move(provider.pending);

    Engine::EngineContext::Reset();
    EXPECT_EQ(AdService::Provider(), nullptr);
    EXPECT_FALSE(AdService::RewardVideoCompleted.HasListeners());
    EXPECT_FALSE(AdService::InterstitialAdCompleted.HasListeners());
    EXPECT_EQ(AdService::GameIdGooglePlayStore, "tollgrove-words");
    // The callback of the old run must find nothing left to do: its action is gone, so `ran` stays
    // 0, and its listeners are gone, so the fixture's counter does not move.
    finish(ShowResult::Finished);
    EXPECT_EQ(ran, 0) << "the last run's action";
    EXPECT_EQ(interstitials, 0);
}

}  // namespace
}  // namespace Quernfield_Asset::Script::Advertising
