#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace furrow {
namespace {
using test::Recorder;
using Journal = std::vector<std::string>;

/// Hides the object it touches, from inside the enter callback.
class Hider : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

struct Triggers : ::testing::Test {
    Journal journal;  // outlives the engine: OnDestroy writes to it
    Engine engine;
    // Members are built in declaration order and Make uses both journal and engine, so these two
    // references must stay below them. The boxes start 10 apart, with no contact until a test
    // moves one.
    GameObject& zone = Make("Zone", {0, 0, 0}, true);
    GameObject& farmer = Make("Farmer", {10, 0, 0}, false);

    // Each object made here carries a Recorder, so it can answer a contact and also leaves a trace
    // of it in the shared journal.
    GameObject& Make(const std::string& name, Vector3 at, bool trigger) {
        GameObject& o = engine.activeScene().CreateObject(name);
        o.transform().localPosition = at;
        o.AddComponent<BoxCollider>()->isTrigger = trigger;
        o.AddComponent<Recorder>()->journal = &journal;
        return o;
    }
    /// Runs exactly one physics step (plus its frame).
    void Step() {
        // A frame may pass without a physics step, so frames run until the counter moves. The loop
        // has no other exit: game time must be advancing when this is called.
        long long before = engine.physics().steps();
        while (engine.physics().steps() == before) engine.Frame();
    }
    long long Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
};

TEST_F(Triggers, EnterOnceStayEveryStepExitOnLeaving) {
    Step();
    // The boxes now span -0.5 to 0.5 and 0 to 1 along x, an overlap of half a unit.
    farmer.transform().localPosition = {0.5f, 0, 0};
    Step();
    EXPECT_EQ(Count("Zone:Enter Farmer"), 1);
    EXPECT_EQ(Count("Farmer:Enter Zone"), 1);
    Step();
    Step();
    // Four steps have run: one apart, one that enters and two that stay. The entering step sends
    // no Stay of its own, hence 2 and not 3.
    EXPECT_EQ(Count("Zone:Stay Farmer"), 2);
    EXPECT_EQ(Count("Zone:Enter Farmer"), 1);
    farmer.transform().localPosition = {5, 0, 0};
    Step();
    EXPECT_EQ(Count("Zone:Exit Farmer"), 1);
    EXPECT_EQ(Count("Farmer:Exit Zone"), 1);
}

TEST_F(Triggers, StepsFollowScaledTime) {
    farmer.transform().localPosition = zone.transform().localPosition;
    Time::SetTimeScale(0.00001f);
    // One second at this scale is 0.00001 s of game time, too little for a step although the boxes
    // already coincide.
    engine.RunSeconds(1);
    EXPECT_EQ(Count("Zone:Enter Farmer"), 0) << "paused play runs no physics step in a second";
    Time::SetTimeScale(1);
    engine.RunSeconds(0.1);
    EXPECT_EQ(Count("Zone:Enter Farmer"), 1);
}

TEST_F(Triggers, NoExitWhenColliderDisabledOrObjectDeactivated) {
    farmer.transform().localPosition = zone.transform().localPosition;
    Step();
    // Disabling ends the contact silently: the next step forgets the pair without reporting an
    // Exit. Enabling it again therefore gives a second Enter.
    farmer.GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    farmer.GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Zone:Exit Farmer"), 0);
    EXPECT_EQ(Count("Zone:Enter Farmer"), 2) << "re-enabled inside the zone enters again";
    farmer.SetActive(false);
    Step();
    EXPECT_EQ(Count("Zone:Exit Farmer"), 0);
}

TEST_F(Triggers, DeactivatingTheOtherObjectInsideEnterIsSafe) {
    zone.AddComponent<Hider>();
    // Farmer and Second overlap the zone from either side, so both pairs fall in one step and both
    // objects are hidden in the middle of it.
    GameObject& second = Make("Second", {0.2f, 0, 0}, false);
    farmer.transform().localPosition = {-0.2f, 0, 0};
    Step();
    EXPECT_FALSE(farmer.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    Step();
    EXPECT_EQ(Count("Zone:Exit Farmer"), 0);
    EXPECT_EQ(Count("Farmer:Enter Zone"), 0) << "a hidden object gets no callback later in the step";
}

TEST_F(Triggers, TwoSolidCollidersDoNotTrigger) {
    // Wall shares the farmer's position, so the overlap is complete and only the missing trigger
    // flag keeps the pair silent.
    GameObject& wall = Make("Wall", {10, 0, 0}, false);
    (void)wall;
    Step();
    EXPECT_EQ(Count("Wall:Enter Farmer"), 0);
}

TEST_F(Triggers, SphereAgainstBox) {
    GameObject& ball = engine.activeScene().CreateObject("Ball");
    ball.AddComponent<SphereCollider>()->radius = 1;
    ball.AddComponent<Recorder>()->journal = &journal;
    ball.transform().localPosition = {1.4f, 0, 0};  // box reaches 0.5, sphere reaches 0.4
    Step();
    EXPECT_EQ(Count("Ball:Enter Zone"), 1);
    // The sphere now reaches only to 0.6 while the box ends at 0.5, which leaves a gap of 0.1.
    ball.transform().localPosition = {1.6f, 0, 0};
    Step();
    EXPECT_EQ(Count("Ball:Exit Zone"), 1);
}

TEST_F(Triggers, ObjectsWithNothingToAnswerAreNotPairedUntilOneGetsAListener) {
    // Two field tiles side by side: colliders and a renderer, nothing that reacts.
    auto tile = [&](const std::string& name, Vector3 at) -> GameObject& {
        GameObject& o = engine.activeScene().CreateObject(name);
        o.transform().localPosition = at;
        o.AddComponent<BoxCollider>()->isTrigger = true;
        o.AddComponent<Renderer>();
        return o;
    };
    // The tiles are 0.5 apart and both are triggers, so they do overlap; what keeps the contact
    // count at 0 is that neither has a component that hears contacts.
    GameObject& a = tile("TileA", {-20, 0, 0});
    tile("TileB", {-19.5f, 0, 0});
    Step();
    EXPECT_EQ(engine.physics().contactCount(), 0u);
    a.AddComponent<Recorder>()->journal = &journal;
    Step();
    EXPECT_EQ(Count("TileA:Enter TileB"), 1) << "the contact begins with an enter";
    // A parent moving carries its child's zone to the farmer: the kept box follows the pose.
    GameObject& carrier = engine.activeScene().CreateObject("Carrier");
    // The carrier is still at the origin, so parenting does not move the zone. Moving the carrier
    // to x = 10 then puts the zone on the farmer with no write to the zone's own position.
    zone.transform().SetParent(&carrier.transform());
    carrier.transform().localPosition = {10, 0, 0};
    Step();
    EXPECT_EQ(Count("Zone:Enter Farmer"), 1);
}

// A pair needs a trigger and an object that can answer the contact, whichever of the two comes
// first along x.
TEST_F(Triggers, PairsNeedATriggerAndAListenerInEitherOrder) {
    struct Case {
        bool firstTrigger, firstHeard, secondTrigger, secondHeard, paired;
    };
    const Case cases[] = {
        {true, true, true, true, true},      {true, false, true, true, true},
        {true, true, true, false, true},     {true, false, true, false, false},
        {false, true, true, false, true},    {true, false, false, true, true},
        {false, false, true, true, true},    {true, true, false, false, true},
        {false, false, true, false, false},  {false, true, false, true, false},
    };
    // Starts well away from the zone at 0 and the farmer at 10, whose own contacts would upset the
    // count.
    float x = 100;
    for (const Case& c : cases) {
        auto make = [&](const char* name, float at, bool trigger, bool heard) {
            GameObject& o = engine.activeScene().CreateObject(name);
            o.transform().localPosition = {at, 0, 0};
            o.AddComponent<BoxCollider>()->isTrigger = trigger;
            if (heard) o.AddComponent<Recorder>()->journal = &journal;
            else o.AddComponent<Renderer>();
            return &o;
        };
        GameObject* first = make("First", x, c.firstTrigger, c.firstHeard);
        GameObject* second = make("Second", x + 0.5f, c.secondTrigger, c.secondHeard);
        Step();
        EXPECT_EQ(engine.physics().contactCount(), c.paired ? 1u : 0u)
            << c.firstTrigger << c.firstHeard << c.secondTrigger << c.secondHeard;
        // contactCount covers the whole scene, so the finished pair is switched off before the
        // next is placed 10 further along.
        first->SetActive(false);
        second->SetActive(false);
        x += 10;
    }
}

/// However the colliders lie, the step finds exactly the pairs that overlap, each entered once on
/// both sides: lined up along any axis, faces touching on a tile grid, all in one spot, under one
/// zone as wide as the field, or along a fence with a few strays far off; and again once every
/// collider is turned a quarter about the vertical (x and z swapped), so that the pass goes the other way.
TEST(TriggerLayouts, EveryOverlappingPairOnceWhateverTheLayout) {
    struct Layout {
        const char* name;
        std::function<Vector3(int)> at;
        Vector3 size;  // of every collider but the first
        Vector3 firstSize;
    };
    const std::vector<Layout> layouts = {
        {"row along x", [](int i) { return Vector3{i * 0.9f, 0, 0}; }, {1, 1, 1}, {1, 1, 1}},
        {"row along z", [](int i) { return Vector3{0, 0, i * 0.9f}; }, {1, 1, 1}, {1, 1, 1}},
        {"stack along y", [](int i) { return Vector3{0.3f * (i % 2), i * 0.9f, 0}; }, {1, 1, 1}, {1, 1, 1}},
        {"tiles touching", [](int i) { return Vector3{float(i % 12), 0, float(i / 12)}; }, {1, 1, 1}, {1, 1, 1}},
        {"one spot", [](int) { return Vector3{2, 0, 2}; }, {1, 1, 1}, {1, 1, 1}},
        {"field-wide zone", [](int i) { return Vector3{float((i * 37) % 97) * 2, 0, float((i * 61) % 89) * 2}; },
         {1.5f, 1, 1.5f}, {400, 4, 400}},
        {"fence with far strays",
         [](int i) { return i % 25 == 0 ? Vector3{3000.0f + 7 * i, 0, i * 0.6f} : Vector3{0.4f * (i % 4), 0, i * 0.6f}; },
         {1, 1, 1}, {1, 1, 1}},
    };
    for (int count : {150, 2400})  // a scene's few colliders, and a great many
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(count));
        Journal journal;
        Engine engine;
        std::vector<BoxCollider*> boxes;
        for (int i = 0; i < count; ++i) {
            GameObject& o = engine.activeScene().CreateObject("C" + std::to_string(i));
            o.transform().localPosition = layout.at(i);
            auto* box = o.AddComponent<BoxCollider>();
            box->isTrigger = i % 3 != 1;
            box->size = i == 0 ? layout.firstSize : layout.size;
            o.AddComponent<Recorder>()->journal = &journal;
            boxes.push_back(box);
        }
        auto step = [&] {
            long long before = engine.physics().steps();
            while (engine.physics().steps() == before) engine.Frame();
        };
        auto allPairs = [&] {
            std::size_t pairs = 0;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    if ((boxes[i]->isTrigger || boxes[j]->isTrigger) && boxes[i]->Overlaps(*boxes[j])) ++pairs;
            return pairs;
        };
        step();
        const std::size_t expected = allPairs();
        EXPECT_GT(expected, 0u);
        EXPECT_EQ(engine.physics().contactCount(), expected);
        const auto enters = std::count_if(journal.begin(), journal.end(),
                                          [](const std::string& e) { return e.find(":Enter ") != std::string::npos; });
        EXPECT_EQ(static_cast<std::size_t>(enters), 2 * expected);

        for (BoxCollider* box : boxes) {
            Transform& t = box->transform();
            const Vector3 p = t.localPosition;
            t.localPosition = Vector3{p.z, p.y, p.x};
            const Vector3 size = box->size;
            box->size = {size.z, size.y, size.x};
        }
        step();
        EXPECT_EQ(engine.physics().contactCount(), allPairs()) << "turned";
    }
}

/// Hears its object's contacts of one step, with the phase each came in.
class Tracker : public Component {
public:
    std::map<const Collider*, char>* heard = nullptr;  // the other collider: 'e'nter, 's'tay, e'x'it
    void OnTriggerEnter(Collider& other) override { Note(other, 'e'); }
    void OnTriggerStay(Collider& other) override { Note(other, 's'); }
    void OnTriggerExit(Collider& other) override { Note(other, 'x'); }

private:
    void Note(const Collider& other, char phase) {
        auto [at, added] = heard->emplace(&other, phase);
        if (!added) at->second = '!';  // twice in one step
    }
};

/// The pairs kept between steps follow every kind of change the game makes: after each step of
/// random moves (of colliders and of the parents carrying them), hides and shows, collider
/// switches, trigger flags and sizes written, listeners added, objects made and destroyed, every
/// object has heard exactly the pairs that overlap, entered when new and stayed when kept, and
/// every pair that separated while both stayed live has exited.
TEST(TriggerChanges, KeptPairsMatchAllPairsAfterEveryKindOfChange) {
    for (int count : {60, 600}) {
        SCOPED_TRACE(count);
        Engine engine;
        unsigned seed = 7;
        auto next = [&](int n) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
        };
        const float side = 3.0f * std::sqrt(static_cast<float>(count));
        std::vector<GameObject*> carriers;
        for (int i = 0; i < count / 20 + 1; ++i) carriers.push_back(&engine.activeScene().CreateObject("Carrier"));
        struct Body {
            GameObject* object;
            Collider* collider;
            std::map<const Collider*, char> heard;
        };
        std::vector<std::unique_ptr<Body>> bodies;
        auto make = [&] {
            auto body = std::make_unique<Body>();
            Transform* parent = next(4) == 0 ? &carriers[next(static_cast<int>(carriers.size()))]->transform()
                                             : nullptr;
            body->object = &engine.activeScene().CreateObject("B" + std::to_string(bodies.size()), parent);
            body->object->transform().localPosition = {float(next(1000)) * side / 1000, 0,
                                                       float(next(1000)) * side / 1000};
            if (next(3) == 0) body->collider = body->object->AddComponent<SphereCollider>();
            else body->collider = body->object->AddComponent<BoxCollider>();
            body->collider->isTrigger = next(2) == 0;
            if (next(4) != 0) body->object->AddComponent<Tracker>()->heard = &body->heard;
            else body->object->AddComponent<Renderer>();
            bodies.push_back(std::move(body));
        };
        for (int i = 0; i < count; ++i) make();
        auto live = [](const Body& b) { return b.collider->isActiveAndEnabled(); };
        auto heard = [](const Body& b) { return b.object->GetComponent<Tracker>() != nullptr; };
        auto pairs = [&] {  // all pairs, by the rules
            std::vector<Collider::Shape> shapes;
            for (const auto& b : bodies) shapes.push_back(b->collider->WorldShape());
            std::set<std::pair<const Collider*, const Collider*>> all;
            for (std::size_t i = 0; i < bodies.size(); ++i)
                for (std::size_t j = 0; j < bodies.size(); ++j) {
                    const Body& p = *bodies[i];
                    const Body& q = *bodies[j];
                    if (i != j && live(p) && live(q) && (p.collider->isTrigger || q.collider->isTrigger) &&
                        (heard(p) || heard(q)) && shapes[i].Overlaps(shapes[j]))
                        all.emplace(p.collider, q.collider);
                }
            return all;
        };
        std::set<std::pair<const Collider*, const Collider*>> before;
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            for (int change = 0; change < 1 + count / 50; ++change) {
                Body& b = *bodies[static_cast<std::size_t>(next(static_cast<int>(bodies.size())))];
                switch (next(9)) {
                case 0: b.object->SetActive(!b.object->activeSelf()); break;
                case 1: b.collider->SetEnabled(!b.collider->enabled()); break;
                case 2: b.collider->isTrigger = !b.collider->isTrigger; break;
                case 3:
                    if (auto* box = dynamic_cast<BoxCollider*>(b.collider))
                        box->size = {1.5f, 1, 0.5f + float(next(3))};
                    break;
                case 4:
                    if (!heard(b)) b.object->AddComponent<Tracker>()->heard = &b.heard;
                    break;
                case 5: {
                    Transform& carrier =
                        carriers[static_cast<std::size_t>(next(static_cast<int>(carriers.size())))]->transform();
                    const Vector3 p = carrier.localPosition;
                    carrier.localPosition = p + Vector3{float(next(5) - 2), 0, float(next(5) - 2)};
                    break;
                }
                default: {
                    Transform& t = b.object->transform();
                    const Vector3 p = t.localPosition;
                    t.localPosition = p + Vector3{0.5f * float(next(5) - 2), 0, 0.5f * float(next(5) - 2)};
                }
                }
            }
            if (step % 10 == 9) {  // one goes, one comes: their pairs go without an exit
                auto gone = bodies.begin() + next(static_cast<int>(bodies.size()));
                GameObject::Destroy(*(*gone)->object);
                engine.Frame();  // destroyed at the frame's end
                for (auto& b : bodies) b->heard.erase((*gone)->collider);
                before.clear();
                bodies.erase(gone);
                make();
                for (const auto& p : pairs()) before.insert(p);  // pairs the frame's step may have made
            }
            for (auto& b : bodies) b->heard.clear();
            const long long at = engine.physics().steps();
            while (engine.physics().steps() == at) engine.Frame();
            const auto now = pairs();
            for (const auto& b : bodies) {
                if (step % 10 == 9) break;  // the frame of a destroy ran a step of its own
                for (const auto& [other, phase] : b->heard) {
                    const bool paired = now.count({b->collider, other}) != 0;
                    const bool was = before.count({b->collider, other}) != 0;
                    EXPECT_EQ(phase, paired ? (was ? 's' : 'e') : 'x')
                        << b->object->name << " with " << other->gameObject().name;
                }
                for (const auto& [self, other] : now)
                    if (self == b->collider && heard(*b)) EXPECT_TRUE(b->heard.count(other)) << b->object->name;
                for (const auto& [self, other] : before)
                    if (self == b->collider && heard(*b) && !now.count({self, other}) && live(*b) &&
                        other->isActiveAndEnabled())
                        EXPECT_EQ(b->heard.count(other), 1u)
                            << b->object->name << " exits " << other->gameObject().name;
            }
            EXPECT_EQ(engine.physics().contactCount(), now.size() / 2);
            before = now;
        }
    }
}

}  // namespace
}  // namespace furrow
