/*
 * Identifies the keys that input state is stored under.
 */
#pragma once

namespace furrow {

enum class KeyCode { None, Escape, Space, Return, Backspace, UpArrow, DownArrow, LeftArrow, RightArrow, W, A, S, D, E };

}  // namespace furrow
