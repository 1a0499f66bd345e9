#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace furrow {

class Button;
class Text;
class TypeRegistry;

/// The current level's task list: types the task text on show, steps to the next text when a task
/// is done, holds the level's checkpoint markers and plays the level's opening cutscene.
class leveldata : public Component {
public:
    /// The current level's task list, from its first frame on.
    static inline leveldata* instance = nullptr;
    /// The live instance; a scene error when there is none.
    static leveldata& Current();

    Handle<Text> taskText;
    Handle<Button> nextButton;
    Handle<Transform> KivVehiclePosition;
    Handle<GameObject> cutscene;

private:
    int currentTaskIndex = 0;

public:
    std::vector<std::string> taskMessages;

private:
    float typingSpeed = 0.05f;

public:
    std::vector<Handle<GameObject>> Checkpoints;
    bool isShowVillegeVehicleAtStart = false;
    bool isShowcutscene = false;

    /// Index of the text on show.
    int CurrentTaskIndex() const { return currentTaskIndex; }
    /// Seconds of scaled time per UTF-16 code unit typed.
    float TypingSpeed() const { return typingSpeed; }
    /// Whether a typewriter is still running.
    bool IsTyping() const;

    /// Steps to the next text; at the last text it only disables nextButton. Never fails.
    void NextTask();
    /// Types message into taskText, one UTF-16 code unit per typingSpeed of scaled time.
    Sequence TypeText(std::string message);
    /// Hides the opening cutscene and shows the overlay again after 8 s of scaled time.
    Sequence cutsceneoff();

    void Start() override;
    void OnDestroy() override;

    static void Register(TypeRegistry& registry);

private:
    /// Starts typing message, stopping a typewriter still at work so texts never interleave.
    void StartTyping(const std::string& message);

    SequenceHandle typing_;
};

}  // namespace furrow
