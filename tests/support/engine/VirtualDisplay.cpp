/*
 * Runs an Xvfb server as a child process and acts on its windows through the XTest extension.
 * VirtualDisplay waits for the server's number and puts it in DISPLAY, so it must exist before a
 * DisplayUser or a window opens the default display. FindWindow must succeed before MoveTo or
 * Picture, since it stores the window, its place and its size; these are not updated if the window
 * moves later. Each input is followed by XSync, so the server has handled it on return, though the
 * program may not have reacted yet.
 */
#include "support/engine/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "base/Errors.h"
#include "engine/render/Texture.h"

VirtualDisplay::VirtualDisplay() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw StateError("No pipe for the virtual display");
    mServer = fork();
    if (mServer == 0) {
        close(pipeEnds[0]);
        // The write end stays open across exec, and the server is told its number so that it can
        // report back through it.
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit keeps the child from running the parent's exit
        // handlers or flushing its copied buffers.
        _exit(127);
    }
    // With this copy open, the read below would never see the end of the pipe if the server died;
    // closed, a failed start leaves the number empty.
    close(pipeEnds[1]);
    // The server writes its display's number once it takes connections.
    std::string number;
    for (char each = 0; read(pipeEnds[0], &each, 1) == 1 && each != '\n';) number += each;
    close(pipeEnds[0]);
    if (number.empty()) throw StateError("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    kill(mServer, SIGTERM);
    // Collects the ended child, so that no zombie process remains.
    waitpid(mServer, nullptr, 0);
}

namespace {

std::string TitleOf(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return {};
    std::string title = name;
    XFree(name);
    return title;
}

/// The first shown window of that title, the root's children first.
Window Search(Display* display, Window under, std::string_view title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    const std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
    // All children are compared before any is searched, so a window at this level wins over one of
    // the same title nested deeper.
    for (unsigned int index = 0; index < count; ++index) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[index], &attributes) && attributes.map_state == IsViewable &&
            TitleOf(display, children[index]) == title)
            return children[index];
    }
    for (unsigned int index = 0; index < count; ++index) {
        if (const Window found = Search(display, children[index], title)) return found;
    }
    return 0;
}

}  // namespace

DisplayUser::DisplayUser() : mDisplay(XOpenDisplay(nullptr)) {
    if (!mDisplay) throw StateError("There is no display to use");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(mDisplay, &event, &error, &major, &minor))
        throw StateError("The display takes no synthetic input");
}

DisplayUser::~DisplayUser() { XCloseDisplay(mDisplay); }

bool DisplayUser::FindWindow(std::string_view title) {
    mWindow = Search(mDisplay, DefaultRootWindow(mDisplay), title);
    if (!mWindow) return false;
    XWindowAttributes attributes{};
    XGetWindowAttributes(mDisplay, mWindow, &attributes);
    Window child = 0;
    // The attributes give a place relative to the parent window; translating the origin to the
    // root gives the screen coordinates that MoveTo adds to.
    XTranslateCoordinates(mDisplay, mWindow, DefaultRootWindow(mDisplay), 0, 0, &mLeft, &mTop, &child);
    mWidth = attributes.width;
    mHeight = attributes.height;
    // With no window manager to give it, the keyboard goes where a click would.
    XSetInputFocus(mDisplay, mWindow, RevertToPointerRoot, CurrentTime);
    XSync(mDisplay, False);
    return true;
}

void DisplayUser::MoveTo(int32_t x, int32_t y) {
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), mLeft + x, mTop + y, CurrentTime);
    XSync(mDisplay, False);
}

void DisplayUser::Button(uint32_t button, bool down) {
    XTestFakeButtonEvent(mDisplay, button, down ? True : False, CurrentTime);
    XSync(mDisplay, False);
}

void DisplayUser::Key(std::string_view name, bool down) {
    const KeySym symbol = XStringToKeysym(std::string(name).c_str());
    // Both a name that X does not know and a symbol that no key carries end as code 0.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(mDisplay, symbol);
    if (!code) throw ArgumentError("The keyboard has no key " + std::string(name));
    XTestFakeKeyEvent(mDisplay, code, down ? True : False, CurrentTime);
    XSync(mDisplay, False);
}

void DisplayUser::Type(std::string_view text) {
    for (const char each : text) {
        // X names letters and digits by themselves, but the space by a word.
        const std::string name = each == ' ' ? "space" : std::string(1, each);
        Key(name, true);
        Key(name, false);
    }
}

Ref<Texture> DisplayUser::Picture() {
    XImage* image = XGetImage(mDisplay, mWindow, 0, 0, static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight),
                              AllPlanes, ZPixmap);
    if (!image) throw StateError("The window could not be read");
    // XDestroyImage is a macro, so it needs a function around it to serve as a deleter.
    const std::unique_ptr<XImage, std::function<void(XImage*)>> owned(image, [](XImage* each) { XDestroyImage(each); });
    const Ref<Texture> picture = New<Texture>(mWidth, mHeight);
    std::vector<Pixel> pixels;
    pixels.reserve(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight));
    // A texture's rows run upwards.
    for (int32_t y = mHeight - 1; y >= 0; --y) {
        for (int32_t x = 0; x < mWidth; ++x) {
            const unsigned long value = XGetPixel(image, x, y);
            // The shifts fit eight bits a colour with red highest, as on the 24-bit screen
            // requested above: 0x336699 becomes 51, 102 and 153.
            pixels.push_back({static_cast<uint8_t>((value & image->red_mask) >> 16),
                              static_cast<uint8_t>((value & image->green_mask) >> 8),
                              static_cast<uint8_t>(value & image->blue_mask), 255});
        }
    }
    picture->SetPixels({0, 0, mWidth, mHeight}, pixels);
    return picture;
}
