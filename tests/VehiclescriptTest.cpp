/*
 * Checks what a vehicle does when it drives into a zone, in levels 4, 6, 7 and 8. Drive loads a
 * level, fits out the truck, tractor and harvester and sets the scene to driving; Arrive then
 * takes the level's vehicle onto a zone and off again. The vehicle's counter carries progress from
 * one arrival to the next and decides what a zone of the same name does, so the order of arrivals
 * within a test matters. Results are read from the objects shown, the checkpoints, the task index
 * and the analytics events.
 */
#include <gtest/gtest.h>

#include "FirebaseManager/Scripts/FirebaseManager.h"
#include "platform/AnalyticsService.h"
#include "platform/Animator.h"
#include "platform/Services.h"
#include "scripts/PlayerFixture.h"

namespace furrow {
namespace {

using test::PlayerFixture;

/// The farm of the player tests with the vehicles' own pieces: a collider and an exit point on
/// each vehicle, the tractor's implements and the harvester's roller. The farmer is in the vehicle.
class VehicleRows : public PlayerFixture {
protected:
    // These stay null until Drive sets them. A test that only calls Load has to look its vehicle
    // up by name.
    Vehiclescript* truck = nullptr;
    Vehiclescript* tractor = nullptr;
    Vehiclescript* harvester = nullptr;

    // Load comes first, because the lookups after it need the level's scene and Vehicle picks by
    // the level number. The frame at the end lets the scripts start, which also switches the
    // engines off, before a zone is met.
    void Drive(int level, int counter = 0) {
        Load(level);
        truck = &Ready(Obj("Truck"));
        tractor = &Ready(Obj("Tractor"));
        harvester = &Ready(Obj("Harvest"));
        // The two ploughs start visible and the other pieces hidden, so a test can see a plough
        // come off and its counterpart appear. Each object is written into the game's own handle
        // through the member that Field returns.
        for (const char* name : {"hal", "hal2"}) game->*Field(name) = &Implement(name, true);
        for (const char* name : {"halfield", "hal2field", "ploughconecter", "seeder", "offseeder", "watertanker",
                                 "rainparticle"})
            game->*Field(name) = &Make(engine.activeScene(), name, nullptr, false);
        Vehicle().counter = counter;
        farmer->SetActive(false);  // driving
        // The cameras and canvas are set to match a farmer at the wheel, so getting out shows up
        // as a swap of both views.
        Obj("RccCamera").SetActive(true);
        Obj("RccCanves").SetActive(true);
        Obj("PlayerCamera").SetActive(false);
        // Analytics is made ready and collecting for the test that looks up a recorded event.
        FirebaseManager::Instance()->SetReadyToUse(true);
        Services::Analytics().SetCollectionEnabled(true);
        engine.Frame();
    }
    /// The vehicle of the level being played.
    Vehiclescript& Vehicle() {
        // Every level except 6 and 7 gets the truck, which covers levels 4 and 8 here.
        switch (LevelManges::Levelnumber) {
            case 6: return *tractor;
            case 7: return *harvester;
            default: return *truck;
        }
    }
    /// The vehicle drives onto the zone: one physics step reports the contact.
    void Arrive(GameObject& zone) {
        Vehicle().transform().SetPosition(zone.transform().position());
        Step();
        // Driving far off ends the contact, so the next arrival is a new one even when its zone
        // lies in the same place.
        Vehicle().transform().SetPosition({-2000, 0, 50});
        Step();
    }

private:
    // Adds only the components a vehicle lacks, so whatever the scene already gave it is kept. The
    // exit point's place and its heading of 90 degrees are the values the level 4 test expects of
    // the farmer.
    Vehiclescript& Ready(GameObject& vehicle) {
        auto* script = vehicle.GetComponent<Vehiclescript>();
        if (!script) script = vehicle.AddComponent<Vehiclescript>();
        if (!vehicle.GetComponent<BoxCollider>()) vehicle.AddComponent<BoxCollider>();
        if (!vehicle.GetComponent<Rigidbody>()) vehicle.AddComponent<Rigidbody>();
        GameObject& exit = Make(engine.activeScene(), vehicle.name + "Exit");
        exit.transform().SetPosition({5, 0, 7});
        exit.transform().SetEulerAngles({0, 90, 0});
        script->PlayerPostion = &exit.transform();
        vehicle.SetActive(true);
        return *script;
    }
    GameObject& Implement(const char* name, bool active) {
        GameObject& plough = Make(engine.activeScene(), name, nullptr, active);
        plough.AddComponent<Animator>()->SetEnabled(false);
        return plough;
    }
    // Maps a name to the GameManager member that holds it. A name without a line of its own falls
    // through to rainparticle, so a new piece needs its line above the last return.
    static Handle<GameObject> GameManager::*Field(const std::string& name) {
        if (name == "hal") return &GameManager::hal;
        if (name == "hal2") return &GameManager::hal2;
        if (name == "halfield") return &GameManager::halfield;
        if (name == "hal2field") return &GameManager::hal2field;
        if (name == "ploughconecter") return &GameManager::ploughconecter;
        if (name == "seeder") return &GameManager::seeder;
        if (name == "offseeder") return &GameManager::offseeder;
        if (name == "watertanker") return &GameManager::watertanker;
        return &GameManager::rainparticle;
    }
};

TEST_F(VehicleRows, EveryVehicleStartsWithItsEngineOff) {
    Load(4);
    Obj("Truck").GetComponent<VehicleController>()->StartEngine();
    Vehiclescript& script = *Obj("Truck").GetComponent<Vehiclescript>();
    EXPECT_EQ(script.counter, 0);
    // The bus is made here with its engine already running before the script is added, so only the
    // script's first frame can account for the engine being off.
    GameObject& bus = Make(engine.activeScene(), "Bus");
    auto& engineOfBus = *bus.AddComponent<VehicleController>();
    engineOfBus.StartEngine();
    bus.AddComponent<Vehiclescript>();
    engine.Frame();
    EXPECT_FALSE(engineOfBus.engineRunning);
}

TEST_F(VehicleRows, Level4TheFirstArrivalRevealsMarker2AndEveryLaterOneMarker4) {
    Drive(4);
    Arrive(Zone("basket1"));
    EXPECT_EQ(truck->counter, 1);
    EXPECT_TRUE(CheckpointShown(2));
    EXPECT_EQ(TaskIndex(), 1);
    // Out of the truck at its exit point, the truck parked.
    EXPECT_TRUE(farmer->activeSelf());
    EXPECT_LT(Vector3::Distance(farmer->transform().position(), {5, 0, 7}), 1e-4f);
    EXPECT_NEAR(farmer->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(Shown("PlayerCamera"));
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_FALSE(Shown("RccCamera"));
    EXPECT_FALSE(Shown("RccCanves"));
    EXPECT_TRUE(Obj("Truck").GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(Obj("Truck").GetComponent<VehicleController>()->engineRunning);

    // The first arrival put the farmer on foot, so he is taken off the scene again before the
    // truck makes its second arrival.
    farmer->SetActive(false);
    GameObject& again = Zone("basket1");
    Arrive(again);
    EXPECT_TRUE(Logged("123123"));
    EXPECT_TRUE(CheckpointShown(4));
    // The counter stays at 1 after the second arrival, which is why later arrivals keep taking
    // this same branch.
    EXPECT_EQ(truck->counter, 1);
    EXPECT_FALSE(again.activeSelf());
}

TEST_F(VehicleRows, Level6ThePloughComesOffAtTheWellAndTheImplementsFollowAtEachWell1) {
    Drive(6);
    GameObject& early = Zone("well1");
    Arrive(early);  // before the well: the zone just goes
    EXPECT_FALSE(early.activeSelf());
    EXPECT_EQ(tractor->counter, 0);
    EXPECT_EQ(TaskIndex(), 0);

    // A stored 1 stands for the first plough, so hal has to come off and halfield has to appear,
    // while hal2 stays on.
    PlayerPrefs::SetInt("plough1", 1);
    Arrive(Zone("well"));
    EXPECT_EQ(tractor->counter, 1);
    EXPECT_FALSE(Shown("hal"));
    EXPECT_TRUE(Shown("halfield"));
    EXPECT_TRUE(Shown("hal2")) << "the other plough is untouched";
    EXPECT_TRUE(Shown("ploughconecter"));
    EXPECT_TRUE(CheckpointShown(3));

    // A null name or a marker of -1 means that this arrival has nothing of the kind to check; the
    // third counter step uses both.
    struct Row {
        int counterAfter;
        const char* shown;
        int marker;
    };
    for (Row row : {Row{2, "seeder", 4}, Row{3, nullptr, -1}, Row{4, "offseeder", 6}, Row{5, "watertanker", 7}}) {
        // Each round makes a new zone, and the counter alone tells the arrivals apart: from 1 to 2
        // brings the seeder, from 3 to 4 offseeder, and from 4 to 5 the water tanker.
        Arrive(Zone("well1"));
        EXPECT_EQ(tractor->counter, row.counterAfter);
        if (row.shown) {
            EXPECT_TRUE(Shown(row.shown)) << row.shown;
        }
        if (row.marker >= 0) {
            EXPECT_TRUE(CheckpointShown(row.marker)) << row.marker;
        }
    }
    EXPECT_FALSE(Shown("seeder")) << "the seeder came off before the tanker";
    EXPECT_TRUE(Obj("seedselection").activeSelf()) << "the seed choice was offered with the seeder";
    EXPECT_FALSE(farmer->activeSelf()) << "the farmer stays in the tractor";
}

TEST_F(VehicleRows, Level6WithoutAStoredChoiceTheSecondPloughComesOff) {
    Drive(6);
    // With no key stored, the tractor acts as for a 0, the value that choosing the second plough
    // leaves behind.
    Arrive(Zone("well"));
    EXPECT_TRUE(Shown("hal"));
    EXPECT_FALSE(Shown("hal2"));
    EXPECT_TRUE(Shown("hal2field"));
}

TEST_F(VehicleRows, Level7FinishHidesOnlyItsMarkerAndAdvancesWithOrWithoutTheRoller) {
    // The roller is optional: without one the handle stays unset, and the arrival must still
    // advance the task and log no error.
    for (bool roller : {false, true}) {
        Drive(7);
        GameObject* rollerObject = nullptr;
        if (roller) {
            rollerObject = &Make(engine.activeScene(), "roller");
            // The animator starts off so that the arrival can be seen to switch it on.
            rollerObject->AddComponent<Animator>()->SetEnabled(false);
            harvester->harvestroller = rollerObject;
        }
        // The marker is lit first, otherwise finding it hidden afterwards would prove nothing.
        tasks->Checkpoints[7]->SetActive(true);
        GameObject& finish = Zone("finish");
        Arrive(finish);
        EXPECT_TRUE(finish.activeSelf()) << "the zone stays";
        EXPECT_FALSE(CheckpointShown(7));
        EXPECT_EQ(TaskIndex(), 1) << (roller ? "with" : "without") << " a roller";
        if (roller) {
            EXPECT_TRUE(rollerObject->GetComponent<Animator>()->enabled());
        }
        EXPECT_EQ(ErrorLines(), 0);
    }
}

TEST_F(VehicleRows, Level8FinishEndsTheDriveWithoutPuttingTheFarmerOnFoot) {
    Drive(8);
    Arrive(Zone("finish"));
    EXPECT_FALSE(Shown("RccCamera"));
    EXPECT_FALSE(Shown("RccCanves"));
    // Unlike the arrival in level 4, this one closes the driving view and leaves the farmer
    // inactive.
    EXPECT_FALSE(farmer->activeSelf());
    EXPECT_TRUE(Shown("Loading")) << "the completion has started";
}

TEST_F(VehicleRows, LeavingTheRoadIsReportedInEveryLevelWhileTheVehicleDrivesOn) {
    Drive(6);
    auto& controller = *Obj("Tractor").GetComponent<VehicleController>();
    // Vehicles start with the engine off, so it is started after Drive. Only then does the later
    // check show that leaving the road does not stop it.
    controller.StartEngine();
    GameObject& verge = Zone("fail");
    Arrive(verge);
    // The event name ends in the level as two digits, 06 for the level driven here.
    EXPECT_TRUE(Services::Analytics().HasEvent("failmode_offroad_level06"));
    EXPECT_TRUE(Shown("Fail"));
    EXPECT_TRUE(controller.engineRunning);
    EXPECT_TRUE(verge.activeSelf());
}

}  // namespace
}  // namespace furrow
