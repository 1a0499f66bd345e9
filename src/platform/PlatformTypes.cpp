#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ClickBindingCodec.h"
#include "platform/Collider.h"
#include "platform/ColliderValueCodec.h"
#include "platform/ColorCodec.h"
#include "platform/EngineSound.h"
#include "platform/FieldCodec.h"
#include "platform/FollowCamera.h"
#include "platform/Footsteps.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/MusicDuck.h"
#include "platform/Outline.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/ShapeCodec.h"
#include "platform/ShowHideSounds.h"
#include "platform/Slider.h"
#include "platform/SpeedReadout.h"
#include "platform/StrideClip.h"
#include "platform/Text.h"
#include "platform/TextMirror.h"
#include "platform/Toggle.h"
#include "platform/TypeRegistry.h"
#include "platform/UiSounds.h"
#include "platform/Vector2Codec.h"
#include "platform/VehicleController.h"
#include "platform/WalkController.h"

namespace furrow {
namespace {
void RegisterPhysics(TypeRegistry& r) {
    // Collider itself is not registered here, so each shape lists the inherited isTrigger and
    // center again; a new shape has to do the same.
    r.Add<BoxCollider>("BoxCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("size", &BoxCollider::size);
    r.Add<SphereCollider>("SphereCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("radius", &SphereCollider::radius);
    // Physics::Collect skips a Rigidbody, like colliders and renderers, when it looks for
    // components that can answer a contact, so adding one does not make an object heard.
    r.Add<Rigidbody>("Rigidbody").Field("isKinematic", &Rigidbody::isKinematic);
}

void RegisterUi(TypeRegistry& r) {
    r.Add<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("expand", &Canvas::expand)
        .Field("sortingOrder", &Canvas::sortingOrder);
    r.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    r.Add<Text>("Text").Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
    r.Add<Image>("Image")
        .Field("sprite", &Image::sprite).Optional()
        .Field("color", &Image::color)
        .Field("fillCenter", &Image::fillCenter)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    r.Add<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick).Optional()  // the validator checks click lists itself
        .Op("Press", &Button::Press)
        .Op("Click", &Button::Click);
    // Scene keys are read in name order: maxValue, minValue, then value, so value meets its final range.
    r.Add<Slider>("Slider")
        .Field("interactable", &Slider::interactable)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("value", &Slider::value, &Slider::SetValue)
        .Op("SetValue", &Slider::SetValue);
    r.Add<InputField>("InputField")
        .Field("interactable", &InputField::interactable)
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Property("text", &InputField::text, &InputField::SetText)
        .Op("SetText", &InputField::SetText);
    r.Add<Toggle>("Toggle")
        .Field("interactable", &Toggle::interactable)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Op("Press", &Toggle::Press)
        .Op("SetIsOn", &Toggle::SetIsOn);
}

void RegisterRendering(TypeRegistry& r) {
    r.Add<Renderer>("Renderer")
        .Field("shape", &Renderer::shape)
        .Field("model", &Renderer::model).Optional()
        .Field("material", &Renderer::material);
    r.Add<Camera>("Camera").Field("fieldOfView", &Camera::fieldOfView).Field("priority", &Camera::priority);
    r.Add<StrideClip>("StrideClip")
        .Field("clip", &StrideClip::clip)
        .Field("secondsPerMetre", &StrideClip::secondsPerMetre);
    r.Add<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                  &Animator::SetRuntimeAnimatorController)
        // For scripts to read; set after the controller (scene keys come in name order).
        .Property("currentState", &Animator::currentState, &Animator::Play)
        .Op("Play", &Animator::Play)
        .Op("SetBool", &Animator::SetBool)
        .Op("SetFloat", &Animator::SetFloat)
        .Op("SetInteger", &Animator::SetInteger)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger);
    r.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip).Optional()
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("group", &AudioSource::group)
        .Field("placed", &AudioSource::placed)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("isPlaying", &AudioSource::isPlaying, &AudioSource::SetPlaying)
        .Property("oneShotCount", &AudioSource::oneShotCount, &AudioSource::SetOneShotCount)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("PlayOneShot", &AudioSource::PlayOneShotNamed);
    r.Add<ParticleSystem>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("color", &ParticleSystem::color)
        .Optional()
        .Field("size", &ParticleSystem::size)
        .Optional()
        .Field("rate", &ParticleSystem::rate)
        .Optional()
        .Field("ratePerMetre", &ParticleSystem::ratePerMetre)
        .Optional()
        .Field("lifetime", &ParticleSystem::lifetime)
        .Optional()
        .Field("speed", &ParticleSystem::speed)
        .Optional()
        .Field("spread", &ParticleSystem::spread)
        .Optional()
        .Field("gravity", &ParticleSystem::gravity)
        .Optional()
        .Field("area", &ParticleSystem::area)
        .Optional()
        .Property("isPlaying", &ParticleSystem::isPlaying, &ParticleSystem::SetPlaying)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop);
    r.Add<Outline>("Outline").Field("color", &Outline::color).Field("width", &Outline::width);
}

void RegisterVehicles(TypeRegistry& r) {
    r.Add<VehicleController>("VehicleController")
        .Field("maxSpeed", &VehicleController::maxSpeed)
        .Field("reverseSpeed", &VehicleController::reverseSpeed)
        .Field("acceleration", &VehicleController::acceleration)
        .Field("brakeDeceleration", &VehicleController::brakeDeceleration)
        .Field("drag", &VehicleController::drag)
        .Field("turnRate", &VehicleController::turnRate)
        .Field("fullTurnSpeed", &VehicleController::fullTurnSpeed)
        .Field("engineRunning", &VehicleController::engineRunning)
        .Op("StartEngine", &VehicleController::StartEngine)
        .Op("KillEngine", &VehicleController::KillEngine);
    r.Add<EngineSound>("EngineSound")
        .Field("vehicle", &EngineSound::vehicle).Optional()
        .Field("idlePitch", &EngineSound::idlePitch)
        .Field("fullPitch", &EngineSound::fullPitch)
        .Field("idleVolume", &EngineSound::idleVolume)
        .Field("fullVolume", &EngineSound::fullVolume);
    r.Add<Footsteps>("Footsteps")
        .Field("grassClip", &Footsteps::grassClip)
        .Field("pathClip", &Footsteps::pathClip)
        .Field("paths", &Footsteps::paths)
        .Field("stride", &Footsteps::stride)
        .Field("volume", &Footsteps::volume);
    r.Add<UiSounds>("UiSounds")
        .Field("click", &UiSounds::click)
        .Field("volume", &UiSounds::volume);
    r.Add<MusicDuck>("MusicDuck").Field("level", &MusicDuck::level);
    r.Add<ShowHideSounds>("ShowHideSounds")
        .Field("onShow", &ShowHideSounds::onShow).Optional()
        .Field("onHide", &ShowHideSounds::onHide).Optional()
        .Field("volume", &ShowHideSounds::volume);
    r.Add<WalkController>("WalkController")
        .Field("speed", &WalkController::speed)
        .Field("turnSpeed", &WalkController::turnSpeed)
        .Field("view", &WalkController::view).Optional()
        .Field("walkState", &WalkController::walkState)
        .Field("idleState", &WalkController::idleState);
    r.Add<TextMirror>("TextMirror").Field("source", &TextMirror::source);
    r.Add<SpeedReadout>("SpeedReadout").Field("view", &SpeedReadout::view);
    r.Add<FollowCamera>("FollowCamera")
        .Field("target", &FollowCamera::target).Optional()
        .Field("distance", &FollowCamera::distance)
        .Field("height", &FollowCamera::height)
        .Field("smoothTime", &FollowCamera::smoothTime)
        .Field("turnable", &FollowCamera::turnable)
        .Field("turnSpeed", &FollowCamera::turnSpeed)
        .Field("dragDegrees", &FollowCamera::dragDegrees)
        .Field("minDistance", &FollowCamera::minDistance)
        .Field("maxDistance", &FollowCamera::maxDistance)
        .Op("SetTarget", &FollowCamera::SetTargetObject);
}
}  // namespace

// The helpers sit in the unnamed namespace, so this is their one way in: a new group takes effect
// once it is called from here.
void RegisterPlatformTypes(TypeRegistry& r) {
    RegisterPhysics(r);
    RegisterUi(r);
    RegisterRendering(r);
    RegisterVehicles(r);
}

}  // namespace furrow
