#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Ref.h"

/// What a file dialog is asked, and what the person chose in it.
struct FileDialog {
    std::string title;
    /// Pairs of a description and a pattern, such as {"Pictures (*.png)", "*.png"}.
    std::vector<std::pair<std::string, std::string>> filters;
    std::string initialFolder;
    /// For a save: the name proposed.
    std::string defaultName;
    /// Room for the chosen path and for its file name, each with its terminator: a longer choice fails.
    size_t fileCapacity = 260;
    size_t fileTitleCapacity = 64;
    /// The system's own flags of the dialog's style and checks; a dialog that offers only existing files needs none.
    uint32_t flags = 0;
    /// For an open: the files of the folder to offer, newest first, where the caller listed them itself, off the main
    /// thread, since a folder may hold any number. Without it the dialog lists the folder.
    std::optional<std::vector<std::string>> offered;

    // The answer.
    std::string file;
    std::string fileTitle;
    /// Whether the dialog could be put before the person at all; one that could not leaves the choice to its caller.
    bool shown = false;
};

/// The system's dialogs for choosing a file, and the folders that they start in. Each dialog waits for the person's
/// answer, and gives whether a file was chosen.
class FileDialogs : public Object {
public:
    virtual bool Open(FileDialog& dialog) = 0;
    virtual bool Save(FileDialog& dialog) = 0;
    /// The user's desktop.
    virtual std::string DesktopFolder() const = 0;
    /// Where the user keeps pictures: photos are chosen from there, and saved there.
    virtual std::string PicturesFolder() const = 0;
};
