#include "ui/windows/UIFileChooser.h"

#include <filesystem>

#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIHelper.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr std::string_view kNothingToChoose = "{0} 裡沒有可選的檔案";

}  // namespace

void UIFileChooser::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    const Ref<UIFileChooserData> data = info->Data.Cast<UIFileChooserData>();
    const std::vector<std::string> files = data ? data->files : std::vector<std::string>{};
    const std::string folder = data ? data->folder : "";
    folderLabel->SetText(folder);
    emptyLabel->Owner()->SetActive(files.empty());
    if (files.empty()) emptyLabel->SetText(Format(kNothingToChoose, folder));
    UIHelper::InitItem<WidgetButton>(rows->GetTransform(), rowTemplate, static_cast<int32_t>(files.size()),
                                     [&](const Ref<WidgetButton>& row, int32_t index) {
                                         row->Owner()->SetName(Format("{0}{1}", kRowPrefix, index));
                                         row->Owner()->GetComponentInChildren<WidgetLabel>()->SetText(files[index]);
                                         UIHelper::AddBtnClickEvent(row->Owner(), this, "OnClickEvent", row->Owner());
                                     });
    rows->Arrange();
}

void UIFileChooser::OnClickEvent(const Ref<SceneObject>& obj) {
    const std::string name = obj->Name();
    if (!name.starts_with(kRowPrefix)) return Close();
    const Ref<UIFileChooserData> data = mInfo->Data.Cast<UIFileChooserData>();
    const auto index = static_cast<size_t>(Parse<int32_t>(name.substr(std::string_view(kRowPrefix).size())));
    // Closed first: whoever hears of the choice may open another window.
    const std::string path = (std::filesystem::path(data->folder) / data->files.at(index)).string();
    const std::function<void(const std::string&)> choose = data->choose;
    Close();
    if (choose) choose(path);
}
