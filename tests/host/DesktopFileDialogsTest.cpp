/*
 * Checks what `DesktopFileDialogs` offers, which folders it names and how it answers when nobody
 * can be asked. The offers come from the static `Offered`, which needs no instance and is run here
 * on real files in a temporary folder. The folder test steers its answers through the process's
 * environment variables.
 */
#include "host/desktop/DesktopFileDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Files.h"
#include "support/base/TemporaryFolder.h"

namespace {

using testing::ElementsAre;

TEST(DesktopFileDialogs, OffersTheNewestFilesThatAPatternTakes) {
    const TemporaryFolder folder;
    const auto now = std::filesystem::file_time_type::clock::now();
    // File 0 is dated now and file 9 nine hours earlier. The times are set by hand because files
    // written in quick succession could share one.
    for (int32_t index = 0; index < 10; ++index) {
        const std::filesystem::path file = folder.Path() / (std::to_string(index) + ".replay");
        Files::WriteText(file, "");
        std::filesystem::last_write_time(file, now - std::chrono::hours(index));
    }
    // Both of these are newer than most of the replays, so they would show up if let through: one
    // fails the pattern, and the other fits it but is a folder.
    Files::WriteText(folder.Path() / "notes.txt", "");
    std::filesystem::create_directory(folder.Path() / "old.replay");

    FileDialog dialog;
    dialog.initialFolder = folder.Path().string();
    dialog.filters = {{"replay文件(*.replay)", "*.replay"}};
    // With no count given the list stops at eight, so the two oldest, 8 and 9, are dropped.
    EXPECT_THAT(DesktopFileDialogs::Offered(dialog), ElementsAre("0.replay", "1.replay", "2.replay", "3.replay",
                                                                 "4.replay", "5.replay", "6.replay", "7.replay"));
    EXPECT_THAT(DesktopFileDialogs::Offered(dialog, 3), ElementsAre("0.replay", "1.replay", "2.replay"));
    EXPECT_THAT(DesktopFileDialogs::Offered(dialog, 0), testing::IsEmpty());
    dialog.filters = {{"", "notes.txt"}};
    EXPECT_THAT(DesktopFileDialogs::Offered(dialog), ElementsAre("notes.txt"));
    // A folder that does not exist gives an empty list, not an exception.
    dialog.initialFolder = (folder.Path() / "missing").string();
    EXPECT_TRUE(DesktopFileDialogs::Offered(dialog).empty());
}

TEST(DesktopFileDialogs, TheFoldersAreTheOnesGivenOrTheSystemsOwn) {
    EXPECT_EQ(DesktopFileDialogs("/somewhere").DesktopFolder(), "/somewhere");
    EXPECT_EQ(DesktopFileDialogs("", "/album").PicturesFolder(), "/album");
    // A folder left empty in the constructor is looked up in its XDG variable first, and under
    // HOME once that is unset.
    setenv("XDG_DESKTOP_DIR", "/desk", 1);
    setenv("XDG_PICTURES_DIR", "/photos", 1);
    EXPECT_EQ(DesktopFileDialogs().DesktopFolder(), "/desk");
    EXPECT_EQ(DesktopFileDialogs().PicturesFolder(), "/photos");
    unsetenv("XDG_DESKTOP_DIR");
    unsetenv("XDG_PICTURES_DIR");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(DesktopFileDialogs().DesktopFolder(), "/home/someone/Desktop");
    EXPECT_EQ(DesktopFileDialogs().PicturesFolder(), "/home/someone/Pictures");
}

// With no screen to ask on, nothing is chosen.
TEST(DesktopFileDialogs, NothingIsChosenWithoutAScreen) {
    const TemporaryFolder folder;
    Files::WriteText(folder.Path() / "a.replay", "");
    FileDialog dialog;
    dialog.initialFolder = folder.Path().string();
    dialog.defaultName = "b.replay";
    DesktopFileDialogs dialogs;
    EXPECT_FALSE(dialogs.Open(dialog));
    EXPECT_FALSE(dialogs.Save(dialog));
    EXPECT_TRUE(dialog.file.empty());
}

}  // namespace
