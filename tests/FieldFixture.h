#pragma once
#include <string>
#include <vector>

#include "TerrainPainter.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "scripts/PlayerFixture.h"
#include "seeder.h"
#include "seedertexture.h"

namespace furrow::test {

/// Level 6's field work on top of the farmer's scene: a field of 185 "Garbage" tiles (solid box,
/// hidden renderer), the plough choice on the tractor's "PloughChoice" sweeper with its "Boss"
/// marker, the offer panel, the two ploughs `hal` and `hal2` (inactive sweepers that count the
/// ploughing), the seeder and the water tanker (inactive sweepers with their own textures and
/// sliders, each re-arming the field when it comes on), the field-work message and the cutscene.
/// A sweeper is driven over tiles one physics step apart, so every count comes from a real contact.
class FieldFixture : public PlayerFixture {
protected:
    static constexpr int kTiles = 185;

    std::vector<GameObject*> tiles;
    TerrainTextureChanger* chooser = nullptr;
    TerrainTextureChanger* plough = nullptr;
    TerrainTextureChanger* plough2 = nullptr;
    seedertexture* sowing = nullptr;
    seedertexture* watering = nullptr;
    Slider* ploughSlider = nullptr;
    Slider* seedSlider = nullptr;
    Slider* waterSlider = nullptr;
    GameObject* panel = nullptr;
    GameObject* buybtn = nullptr;
    GameObject* boss = nullptr;
    Text* message = nullptr;
    Rigidbody* tractorBody = nullptr;
    VehicleController* tractorEngine = nullptr;

    /// A fresh store holding `coins`, level 6 with the field laid out, and one frame run so that
    /// every active sweeper has had its first frame.
    void PlayField(int coins = 0) {
        PlayerPrefs::DeleteAll();
        Debug::ClearCapture();
        PlayerPrefs::SetInt("coin", coins);
        Load(6);
        Lay();
        engine.Frame();
    }

    /// Drives the sweeper over tiles [from, to), one physics step each, and parks it off the field.
    void Sweep(Component& sweeper, int from = 0, int to = kTiles) {
        Transform& t = sweeper.transform();
        for (int i = from; i < to; ++i) {
            t.SetPosition(tiles[i]->transform().position());
            Step();
        }
        t.SetPosition({-5000, 0, 500});
        Step();
    }
    /// Drives the sweeper onto object.
    void Touch(Component& sweeper, GameObject& object) {
        sweeper.transform().SetPosition(object.transform().position());
        Step();
        sweeper.transform().SetPosition({-5000, 0, 500});
        Step();
    }
    /// Puts the implement on the tractor: its object comes on, its first frame runs.
    void Arm(Component& implement) {
        implement.gameObject().SetActive(true);
        engine.Frame();
    }
    /// A panel button bound to the component's registered operation: called by name, inside the
    /// engine's guard.
    void Press(Component& c, const char* op) {
        engine.Guard(c, op, [&] { TypeRegistry::Instance().Call(c, op, {}); });
    }
    Texture2D* Tex(const char* name) { return engine.assets().Find<Texture2D>(name); }
    static bool Hidden(GameObject& tile) { return !tile.GetComponent<Renderer>()->enabled(); }
    static bool Armed(GameObject& tile) { return tile.GetComponent<BoxCollider>()->enabled(); }

private:
    GameObject& Add(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject& o = engine.activeScene().CreateObject(name, parent ? &parent->transform() : nullptr);
        o.SetActive(active);
        named[name] = &o;
        return o;
    }
    GameObject& Sweeper(const std::string& name, bool active) {
        GameObject& o = Add(name, false);
        o.transform().SetPosition({-5000, 0, 500});
        auto* box = o.AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
        o.SetActive(active);
        return o;
    }
    Slider* SliderObject(const std::string& name) { return Add(name, false).AddComponent<Slider>(); }

    void Lay() {
        engine.assets().Add<Texture2D>("seeded");
        engine.assets().Add<Texture2D>("watered");
        GameManager& g = *game;
        GameObject& tractor = Obj("Tractor");
        tractorBody = tractor.AddComponent<Rigidbody>();
        tractorEngine = tractor.GetComponent<VehicleController>();
        tractorEngine->StartEngine();
        g.fieldplough = &Add("fieldplough", false);
        g.seedthrowingcutscene = &Add("seedthrowingcutscene", false);
        message = Add("Message").AddComponent<Text>();
        g.Message = message;
        Obj("RccCamera").SetActive(true);
        Obj("RccCanves").SetActive(true);

        tiles.clear();
        GameObject& field = Add("Field");
        for (int i = 0; i < kTiles; ++i) {
            GameObject& tile = Add("Tile" + std::to_string(i), true, &field);
            tile.tag = "Garbage";
            tile.transform().SetPosition({5000.0f + 10.0f * i, 0, 500});
            tile.AddComponent<BoxCollider>();
            tile.AddComponent<Renderer>()->SetEnabled(false);
            tiles.push_back(&tile);
        }

        ploughSlider = SliderObject("ploughSlider");
        panel = &Add("buyploughpanel", false);
        buybtn = &Add("buybtn", true, panel);
        boss = &Sweeper("Boss", true);
        boss->tag = "Boss";
        boss->transform().SetPosition({-3000, 0, 500});
        auto changer = [&](const char* name, bool active) {
            auto* c = Sweeper(name, false).AddComponent<TerrainTextureChanger>();
            c->garbageSlider = ploughSlider;
            c->buyploughpanel = panel;
            c->buybtn = buybtn;
            c->gameObject().SetActive(active);
            return c;
        };
        chooser = changer("PloughChoice", true);
        plough = changer("hal", false);
        plough2 = changer("hal2", false);
        g.hal = &plough->gameObject();
        g.hal2 = &plough2->gameObject();

        seedSlider = SliderObject("seedSlider");
        waterSlider = SliderObject("waterSlider");
        auto implement = [&](const char* name, const char* texture, Slider* slider) {
            GameObject& o = Sweeper(name, false);
            auto* pass = o.AddComponent<seedertexture>();
            pass->seeeder = Tex(texture);
            pass->garbageSlider = slider;
            auto* arm = o.AddComponent<seeder>();
            for (GameObject* tile : tiles) arm->seederobjectes.push_back(tile);
            return pass;
        };
        sowing = implement("SeederImpl", "seeded", seedSlider);
        watering = implement("TankerImpl", "watered", waterSlider);
    }
};

}  // namespace furrow::test
