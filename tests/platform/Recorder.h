/*
 * A component for tests that turns engine callbacks into text lines, so that a test can compare
 * their order across several objects by pointing their recorders at one list. The list belongs to
 * the test and must outlive the recorders.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Component.h"

namespace furrow::test {

/// Writes "name:Hook" for every lifecycle and trigger callback into a shared journal.
class Recorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter(Collider& other) override { Note("Enter " + other.gameObject().name); }
    void OnTriggerStay(Collider& other) override { Note("Stay " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Note("Exit " + other.gameObject().name); }

private:
    void Note(const std::string& what) {
        // Without a journal the call does nothing. An empty label falls back to the object's name,
        // so an object Gate touched by Car writes "Gate:Enter Car".
        if (journal) journal->push_back((label.empty() ? gameObject().name : label) + ":" + what);
    }
};

}  // namespace furrow::test
