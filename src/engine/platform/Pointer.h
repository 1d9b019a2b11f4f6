#pragma once

/// What the game asks of the mouse pointer. The window applies it in the next frame.
struct Pointer {
    /// Hidden, and kept inside the window.
    static inline bool isCaptured = false;
};
