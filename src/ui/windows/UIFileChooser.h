#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/UIBase.h"
#include "ui/UIData.h"

class WidgetButton;
class WidgetGrid;
class WidgetLabel;

/// What the file chooser offers: the files of one folder, and who hears of the one chosen.
class UIFileChooserData final : public UIData {
public:
    std::string folder;
    /// The names of the files to offer, the newest first and no more than `most`. It runs on a worker, since a folder
    /// may hold any number, and must share nothing with the main thread.
    std::function<std::vector<std::string>(size_t most)> list;
    std::function<void(const std::string& path)> choose;
};

/// The game's own file chooser, for a desktop whose system dialog cannot be shown: a row for each file offered, as
/// many as a player scrolls through, and a tap on one chooses it. It lists its folder on a worker and says that it
/// reads until the rows come. Closed without a choice, it answers nothing.
class UIFileChooser final : public UIBase {
public:
    Ref<WidgetLabel> folderLabel;
    /// Shown in place of the rows when the folder offers nothing.
    Ref<WidgetLabel> emptyLabel;
    Ref<WidgetGrid> rows;
    Ref<WidgetButton> rowTemplate;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;

    static constexpr const char* kRowPrefix = "file_";
    /// The most rows shown: the newest files.
    static constexpr size_t kMostShown = 50;

private:
    void ShowFiles(std::vector<std::string> files);

    std::string mFolder;
    std::vector<std::string> mFiles;
    std::function<void(const std::string& path)> mChoose;
};
