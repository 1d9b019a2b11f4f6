#pragma once

#include <cstdint>
#include <string>

#include "base/Marks.h"

/// The running program: where its files are, how fast it runs and when it ends.
class REFLECTED Application {
public:
    NOT_REFLECTED static constexpr const char* kName = "Wayfarer";
    NOT_REFLECTED static constexpr const char* kIdentifier = "wayfarer";

    /// The read-only folder of packed content, absolute and with no slash at the end.
    static const std::string& ContentPath();
    /// The folder for everything that the client writes, absolute and with no slash at the end.
    static const std::string& DataPath();
    /// The data folder to use when none is given.
    static std::string DefaultDataPath();
    NOT_REFLECTED static void SetPaths(const std::string& content, const std::string& data);

    /// Frames drawn per second at most, and never more than the display shows; 0 or less means the rate that suits
    /// the machine. Input, sound and the logic keep the display's pace whatever it is.
    static int32_t TargetFrameRate();
    static void SetTargetFrameRate(int32_t framesPerSecond);

    /// Ends the program after the current frame. Safe in a signal handler.
    static void Quit();
    static bool IsQuitRequested();
    static void CancelQuit();

    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
};
