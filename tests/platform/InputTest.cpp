#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"

namespace furrow {
namespace {

TEST(Input, DownAndUpLastOneFrameAndAxesClamp) {
    Engine engine;
    Input::Reset();
    Input::SetKey(KeyCode::Escape, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    engine.Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "held, no longer new";
    Input::SetKey(KeyCode::Escape, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    engine.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    Input::SetButton("Fire1", true);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetButton("Jump"));

    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "an axis nobody set";
    Input::SetAxis("Vertical", 3);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    Input::Reset();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

}  // namespace
}  // namespace furrow
