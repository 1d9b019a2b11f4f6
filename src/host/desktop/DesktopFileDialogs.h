#pragma once

#include "host/FileDialogs.h"

/// File dialogs in the system's message box: an open dialog offers the newest files of its folder that its patterns
/// take, one button each, and a save dialog asks whether to write the proposed name in its folder. With no screen to
/// ask on, or where the box cannot be drawn, nothing is chosen and the dialog is not `shown`.
class DesktopFileDialogs final : public FileDialogs {
public:
    /// The most files that an open dialog offers.
    static constexpr size_t kMostOffered = 8;

    /// By default the desktop is `XDG_DESKTOP_DIR`, or "Desktop" in the home folder, and the pictures
    /// `XDG_PICTURES_DIR`, or "Pictures" there.
    explicit DesktopFileDialogs(std::string desktopFolder = "", std::string picturesFolder = "");

    bool Open(FileDialog& dialog) override;
    bool Save(FileDialog& dialog) override;
    std::string DesktopFolder() const override { return mDesktopFolder; }
    std::string PicturesFolder() const override { return mPicturesFolder; }

    /// The files of the folder that any of the patterns takes, newest first, at most `most`: however many the folder
    /// holds, no more are kept. A large folder takes long to list, which belongs on a worker.
    static std::vector<std::string> Offered(const FileDialog& dialog, size_t most = kMostOffered);

private:
    std::string mDesktopFolder;
    std::string mPicturesFolder;
};
