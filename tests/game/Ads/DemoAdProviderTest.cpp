/*
 * Follows the demo provider through a whole advertisement: the service initialises it, a show
 * opens its panel, frames count its seconds down, and Close settles the result that goes back to
 * the service. Time moves only when a test runs frames on the scene's manual clock, so a test can
 * stop the count at a chosen second. The demo's events go into one journal, which lets a test
 * check their order as well as their content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/Ads/AdService.h"
#include "game/Ads/Advertisement.h"
#include "game/Ads/DemoAdProvider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace Quernfield_Asset::Script::Advertising {
namespace {

using Type = AdService::AddAdvertisementType;

/// The demo service on its object beside an `AdService`, in a scene with a 16 ms manual clock, and a
/// journal of what the panel would be told.
class DemoAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* object = Engine::GameObject::Create("Ads");
        demo = object->AddComponent<DemoAdProvider>();
        object->AddComponent<AdService>();
        demo->OnOpened += [this](std::string_view placement) { journal.push_back("open " + std::string(placement)); };
        demo->OnSecondsLeftChanged += [this](int left) { journal.push_back(std::to_string(left)); };
        demo->OnClosed +=
            [this](ShowResult result) { journal.push_back("close " + std::string(AdService::ResultName(result))); };
        AdService::RewardVideoCompleted += [this](const void*, const AdService::EventArgs&) { ++rewards; };
        ui.Frame();  // the service starts and initialises the demo
    }
    // Runs whole frames of 16 ms until at least `ms` has passed, so the time is rounded up: 2100
    // gives 132 frames, or 2112 ms.
    void RunFor(double ms) {
        for (double t = 0.0; t < ms; t += 16.0) ui.Frame();
    }

    Engine::LogCapture log;
    Engine::Testing::UiTestScene ui;  // a run of its own: the service's provider and listeners go with it
    DemoAdProvider* demo = nullptr;
    std::vector<std::string> journal;
    int rewards = 0;
};

TEST_F(DemoAdProviderTest, ClosingBeforeTheCountDownEndsSkipsAndAfterItFinishes) {
    ASSERT_EQ(AdService::Provider(), demo) << "the demo registers itself";
    DemoAdProvider* later = Engine::GameObject::Create("Later")->AddComponent<DemoAdProvider>();
    EXPECT_EQ(AdService::Provider(), later) << "a demo of a newer scene takes over";
    // Hands the service back to the first demo, because the journal listens to that one and not to
    // `later`.
    AdService::SetProvider(demo);
    EXPECT_TRUE(demo->IsInitialized());
    EXPECT_EQ(demo->GameId(), AdService::GameIdGooglePlayStore);
    EXPECT_TRUE(AdService::IsAdvertisementAvailable(Type::RewardVideo));

    AdService::ShowAd(Type::RewardVideo, nullptr);
    EXPECT_TRUE(demo->IsShowing());
    EXPECT_FALSE(AdService::IsAdvertisementAvailable(Type::RewardVideo)) << "one at a time";
    RunFor(2100.0);
    // The count starts at 5 and two whole seconds have passed, so 3 are left and a close now
    // counts as skipped.
    EXPECT_EQ(demo->SecondsLeft(), 3);
    demo->Close();
    EXPECT_EQ(journal, (std::vector<std::string>{"open rewardedVideo", "5", "4", "3", "close Skipped"}));
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(demo->IsShowing());
    demo->Close();
    EXPECT_EQ(journal.size(), 5u) << "closing a closed panel does nothing";

    journal.clear();
    AdService::ShowAd(Type::RewardVideo, nullptr);
    // This makes 307 frames, or 4912 ms, just short of five seconds. The 13 frames of the next
    // call bring the total to 5120 ms, which ends the count.
    RunFor(4900.0);
    EXPECT_FALSE(demo->CountdownEnded());
    RunFor(200.0);
    EXPECT_TRUE(demo->CountdownEnded());
    EXPECT_EQ(rewards, 0) << "the reward waits for the close";
    demo->Close();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"open rewardedVideo", "5", "4", "3", "2", "1", "0", "close Finished"}));
    EXPECT_EQ(rewards, 1);
}

TEST_F(DemoAdProviderTest, AnInterstitialRunsItsActionWhateverTheResultAndASecondShowFails) {
    int actions = 0;
    AdService::ShowAd(Type::Interstitial, [&actions] { ++actions; });
    std::vector<ShowResult> results;
    // Goes to the demo directly, past the service, while the interstitial is still open. The
    // second caller is told Failed at once, and the first advertisement stays open for the close
    // below.
    demo->Show(PlacementContent{"video", true}, [&results](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
    // No frame has run since the interstitial opened, so this is an early close, and the action
    // must run all the same.
    demo->Close();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(demo->GetPlacementContent("elsewhere").has_value());
}

TEST_F(DemoAdProviderTest, TheAdvertisementButtonShowsItsKindOnlyWhenAvailable) {
    Engine::GameObject* object = Engine::GameObject::CreateUI("FreeHintButton");
    Engine::Button* button = object->AddComponent<Engine::Button>();
    Advertisement* advertisement = object->AddComponent<Advertisement>();
    advertisement->AdType = Type::RewardVideo;
    ui.Frame();
    button->onClick.Invoke();
    EXPECT_TRUE(demo->IsShowing());
    EXPECT_EQ(journal.front(), "open rewardedVideo");
    // No frame runs between the two clicks, so the count-down cannot add entries and any growth
    // would come from the second click.
    const std::size_t shownSoFar = journal.size();
    button->onClick.Invoke();
    EXPECT_EQ(journal.size(), shownSoFar) << "not available while one is open: nothing more is shown";
    // The line shows that the second click did reach the service and was turned down by its
    // availability check.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Monetization is not available NOT READY RewardVideo"), 1);
}

}  // namespace
}  // namespace Quernfield_Asset::Script::Advertising
