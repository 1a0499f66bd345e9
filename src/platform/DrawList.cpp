#include "platform/DrawList.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/StrideClip.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiPlacement.h"

namespace furrow {
namespace {
bool Shown(const GameObject& object) { return object.activeInHierarchy() && !object.destroyed(); }

// An animator with a controller or a stride clip: what poses the models on its object and below.
bool Poses(const Component& c) {
    if (!c.enabled()) return false;
    if (auto* a = dynamic_cast<const Animator*>(&c)) return a->runtimeAnimatorController() != nullptr;
    return dynamic_cast<const StrideClip*>(&c) != nullptr;
}

void Pose(const Component& poser, DrawnRenderer& drawn) {
    if (auto* a = dynamic_cast<const Animator*>(&poser)) {
        drawn.clip = a->runtimeAnimatorController()->name + "/" + a->currentState();
        drawn.clipTime = a->stateTime();
    } else if (auto* s = dynamic_cast<const StrideClip*>(&poser)) {
        drawn.clip = s->clip;
        drawn.clipTime = s->clipTime();
    }
}

DrawnRenderer Drawn(const Renderer& r, const Component* poser) {
    const Transform& t = r.transform();
    const Material& m = r.material;
    DrawnRenderer drawn{&r,
                        r.shape,
                        r.model,
                        Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()),
                        m.color,
                        m.mainTexture,
                        m.mainTextureOffset,
                        m.mainTextureScale};
    if (poser && r.model) Pose(*poser, drawn);
    return drawn;
}

void AddParticles(const ParticleSystem& system, std::vector<DrawnParticle>& out) {
    for (const ParticleSystem::Particle& p : system.particles()) {
        Color c = system.color;
        c.a *= 1 - p.age / system.lifetime;
        out.push_back({p.position, system.size, c});
    }
}

// A canvas below another canvas is part of the outer layout, not a canvas of its own.
bool IsOutermost(const Canvas& canvas) {
    // Starts at the parent, so the canvas does not find itself. Without this test, widgets under a
    // nested canvas would be listed twice: once through the outer canvas, once through their own.
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

std::optional<DrawnWidget> Widget(const Component& c, const UiPlacement& placement) {
    DrawnWidget w;
    w.widget = &c;
    w.rect = placement.screenRect();
    if (auto* image = dynamic_cast<const Image*>(&c)) {
        w.kind = WidgetKind::Image;
        w.color = image->color;
        w.sprite = image->sprite;
        w.texture = image->sprite ? image->sprite->texture : nullptr;
        w.fill = image->fillAmount();
        w.fillCenter = image->fillCenter;
    } else if (auto* text = dynamic_cast<const Text*>(&c)) {
        w.kind = WidgetKind::Text;
        w.color = text->color;
        w.text = text->text;
        w.fontSize = static_cast<float>(text->fontSize) * placement.verticalScale();
    } else if (auto* button = dynamic_cast<const Button*>(&c)) {
        w.kind = WidgetKind::Button;
        w.interactable = button->interactable;
    } else if (auto* slider = dynamic_cast<const Slider*>(&c)) {
        w.kind = WidgetKind::Slider;
        w.value = slider->value();
        w.fill = slider->normalizedValue();
        w.interactable = slider->interactable;
    } else if (auto* toggle = dynamic_cast<const Toggle*>(&c)) {
        w.kind = WidgetKind::Toggle;
        w.isOn = toggle->isOn();
        w.interactable = toggle->interactable;
    } else if (auto* field = dynamic_cast<const InputField*>(&c)) {
        w.kind = WidgetKind::InputField;
        w.text = field->text();
        w.interactable = field->interactable;
    } else {
        return std::nullopt;
    }
    return w;
}

// Emits an object's own widgets before descending, which gives the parents-first drawing order. A
// hidden child ends the descent there, so its whole subtree is left out.
void LayOut(const GameObject& object, const UiPlacement& placement, std::vector<DrawnWidget>& out) {
    for (const auto& c : object.components())
        if (c->enabled())
            if (auto w = Widget(*c, placement)) out.push_back(std::move(*w));
    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        if (Shown(o)) LayOut(o, placement.Child(o), out);
    }
}

DrawnCanvas Drawn(const Canvas& canvas, Vector2 screen) {
    // The scale factor is computed first because the root placement on the next line needs it.
    DrawnCanvas drawn{&canvas, canvas.ScaleFactor(screen), {}};
    LayOut(canvas.gameObject(), UiPlacement::ForCanvas(screen, drawn.scaleFactor), drawn.widgets);
    return drawn;
}
}  // namespace

DrawList DrawList::Of(const Engine& engine) {
    const ScreenState& screen = engine.screen();
    return Of(engine.loadedScenes(), {static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

DrawList DrawList::Of(const std::vector<Scene*>& scenes, Vector2 screen) {
    DrawList list;
    std::vector<Camera*> cameras;
    std::vector<const Canvas*> canvases;
    // What poses the models on each object: its own animator or stride clip, else its parent's
    // (objects come parents first).
    std::unordered_map<const Transform*, const Component*> posers;
    for (const Scene* scene : scenes)
        scene->ForEachObject([&](GameObject& object) {
            if (!Shown(object)) return;
            const Component* poser = nullptr;
            for (const auto& c : object.components())
                if (Poses(*c)) {
                    poser = c.get();
                    break;
                }
            if (const Transform* parent = object.transform().parent(); !poser && parent)
                if (auto it = posers.find(parent); it != posers.end()) poser = it->second;
            if (poser) posers[&object.transform()] = poser;
            for (const auto& c : object.components()) {
                if (!c->enabled()) continue;
                if (auto* renderer = dynamic_cast<const Renderer*>(c.get()))
                    list.renderers.push_back(Drawn(*renderer, poser));
                else if (auto* particles = dynamic_cast<const ParticleSystem*>(c.get()))
                    AddParticles(*particles, list.particles);
                else if (auto* camera = dynamic_cast<Camera*>(c.get())) cameras.push_back(camera);
                else if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && IsOutermost(*canvas))
                    canvases.push_back(canvas);
            }
        });

    if (const Camera* main = Camera::MainAmong(cameras))
        list.camera = DrawnCamera{main, main->transform().position(), main->transform().rotation(), main->fieldOfView};

    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases) list.canvases.push_back(Drawn(*canvas, screen));
    return list;
}

}  // namespace furrow
