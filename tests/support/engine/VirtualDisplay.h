#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "base/Ref.h"

class Texture;

/// An X server without a screen, for this process alone, which the windows that it opens from now on open on.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    pid_t mServer = -1;
};

/// Someone at the display: sees a program's window, and moves the pointer, presses its buttons and types through the
/// X server's own input, as a mouse and a keyboard would. Places are in the window's pixels, from its top left corner.
class DisplayUser {
public:
    DisplayUser();
    ~DisplayUser();
    DisplayUser(const DisplayUser&) = delete;
    DisplayUser& operator=(const DisplayUser&) = delete;

    /// Looks for a shown window of that title; false while there is none.
    bool FindWindow(std::string_view title);
    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }

    void MoveTo(int32_t x, int32_t y);
    /// Button 1 is the left one.
    void Button(uint32_t button, bool down);
    /// A key by its X name ("Escape", "Return", "w").
    void Key(std::string_view name, bool down);
    /// Letters, digits and spaces, one key after another.
    void Type(std::string_view text);

    /// What the server shows of the window now.
    Ref<Texture> Picture();

private:
    struct _XDisplay* mDisplay = nullptr;
    unsigned long mWindow = 0;
    int32_t mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
};
