-- A tabbed window. Two of its tabs share one page, which is filled as each is shown.
UIGuidebook = Class()

local texts = {
    UIGuidebookTravel = "[b]行路[/b]\n拖動左下角的搖桿即可移動。\n點擊任務，旅人會自己找到去路。\n村莊北邊的大門通往森林。",
    UIGuidebookBattle = "[b]戰鬥[/b]\n點擊敵人以選定目標。\n按右下角的技能發動攻擊。\n打倒敵人可以獲得 <exp>經驗。",
}

function UIGuidebook:OpenWindow(parts)
    self.agent = parts.agent
end

function UIGuidebook:RefreshEvent(tab)
    if texts[tab] then
        local text = self.agent.BaseWindow:CurWindow():Find("Text")
        Host.LuaHelper.GetComponent(text, "WidgetLabel"):SetText(texts[tab])
    end
end

function UIGuidebook:OnClickEvent(clicked)
    if clicked:Name() == "Journal" then
        Host.UIManager.Instance():OpenUITrack(self.agent, "UIJournal")
    end
end
