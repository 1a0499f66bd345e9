#include "scripts/grasscuting.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SceneText.h"

#include "AdsManager/Scripts/AdsManager.h"
#include "platform/Button.h"
#include "platform/SceneLoader.h"
#include "platform/Slider.h"
#include "scripts/PlayerFixture.h"

namespace furrow {
namespace {

constexpr Vector3 kNewPosition{77, 0, -33};

/// The farmer's scene with a field beside it: a cutter (trigger box) far from everything, rows of
/// items (solid boxes) tagged "Garbage", the progress slider (inactive, half full), the particle
/// effect, the offer panel (inactive), the spot where the farmer ends up and the manager's
/// ad-not-available notice.
class GrassField : public test::PlayerFixture {
protected:
    GrassCutting* cutter = nullptr;
    GameObject* cutterObject = nullptr;
    Slider* slider = nullptr;
    ParticleSystem* particles = nullptr;
    GameObject* rewardPanel = nullptr;
    GameObject* notice = nullptr;
    std::vector<GameObject*> items;
    int playsAtStart = 0;

    /// Loads `level`, lays out `count` items and a cutter told of `total`, and runs its first frame.
    void Field(int level, int total = 13, int count = 13) {
        Load(level);
        GameObject& bar = Make("GarbageSlider", false);
        slider = bar.AddComponent<Slider>();
        slider->SetValue(0.5f);
        particles = Make("CutParticles").AddComponent<ParticleSystem>();
        playsAtStart = particles->playCount();  // it played once when it was made
        rewardPanel = &Make("RewardPanel", false);
        GameObject& spot = Make("NewPosition");
        spot.transform().SetPosition(kNewPosition);
        notice = &Make("AdNotAvailable", false);
        game->adnotavailablepanel = notice;

        cutterObject = &Make("GrassCutter");
        cutterObject->transform().SetPosition({-5000, 0, 0});
        auto* box = cutterObject->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        cutter = cutterObject->AddComponent<GrassCutting>();
        cutter->totalGarbage = total;
        cutter->particleEffect = particles;
        cutter->newposition = &spot;
        cutter->rewardPanel = rewardPanel;
        cutter->garbageSlider = slider;

        items.clear();
        for (int i = 0; i < count; ++i) {
            GameObject& item = Make("Garbage" + std::to_string(i));
            item.tag = "Garbage";
            item.transform().SetPosition({-3000.0f - 40.0f * i, 0, 0});
            item.AddComponent<BoxCollider>()->size = {1, 1, 1};
            items.push_back(&item);
        }
        engine.Frame();
    }
    /// The cutter sweeps over item i: one physics step reports the contact.
    void Cut(int i) {
        cutterObject->transform().SetPosition(items[i]->transform().position());
        Step();
    }
    void CutFirst(int n) {
        for (int i = 0; i < n; ++i) Cut(i);
    }
    int Count() const { return cutter->DestroyedGarbage(); }
    int Cuts() const { return particles->playCount() - playsAtStart; }
    float Progress(int n, int total) const { return static_cast<float>(n) / static_cast<float>(total); }
    /// The ad service reports the video asked for with "GarbageDestroy".
    void VideoResult(bool watched) {
        AdsManager& ads = *AdsManager::Instance();
        ads.RewardedAdFor = "GarbageDestroy";
        ads.RewardedVideoAdResult(watched);
    }
    static int Lines(const std::string& text) {
        int n = 0;
        for (const LogLine& l : Debug::Captured()) n += l.text == text;
        return n;
    }
    static int IndexOf(const std::string& text) {
        const auto lines = Debug::Captured();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }

private:
    GameObject& Make(const std::string& name, bool active = true) {
        GameObject& o = engine.activeScene().CreateObject(name);
        o.SetActive(active);
        return o;
    }
};

TEST_F(GrassField, FirstFrameShowsAnEmptySliderAndTakesTheInstance) {
    Field(4);
    EXPECT_TRUE(slider->gameObject().activeSelf());
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(GrassCutting::instance, cutter);
}

struct Offer {
    int total;
    int offeredAt;  // the cut that shows the offer
};

class GrassOffer : public GrassField, public ::testing::WithParamInterface<Offer> {};

// Each cut hides its item, fills the slider by one item's share and plays the effect; the offer
// comes once, at a quarter of the items rounded down, and a closed offer stays closed.
TEST_P(GrassOffer, ComesOnceAtAQuarterOfTheItemsWhileEveryCutShows) {
    const auto [total, offeredAt] = GetParam();
    Field(5, total, total);
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("cut " + std::to_string(n));
        Cut(n - 1);
        EXPECT_FALSE(items[n - 1]->activeSelf());
        EXPECT_EQ(Count(), n);
        EXPECT_EQ(Cuts(), n);
        if (n < total) {
            EXPECT_EQ(slider->value(), Progress(n, total));
        }
        EXPECT_EQ(rewardPanel->activeSelf(), n == offeredAt);
        EXPECT_EQ(cutter->RewardPanelShown(), n >= offeredAt);
        if (n == offeredAt) rewardPanel->SetActive(false);  // the player closes it
    }
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_FALSE(slider->gameObject().activeSelf()) << "a clear field hides the slider";
    EXPECT_EQ(Lines("All garbage items have been destroyed!"), 1);
    EXPECT_EQ(Lines("21"), 0) << "level 5 has no wrap-up";
}

INSTANTIATE_TEST_SUITE_P(Fields, GrassOffer,
                         ::testing::Values(Offer{13, 3}, Offer{8, 2}, Offer{7, 1}, Offer{4, 1}, Offer{3, 1},
                                           Offer{1, 1}),
                         [](const auto& info) { return "of" + std::to_string(info.param.total); });

TEST_F(GrassField, OnlyTheExactGarbageTagIsCut) {
    const std::vector<std::string> tags{"garbage", "GARBAGE", "Garbage ", "", "basket"};
    Field(4, 13, static_cast<int>(tags.size()));
    for (std::size_t i = 0; i < tags.size(); ++i) {
        items[i]->tag = tags[i];
        Cut(static_cast<int>(i));
        EXPECT_TRUE(items[i]->activeSelf()) << '"' << tags[i] << '"';
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(Cuts(), 0);
    EXPECT_FALSE(rewardPanel->activeSelf());
}

TEST_F(GrassField, TwoItemsInOneStepAreEachCountedOnce) {
    Field(5);
    items[1]->transform().SetPosition(items[0]->transform().position());
    Cut(0);
    EXPECT_EQ(Count(), 2);
    EXPECT_FALSE(items[1]->activeSelf());
    Step();
    Step();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(slider->value(), Progress(2, 13));
}

// Level 4: the cutter leaves the hand, the heap shows, the farmer carries and stands at the spot.
TEST_F(GrassField, Level4WrapsUpWhenTheLastItemIsCut) {
    Field(4);
    Obj("Cutter").SetActive(true);  // the cutter in hand, the farmer's third child
    const int task = TaskIndex();
    CutFirst(12);
    EXPECT_FALSE(Shown("grassbundle"));
    EXPECT_EQ(TaskIndex(), task);
    Cut(12);
    EXPECT_FALSE(Shown("Cutter"));
    EXPECT_TRUE(Shown("grassbundle"));
    EXPECT_TRUE(CheckpointShown(3));
    EXPECT_EQ(TaskIndex(), task + 1);
    EXPECT_EQ(MovesName(), "grasspick");
    EXPECT_EQ(farmer->transform().position(), kNewPosition);
    EXPECT_FALSE(slider->gameObject().activeSelf());
    EXPECT_TRUE(rewardPanel->activeSelf()) << "cutting alone leaves the offer up";
    EXPECT_EQ(Lines("21"), 0);
}

// Level 7: off the harvester and on foot again, with the truck out.
TEST_F(GrassField, Level7WrapsUpWhenTheLastItemIsCut) {
    Field(7);
    for (const char* off : {"Player", "PlayerCamera", "Canvas", "Truck"}) Obj(off).SetActive(false);
    for (const char* on : {"RccCamera", "RccCanves"}) Obj(on).SetActive(true);
    const int task = TaskIndex();
    CutFirst(13);
    ASSERT_GE(IndexOf("21"), 0);
    EXPECT_LT(IndexOf("All garbage items have been destroyed!"), IndexOf("21"));
    EXPECT_LT(IndexOf("21"), IndexOf("31"));
    EXPECT_TRUE(CheckpointShown(1));
    EXPECT_TRUE(Shown("wheatbundle"));
    EXPECT_EQ(TaskIndex(), task + 1);
    for (const char* on : {"Player", "PlayerCamera", "Canvas", "Truck"}) EXPECT_TRUE(Shown(on)) << on;
    for (const char* off : {"RccCamera", "RccCanves", "Harvest"}) EXPECT_FALSE(Shown(off)) << off;
    EXPECT_EQ(farmer->transform().position(), kNewPosition);
    EXPECT_FALSE(slider->gameObject().activeSelf());
}

struct Clearing {
    int level;
    bool wrapsUp;
};

class RewardedClearing : public GrassField, public ::testing::WithParamInterface<Clearing> {};

// The watched video reaches the live cutter through the ad service: the field counts as clear at
// once, the offer goes and the level's wrap-up runs; the items left lie where they are.
TEST_P(RewardedClearing, AfterFiveCutsClearsTheFieldAtOnce) {
    const auto [level, wrapsUp] = GetParam();
    Field(level);
    const int task = TaskIndex();
    CutFirst(5);
    ASSERT_TRUE(rewardPanel->activeSelf());
    VideoResult(true);
    EXPECT_EQ(Lines("Video watched. Destroying 100% of the garbage."), 1);
    EXPECT_EQ(Count(), 13);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_FALSE(rewardPanel->activeSelf());
    EXPECT_TRUE(cutter->RewardPanelShown());
    EXPECT_EQ(TaskIndex(), task + (wrapsUp ? 1 : 0));
    EXPECT_EQ(slider->gameObject().activeSelf(), !wrapsUp) << "only the wrap-up steps hide the slider";
    EXPECT_EQ(Lines("21") + Lines("31"), level == 7 ? 2 : 0);
    for (int i = 5; i < 13; ++i) EXPECT_TRUE(items[i]->activeSelf()) << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, RewardedClearing,
                         ::testing::Values(Clearing{4, true}, Clearing{7, true}, Clearing{5, false}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// No video to show: the gameplay manager's 2 s notice, and the field stays as it was.
TEST_F(GrassField, NoVideoShowsTheGameplayNoticeAndChangesNothingHere) {
    Field(4);
    const int task = TaskIndex();
    CutFirst(5);
    cutter->ShowRewardedAdForgarbage();
    EXPECT_EQ(AdsManager::Instance()->RewardedAdFor, "GarbageDestroy");
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(slider->value(), Progress(5, 13));
    EXPECT_TRUE(rewardPanel->activeSelf());
    EXPECT_EQ(TaskIndex(), task);
    RunSeconds(2.1);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(rewardPanel->activeSelf());
}

// A video watched after the last cut, or a stray item reaching the cutter afterwards, must not
// advance the task again or put the farmer back at the spot.
TEST_F(GrassField, TheWrapUpRunsOnce) {
    Field(4, 13, 14);
    const int task = TaskIndex();
    CutFirst(13);
    ASSERT_EQ(TaskIndex(), task + 1);
    farmer->transform().SetPosition({5, 0, 5});  // walks on to the heap
    VideoResult(true);
    Cut(13);
    EXPECT_EQ(TaskIndex(), task + 1);
    EXPECT_EQ(farmer->transform().position(), (Vector3{5, 0, 5}));
    EXPECT_EQ(Lines("All garbage items have been destroyed!"), 1);
    EXPECT_EQ(slider->value(), 1.0f);
}

// A field set up with no items reads as clear, never as 0 / 0.
TEST_F(GrassField, AFieldOfNoItemsReadsFull) {
    Field(5, 0, 1);
    VideoResult(true);
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(GrassField, TheVideoReachesTheNewestCutterAndNoneWhenItIsGone) {
    Field(5);
    GameObject& second = engine.activeScene().CreateObject("SecondCutter");
    auto* other = second.AddComponent<GrassCutting>();
    other->garbageSlider = slider;
    other->rewardPanel = rewardPanel;
    engine.Frame();
    ASSERT_EQ(GrassCutting::instance, other);
    VideoResult(true);
    EXPECT_EQ(other->DestroyedGarbage(), 13);
    EXPECT_EQ(Count(), 0);

    GameObject::Destroy(second);
    engine.Frame();
    EXPECT_EQ(GrassCutting::instance, nullptr);
    const int errors = ErrorLines();
    VideoResult(true);
    EXPECT_EQ(ErrorLines(), errors + 1) << "a scene error naming the missing cutter, nothing more";
    EXPECT_EQ(Count(), 0);
}

TEST(GrassCuttingScene, FieldsAndTheWatchButtonAreReadFromTheSceneFile) {
    RegisterGameTypesOnce();
    constexpr const char* kScene = R"({"name": "GamePlay", "objects": [{"name": "GamePlay", "children": [
      {"name": "Bar", "active": false, "components": [{"type": "Slider"}]},
      {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]},
      {"name": "Spot", "position": [3, 0, 4]},
      {"name": "Offer", "active": false, "children": [
        {"name": "Watch", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "/GamePlay/Cutter", "call": "GrassCutting.ShowRewardedAdForgarbage"}]}}]}]},
      {"name": "Cutter", "position": [100, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
        {"type": "GrassCutting", "fields": {"totalGarbage": 2, "particleEffect": "/GamePlay/Fx",
          "newposition": "/GamePlay/Spot", "rewardPanel": "/GamePlay/Offer", "garbageSlider": "/GamePlay/Bar"}}]},
      {"name": "Item", "tag": "Garbage", "components": [{"type": "BoxCollider"}]}]}]})";
    Engine engine;
    Debug::SetEcho(false);
    test::LoadScenesFromText(engine, kScene, "GamePlay.json");
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    engine.Frame();
    Scene& scene = engine.activeScene();
    auto* cutter = scene.Find("/GamePlay/Cutter")->GetComponent<GrassCutting>();
    ASSERT_NE(cutter, nullptr);
    EXPECT_EQ(cutter->totalGarbage, 2);
    EXPECT_TRUE(scene.Find("/GamePlay/Bar")->activeSelf()) << "the slider reference was filled";

    scene.Find("/GamePlay/Cutter")->transform().SetPosition({0, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(cutter->DestroyedGarbage(), 1);
    EXPECT_EQ(scene.Find("/GamePlay/Fx")->GetComponent<ParticleSystem>()->playCount(), 1);
    ASSERT_TRUE(scene.Find("/GamePlay/Offer")->activeSelf()) << "2 / 4 is 0: offered at the first cut";
    EXPECT_TRUE(scene.Find("/GamePlay/Offer/Watch")->GetComponent<Button>()->Press());
    EXPECT_EQ(AdsManager::Instance()->RewardedAdFor, "GarbageDestroy");
    Debug::SetEcho(true);
}

}  // namespace
}  // namespace furrow
