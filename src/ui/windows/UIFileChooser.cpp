/*
 * Fills a window with one row per file and reports the tapped one as a full path. `OpenWindow`
 * shows a reading notice and sends the listing to a worker, whose result comes back to
 * `ShowFiles`. Rows carry their index in their object's name, and `OnClickEvent` uses it to look
 * the file up in `mFiles`.
 */
#include "ui/windows/UIFileChooser.h"

#include <filesystem>
#include <memory>

#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/platform/Workers.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIHelper.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr std::string_view kNothingToChoose = "{0} 裡沒有可選的檔案";
constexpr std::string_view kReading = "正在讀取 {0}……";

}  // namespace

void UIFileChooser::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    const Ref<UIFileChooserData> data = info->Data.Cast<UIFileChooserData>();
    mFolder = data ? data->folder : "";
    if (data) mChoose = data->choose;
    folderLabel->SetText(mFolder);
    // Without data or a list function there is nothing to wait for, so the empty notice appears at
    // once.
    if (!data || !data->list) return ShowFiles({});
    emptyLabel->Owner()->SetActive(true);
    emptyLabel->SetText(Format(kReading, mFolder));
    // Shared by both callbacks, so the result outlives this call. The worker is given no pointer
    // to the window, and the second callback holds it weakly, so a pending listing does not keep
    // it alive.
    const auto found = std::make_shared<std::vector<std::string>>();
    Workers::Run([list = data->list, found] { *found = list(kMostShown); },
                 [chooser = WeakRef<UIFileChooser>(this), found] {
                     // Closed meanwhile, it shows nothing.
                     if (const Ref<UIFileChooser> open = chooser.Lock()) open->ShowFiles(std::move(*found));
                 });
}

void UIFileChooser::ShowFiles(std::vector<std::string> files) {
    mFiles = std::move(files);
    // The list function is told the limit but is not relied on to keep it. The names come newest
    // first, so the oldest are cut.
    if (mFiles.size() > kMostShown) mFiles.resize(kMostShown);
    emptyLabel->Owner()->SetActive(mFiles.empty());
    if (mFiles.empty()) emptyLabel->SetText(Format(kNothingToChoose, mFolder));
    UIHelper::InitItem<WidgetButton>(rows->GetTransform(), rowTemplate, static_cast<int32_t>(mFiles.size()),
                                     [&](const Ref<WidgetButton>& row, int32_t index) {
                                         // The row named `file_3` stands for `mFiles[3]`;
                                         // `OnClickEvent` parses the number back out of the name.
                                         row->Owner()->SetName(Format("{0}{1}", kRowPrefix, index));
                                         row->Owner()->GetComponentInChildren<WidgetLabel>()->SetText(mFiles[index]);
                                         // A copy of the first row comes with that row's handler.
                                         row->onClick.Clear();
                                         UIHelper::AddBtnClickEvent(row->Owner(), this, "OnClickEvent", row->Owner());
                                     });
    rows->Arrange();
}

void UIFileChooser::OnClickEvent(const Ref<SceneObject>& obj) {
    const std::string name = obj->Name();
    // Clicks from objects that are not rows close the window without a choice.
    if (!name.starts_with(kRowPrefix)) return Close();
    const auto index = static_cast<size_t>(Parse<int32_t>(name.substr(std::string_view(kRowPrefix).size())));
    // Closed first: whoever hears of the choice may open another window.
    const std::string path = (std::filesystem::path(mFolder) / mFiles.at(index)).string();
    // The path and the callback are both local copies, so neither depends on the window's members
    // once it is closed.
    const std::function<void(const std::string&)> choose = mChoose;
    Close();
    if (choose) choose(path);
}
