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
    std::vector<std::string> files;
    std::function<void(const std::string& path)> choose;
};

/// The game's own file chooser, for a desktop whose system dialog cannot be shown: a row for each file offered, and
/// a tap on one chooses it. Closed without a choice, it answers nothing.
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
};
