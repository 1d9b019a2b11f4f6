-- The quiz window: the way in while the quiz runs, one question after another with its four options, and at the end
-- the score, the boxes that the right answers open, the ranking and the buy-back of what wrong answers lost.
UIGuessGame = Class()

local State = Host.eGuessGameState
local kOptions = 4
local kEvents = {
    Key_GameGuessInfo = "CallBack", Key_GameGuessRankInfo = "CallBack", Key_GameGuessBoxAward = "CallBack",
}
-- The marks on the options after an answer.
local kRight, kWrong, kPlain = "btn_jade", "btn_red", "row"

local function Quiz() return Host.GuessGameManager.Instance() end

function UIGuessGame:OpenWindow(parts)
    self.parts, self.stops = parts, {}
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function() self:Refresh() end))
    end
    table.insert(self.stops, Events.Listen("Key_GameGuessAnswer", "Int_IntCallBack", function(mine, right)
        self:ShowAnswer(mine, right)
    end))
    self.answered = nil
    Quiz():C2SGetGameGuessInfo()
    Quiz():C2SGetRankList()
    self:Refresh()
end

function UIGuessGame:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIGuessGame:Refresh()
    local quiz = Quiz()
    local state = quiz:GuessGameState()
    local parts = self.parts
    parts.entry:SetActive(state == State.CanOpen or state == State.UnOpen or state == State.None)
    -- An answer's verdict stays on its question for a moment, even after the last one.
    local judging = self.answered ~= nil
    parts.question:SetActive(state == State.Opened or judging)
    parts.result:SetActive(state == State.Closed and not judging)
    parts.begin:Owner():SetActive(state == State.CanOpen)
    parts.entryText:SetText(state == State.CanOpen and "鄉試開考了！共 " .. quiz:MaxAnswerCount() ..
        " 題，答對越多，獎賞越豐。" or "今日的答題尚未開放。")
    if state == State.Opened and not judging then self:ShowQuestion() end
    if state == State.Closed and not judging then self:ShowResult() end
    self:ShowRanks()
end

function UIGuessGame:ShowQuestion()
    local quiz = Quiz()
    local parts = self.parts
    parts.progress:SetText("第 " .. (quiz:AnswerTotalCount() + 1) .. " / " .. quiz:MaxAnswerCount() .. " 題")
    parts.score:SetText("答對 " .. quiz:AnswerRightCount() .. " 題")
    parts.title:SetText(quiz:GetQuestionTitle(-1))
    local options = quiz:GetChoiceItemString(-1) or {}
    for index = 1, kOptions do
        local button = parts.options:Find("Option" .. index)
        Host.LuaHelper.GetLabel(button:Find("Label")):SetText(string.char(64 + index) .. "．" .. (options[index] or ""))
        Host.LuaHelper.GetSprite(button):SetSpriteName(kPlain)
    end
end

-- The server's verdict stays on the options for a moment before the next question.
function UIGuessGame:ShowAnswer(mine, right)
    local parts = self.parts
    parts.question:SetActive(true)
    for index = 1, kOptions do
        local mark = index == right and kRight or (index == mine and kWrong or kPlain)
        Host.LuaHelper.GetSprite(parts.options:Find("Option" .. index)):SetSpriteName(mark)
    end
    parts.score:SetText("答對 " .. Quiz():AnswerRightCount() .. " 題")
    self.answered = mine
    Quiz():C2SGetRankList()
    -- The buy-back's price comes only with the whole state.
    if Quiz():GuessGameState() == State.Closed then Quiz():C2SGetGameGuessInfo() end
    Host.TimeListener.Instance():AddTimeListener("UIGuessGame.Next", function()
        self.answered = nil
        self:Refresh()
    end, 1, nil)
end

local kBoxStates = {[-1] = "已開啟", [0] = "未達成", [1] = "開啟"}

function UIGuessGame:ShowResult()
    local quiz = Quiz()
    local parts = self.parts
    parts.summary:SetText("答對 " .. quiz:AnswerRightCount() .. " / " .. quiz:MaxAnswerCount() .. " 題　　經驗 +" ..
        quiz:ExpGot() .. "　　銅錢 +" .. quiz:MoneyGot())
    for index = 1, quiz:GetBoxRewardCount() do
        local box = parts.boxes:Find("Box" .. index)
        local state = quiz:GetBoxRewardState(index - 1)
        Host.LuaHelper.GetLabel(box:Find("Need")):SetText("答對 " .. quiz:GetBoxRewardNeedRightCount(index - 1) .. " 題")
        Host.LuaHelper.GetLabel(box:Find("Label")):SetText(kBoxStates[state])
        Host.LuaHelper.GetSprite(box):SetSpriteName(state == 1 and "btn_jade" or "btn_grey")
    end
    local canBuyBack = quiz:CanGetErrorAwardBack() and not quiz:HasGotErrorAwardBack() and
        quiz:GetBackErrorAwardCount() > 0
    parts.buyBack:Owner():SetActive(canBuyBack)
    parts.buyBackText:SetText(canBuyBack and ("找回答錯的經驗 " .. quiz:GetBackErrorAwardCount() .. "，需 " ..
        quiz.GetBackErrorNeedMoney .. " " .. Host.UIHelper.GetMoneyName(quiz.GetBackErrorNeedCurrency)) or
        (quiz:HasGotErrorAwardBack() and "答錯的經驗已經找回" or ""))
end

function UIGuessGame:ShowRanks()
    local layout = Host.LuaHelper.GetComponent(self.parts.ranks, "WidgetGrid")
    layout:ShowChildren(false)
    for _, rank in ipairs(Quiz():RankList()) do
        local row = layout:AddChildFromTemplate(self.parts.rankRow, "rank_" .. rank.Rank)
        row:SetSiblingIndex(rank.Rank - 1)
        Host.LuaHelper.GetLabel(row:Find("Rank")):SetText(tostring(rank.Rank))
        Host.LuaHelper.GetLabel(row:Find("Name")):SetText(rank.PlayerName)
        Host.LuaHelper.GetLabel(row:Find("Right")):SetText(rank.RightAnswerCount .. " 題")
        Host.LuaHelper.GetLabel(row:Find("Time")):SetText(rank.CostTime .. " 秒")
    end
    layout:Arrange()
    local mine = Quiz():MyRank()
    self.parts.myRank:SetText(mine > 0 and ("我的名次　第 " .. mine .. " 名") or "我的名次　未上榜")
end

function UIGuessGame:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if name == "Begin" then return Quiz():C2SBeginGuessGame() end
    if name == "BuyBack" then return Quiz():C2SGetErrorAwardBack() end
    local option = name:match("^Option(%d)$")
    if option and self.answered == nil then return Quiz():C2SChoiceItem(tonumber(option) - 1) end
    local box = name:match("^Box(%d)$")
    if box and Quiz():GetBoxRewardState(tonumber(box) - 1) == 1 then return Quiz():C2SGetBoxAward(tonumber(box) - 1) end
end
