-- Says which tabs each welfare window has. After a change, broadcast "Key_RefreshWealList" with the window's name.
WealManager = {tabs = {UIWeal = {UIWealSign = 1, UIWealLevel = 2}}}

function WealManager:GetActiveWealTabNamesByClassName(window)
    return self.tabs[window] or {}
end

function WealManager:SetTabItem(item, _, _, caption, isSelected)
    item.ExtSpr:Owner():SetActive(isSelected)
    item.Description:SetText((isSelected and "[6e510a]" or "[fceda5]") .. caption)
end
