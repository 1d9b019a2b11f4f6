-- The life-skill window: a page for each family of recipes, with the player's skill in it and the recipes that it
-- lists, the chosen recipe's product, materials and cost, the make, and the last makes of the role.
UILifeSkill = Class()

local Show = Host.ePropShowItem
local kFamilies = {ItemMakePage = 2, EquipMakePage = 1}
local kCellSide = 120
local kStuffSlots = 5
local kRecentShown = 3
local kEvents = {
    Key_AddItem = "ItemCallBack", Key_SyncItem = "ItemCallBack", Key_SyncItemCount = "ItemCallBack",
    Key_RemoveItem = "ItemRoom_ItemCallBack", Key_PlayerMkpChange = "CallBack",
}

-- The window that is open, which a make's result refreshes.
LifeSkill = {}

local function Recipes() return Host.RecipeManager.Instance() end
local function Me() return Host.Player.me() end

-- The player's life skill of a family: its table row, level and experience.
local function SkillOf(belong)
    for _, skill in ipairs(Recipes():GetRecipeList(0, belong)) do
        if skill.belong == belong then
            local has, data = Me():GetRecipe():GetSkillData(skill.id)
            if has then return skill, data.skillLevel, data.skillExp end
            return skill, 0, 0
        end
    end
end

-- The recipes that the family's page lists at the player's level of its skill, kind by kind.
local function Listed(belong, level)
    local listed = {}
    for _, kind in ipairs(Recipes():GetAllKind(belong) or {}) do
        for _, id in ipairs(Recipes():GetLevelRecipeList(belong, kind, level, Me():GetFactionId())) do
            table.insert(listed, Recipes():GetRecipe(id))
        end
    end
    return listed
end

-- The last of the family's notices, in the table's order, that the skill's level has reached.
local function NoticeFor(belong, level)
    local notices, text = Recipes():GetNotice(), ""
    local index = 0
    while notices[index] do
        local notice = notices[index]
        if notice.ID == belong and notice.Lv <= level then text = notice.Word end
        index = index + 1
    end
    return text
end

function UILifeSkill:OpenWindow(parts)
    self.agent, self.stops, self.chosen = parts.agent, {}, {}
    LifeSkill.window = self
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function() self:Refresh() end))
    end
end

function UILifeSkill:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
    self.page = nil
    if LifeSkill.window == self then LifeSkill.window = nil end
end

function UILifeSkill:RefreshEvent(tab)
    if not kFamilies[tab] then return end
    self.tab = tab
    -- Both tabs show the one page.
    if not self.page then
        local root = self.agent.BaseWindow:CurWindow()
        self.page = {root = root, layout = Host.LuaHelper.GetGrid(root:Find("Recipes/View/Grid")), cells = {}}
    end
    self:Refresh()
end

function UILifeSkill:Page() return self.tab and self.page end

function UILifeSkill:Refresh()
    local page = self:Page()
    if not page then return end
    -- One count of the bag serves every red dot of this refresh.
    Recipes():CachePropsCount()
    local ok, problem = pcall(self.ShowPage, self, page)
    Recipes():ClearCachePropsCount()
    if not ok then error(problem, 0) end
end

function UILifeSkill:ShowPage(page)
    for tab, belong in pairs(kFamilies) do
        self.agent.BaseWindow:SetTabTipsState(tab, Recipes():CanProduceRecipe(belong))
    end
    self:ShowSkill(page)
    self:ShowList(page)
    self:ShowRecipe(page)
end

function UILifeSkill:ShowSkill(page)
    local skill, level, experience = SkillOf(kFamilies[self.tab])
    local label = function(path) return Host.LuaHelper.GetLabel(page.root:Find(path)) end
    local next = skill and skill:GetBaseExp(level) or -1
    label("Skill"):SetText(skill and string.format("%s  %d 級", skill.name, level) or "")
    label("Exp/Text"):SetText(next > 0 and (experience .. " / " .. next) or "已達頂峰")
    Host.LuaHelper.GetComponent(page.root:Find("Exp"), "ProgressBar"):SetValue(next > 0 and experience / next or 1)
    label("Points"):SetText(string.format("活力 %d / %d", Me():GetCurMakePoint(), Me():GetMaxMakePoint()))
    page.level = level
end

function UILifeSkill:ShowList(page)
    local recipes = Listed(kFamilies[self.tab], page.level)
    page.rows = {}
    page.layout:ShowChildren(false)
    local chosenListed = false
    for number, recipe in ipairs(recipes) do
        local row = page.layout:AddChildFromTemplate(page.root:Find("RecipeRow"), "recipe_" .. recipe.id)
        row:SetSiblingIndex(number - 1)
        page.rows[row:Name()] = recipe.id
        local product = recipe.productList[1]
        local template = product and Host.ItemSetting.GetAnyItems(product.index)
        Host.DynamicAtlasMgr.Instance():SetUISprite(Host.LuaHelper.GetSprite(row:Find("Face/Icon")),
            template and template.szIconImage or "")
        Host.LuaHelper.GetLabel(row:Find("Name")):SetText(recipe.name)
        local kind = Recipes():GetKind2Desc(recipe.kind)
        Host.LuaHelper.GetLabel(row:Find("Kind")):SetText(kind and kind.name or "")
        row:Find("RedDot"):SetActive(Recipes():CanProduceRecipe(recipe))
        Host.LuaHelper.GetSprite(row):SetSpriteName(recipe.id == self.chosen[self.tab] and "row_on" or "row")
        chosenListed = chosenListed or recipe.id == self.chosen[self.tab]
    end
    page.layout:Arrange()
    if not chosenListed then
        self.chosen[self.tab] = recipes[1] and recipes[1].id or nil
        if self.chosen[self.tab] then
            Host.LuaHelper.GetSprite(page.root:Find("Recipes/View/Grid/recipe_" .. self.chosen[self.tab])):SetSpriteName("row_on")
        end
    end
    page.root:Find("Recipes/Empty"):SetActive(#recipes == 0)
end

function UILifeSkill:Cell(page, parent, name, column)
    local cell = page.cells[name]
    if not cell then
        local position = {x = column * kCellSide, y = 0, z = 0}
        cell = Host.UIPropItemMgr.Instance():GetPropItem(self.agent, parent:GetTransform(), position, name, "UI", false)
        page.cells[name] = cell
    end
    return cell
end

local function RecentText(belong)
    local made = {}
    for _, entry in ipairs(Recipes():GetMakeRecord()) do
        local recipe = Recipes():GetRecipe(math.floor(entry.z))
        if recipe and recipe.belong == belong then
            table.insert(made, recipe.name .. (entry.y > 0 and "（成）" or "（敗）"))
            if #made == kRecentShown then break end
        end
    end
    return #made > 0 and ("最近製作  " .. table.concat(made, "、")) or ""
end

function UILifeSkill:ShowRecipe(page)
    local recipe = self.chosen[self.tab] and Recipes():GetRecipe(self.chosen[self.tab])
    local detail = page.root:Find("Detail")
    detail:SetActive(recipe ~= nil)
    if not recipe then return end
    local label = function(path) return Host.LuaHelper.GetLabel(detail:Find(path)) end
    local product = recipe.productList[1]
    self:Cell(page, detail:Find("Product"), "product", 0):InitByItemIndex(product.index, Show.ShowNum, product.produceNum)
    label("Name"):SetText(recipe.name)
    label("Desc"):SetText(recipe.Desc)
    local stuffs = detail:Find("Stuffs")
    for number = 1, kStuffSlots do
        local stuff = recipe.stuffList[number]
        local cell = self:Cell(page, stuffs, "stuff" .. number, number - 1)
        cell:Owner():SetActive(stuff ~= nil)
        if stuff then
            local have = Host.ItemManager.Instance():GetItemNumInBag(stuff.index)
            cell:InitByItemIndex(stuff.index, Show.ShownNon, 0)
            self:ShowNeed(page, stuffs, number, have, stuff.count, Host.ItemSetting.GetAnyItems(stuff.index))
        else
            self:ShowNeed(page, stuffs, number, nil)
        end
    end
    label("Cost"):SetText(string.format("消耗活力 %d    熟練 +%d", recipe.cost, recipe.expGain))
    label("Notice"):SetText(NoticeFor(recipe.belong, page.level))
    label("Recent"):SetText(RecentText(recipe.belong))
end

-- The count under a material's cell: red while the bag holds too few.
-- The material's name and count under its cell: the count is red while the bag holds too few.
function UILifeSkill:ShowNeed(page, stuffs, number, have, need, template)
    local label = Host.LuaHelper.GetLabel(stuffs:Find("Need" .. number))
    label:Owner():SetActive(have ~= nil)
    if have then
        local count = have .. " / " .. need
        label:SetText((template and template.szName or "") .. "\n" .. (have >= need and count or ("[B0481C]" .. count .. "[-]")))
    end
end

function UILifeSkill:OnClickEvent(clicked)
    local page, name = self:Page(), clicked:Name()
    if not page then return end
    if page.rows and page.rows[name] then
        self.chosen[self.tab] = page.rows[name]
        return self:Refresh()
    end
    if name == "Make" and self.chosen[self.tab] then
        local recipe = Recipes():GetRecipe(self.chosen[self.tab])
        if Me():GetCurMakePoint() < recipe.cost then return Host.UIManager.PushScreenTip("活力不足") end
        for _, stuff in ipairs(recipe.stuffList) do
            if Host.ItemManager.Instance():GetItemNumInBag(stuff.index) < stuff.count then
                return Host.UIManager.PushScreenTip("材料不足")
            end
        end
        Host.ProtocolFuns.SendDoRecipe(self.chosen[self.tab], 1)
    end
end

-- The page that both tabs show hands its touches to the window.
UILifeSkillPage = Class()

function UILifeSkillPage:OnCreate(parts)
    self.parts = parts
end

function UILifeSkillPage:OnClickEvent(clicked)
    if LifeSkill.window then LifeSkill.window:OnClickEvent(clicked) end
end

function ClientEvent.commands.LifeSkillMade(recipeId, result)
    -- The record numbers the makes of a role.
    local newest = Recipes():GetMakeRecord()[1]
    Recipes():WriteMakeRecord({{nIndex = newest and math.floor(newest.x) + 1 or 1, bSucc = result, nRecipeId = recipeId}})
    local recipe = Recipes():GetRecipe(recipeId)
    local name = recipe and recipe.name or ""
    Host.UIManager.PushScreenTip(result > 0 and ("製作成功：" .. name) or ("製作失敗：" .. name))
    if LifeSkill.window then LifeSkill.window:Refresh() end
end
