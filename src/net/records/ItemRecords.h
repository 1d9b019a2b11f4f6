/*
 * Describes item, storage-room, gem and life-skill records as structs whose fields are carried in
 * the same order for writing and reading. Protocol::Carry calls Head for the id and any size or
 * sub-command, then Fields for the body. The order of arguments in Fields is the wire format:
 * moving a field in that call changes the bytes, while moving its declaration does not. Requests
 * take their ids from C2SProto and answers theirs from S2CProto.
 */
#pragma once

#include "net/records/Protocol.h"
#include "proto/ItemEnums.h"
#include "proto/WorldEnums.h"

/// Moves an item to another cell, or swaps it with the one there.
struct Switch {
    uint8_t byPickRoom = 0;
    uint8_t byPickX = 0;
    uint8_t byPickY = 0;
    uint8_t byDropRoom = 0;
    uint8_t byDropX = 0;
    uint8_t byDropY = 0;

    // Six single bytes, the pick cell before the drop cell; ItemSwitch, ItemSwitchs and
    // DealWithStackItems all depend on this order.
    void Fields(Wire& wire) { wire(byPickRoom, byPickX, byPickY, byDropRoom, byDropX, byDropY); }
};

/// Merges the picked stack onto the one that it is dropped on.
using StackItem = Switch;

struct ItemSwitch : DovProtocol {
    ItemSwitch() : DovProtocol(C2SProto::c2s_switchitem) {}

    Switch move{};

private:
    void Fields(Wire& wire) override { wire(move); }
};

// Unlike ItemSwitch, this varies in length and so states its size. Two moves take 1 id byte, 2
// size bytes, 1 count byte and 12 bytes of moves, 16 in all, with ProtocolSize 15 since it leaves
// out the id.
struct ItemSwitchs : DovVariableLengthProtocol {
    ItemSwitchs() : DovVariableLengthProtocol(C2SProto::c2s_switchitems) {}

    // A single byte, so one record can state at most 255 moves.
    uint8_t byCount = 0;
    List<Switch> moves;

private:
    void Fields(Wire& wire) override { wire.CountAndItems(byCount, moves); }
};

struct DealWithStackItems : DovVariableLengthProtocol {
    DealWithStackItems() : DovVariableLengthProtocol(C2SProto::c2s_dealwithstackitems) {}

    uint8_t byCount = 0;
    List<StackItem> merges;

private:
    void Fields(Wire& wire) override { wire.CountAndItems(byCount, merges); }
};

struct UseItem : DovProtocol {
    UseItem() : DovProtocol(C2SProto::c2s_playeruseitem) {}

    uint8_t byRoom = 0;
    uint8_t byX = 0;
    uint8_t byY = 0;
    uint8_t byUseCnt = 0;
    uint32_t dwTargetNpcID = 0;

private:
    void Fields(Wire& wire) override { wire(byRoom, byX, byY, byUseCnt, dwTargetNpcID); }
};

struct KITEM_PICKUP_SYNC : DovVariableLengthProtocol {
    KITEM_PICKUP_SYNC() : DovVariableLengthProtocol(C2SProto::c2s_playerpickupitem) {}

    uint8_t byCount = 0;
    List<int32_t> objectIds;

private:
    void Fields(Wire& wire) override { wire.CountAndItems(byCount, objectIds); }
};

struct PLAYER_SELL_ITEM_SYNC : DovProtocol {
    PLAYER_SELL_ITEM_SYNC() : DovProtocol(C2SProto::c2s_playersellitem) {}

    uint32_t dwId = 0;
    uint16_t wCount = 0;

private:
    void Fields(Wire& wire) override { wire(dwId, wCount); }
};

struct ITEM_RIDE : DovProtocol {
    ITEM_RIDE() : DovProtocol(C2SProto::c2s_itemride) {}

    emRIDEMODE eRideMode{};

private:
    void Fields(Wire& wire) override { wire(eRideMode); }
};

/// Develops equipment; the mode decides what the other fields mean.
struct ITEM_ENHANCE_APPLY_SYNC : DovVariableLengthProtocol {
    ITEM_ENHANCE_APPLY_SYNC() : DovVariableLengthProtocol(C2SProto::c2s_applyenhance) {}

    ENHANCE_MODE byMode{};
    uint32_t dwEquipId = 0;
    uint32_t adwEquipIdEx1 = 0;
    uint32_t adwEquipIdEx2 = 0;
    uint8_t byMoneyType = 0;
    uint8_t byItemCount = 0;
    uint8_t byParam = 0;
    List<uint32_t> adwItemId;

private:
    void Fields(Wire& wire) override {
        wire(byMode, dwEquipId, adwEquipIdEx1, adwEquipIdEx2, byMoneyType);
        // The count and its ids are carried apart because byParam lies between them: with two ids
        // the bytes run count 2, byParam, id, id. CountAndItems would put the ids straight after
        // the count.
        wire.Count(byItemCount, adwItemId);
        wire(byParam);
        wire.Counted(byItemCount, adwItemId);
    }
};

// Built on the sized base that has no Data member, so there is no raw body beside the count and
// ids.
struct ITEM_BREAKUP_APPLY_SYNC : VariableLengthDovProtocol {
    ITEM_BREAKUP_APPLY_SYNC() : VariableLengthDovProtocol(C2SProto::c2s_applybreakup) {}

    uint8_t byItemCount = 0;
    List<uint32_t> itemIds;

private:
    void Fields(Wire& wire) override { wire.CountAndItems(byItemCount, itemIds); }
};

/// Hands items to a server script, laid out in a grid in reading order.
struct KUISCRIPT_SUBMITGIFT : DovVariableLengthProtocol {
    struct KITEM {
        uint32_t dwId = 0;
        uint16_t byX = 0;
        uint16_t byY = 0;

        void Fields(Wire& wire) { wire(dwId, byX, byY); }
    };

    static constexpr int32_t kColumns = 6;

    // The empty default lets the record be made without arguments, as Protocol::Read needs before
    // it fills in the fields. byOption becomes 1 when there is at least one id and 0 otherwise;
    // items added afterwards do not change it.
    explicit KUISCRIPT_SUBMITGIFT(const List<uint32_t>& itemIds = {})
        : DovVariableLengthProtocol(C2SProto::c2s_submitgift), byOption(!itemIds.IsEmpty()) {
        for (const uint32_t id : itemIds) {
            // Taken before Add, so the first item gets slot 0. Slot 5 gives x 5, y 0; slot 6 wraps
            // to x 0, y 1; slot 13 gives x 1, y 2. Zero or repeated ids are not skipped, and each
            // takes a cell.
            const int32_t slot = items.Count();
            items.Add({id, static_cast<uint16_t>(slot % kColumns), static_cast<uint16_t>(slot / kColumns)});
        }
    }

    uint8_t byOption = 0;
    uint8_t byCount = 0;
    List<KITEM> items;

private:
    void Fields(Wire& wire) override {
        wire(byOption);
        wire.CountAndItems(byCount, items);
    }
};

/// Makes `nResev` of a recipe.
struct PLAYER_DO_RECIPE : DovProtocol {
    PLAYER_DO_RECIPE() : DovProtocol(C2SProto::c2s_dorecipe) {}

    uint16_t wRecipeId = 0;
    uint16_t nResev = 0;

private:
    void Fields(Wire& wire) override { wire(wRecipeId, nResev); }
};

struct RoomSize : DovProtocol {
    RoomSize() : DovProtocol(C2SProto::c2s_roomresize) {}

    int32_t nRoom = 0;
    int32_t nExtendType = 0;

private:
    void Fields(Wire& wire) override { wire(nRoom, nExtendType); }
};

// ---- Fixed forms of the answers; servers send messages in their place ----

struct RoomSizeRest : DovProtocol {
    RoomSizeRest() : DovProtocol(S2CProto::s2c_roomresize) {}

    int32_t nExtendCount = 0;
    int32_t nRoom = 0;

private:
    // The count comes before the room here, while the request RoomSize puts the room first.
    void Fields(Wire& wire) override { wire(nExtendCount, nRoom); }
};

struct GemResponse : DovVariableLengthProtocol {
    explicit GemResponse(IdByte command = {}, IdByte type = S2CProto::s2c_gem)
        : DovVariableLengthProtocol(type), gemProto(command.value) {}

    uint8_t gemProto = 0;

protected:
    // The base runs first so that the id and size precede gemProto; the fields of a derived record
    // follow this 4-byte head.
    void Head(Wire& wire) override {
        DovVariableLengthProtocol::Head(wire);
        wire(gemProto);
    }
};

struct GemQuickUpgradePrice : GemResponse {
    int32_t nGenre = 0;
    int32_t nDetail = 0;
    int32_t nParticular = 0;
    int32_t nPrice = 0;

private:
    void Fields(Wire& wire) override { wire(nGenre, nDetail, nParticular, nPrice); }
};

struct Recipe_PROTOCOL_BASE : DovVariableLengthProtocol {
    // IdByte holds one byte, so this constructor can set only commands 0 to 255, although
    // wProtocol takes two bytes on the wire.
    explicit Recipe_PROTOCOL_BASE(IdByte command = {}, IdByte type = S2CProto::s2c_lifeskill_extend)
        : DovVariableLengthProtocol(type), wProtocol(command.value) {}

    uint16_t wProtocol = 0;

protected:
    void Head(Wire& wire) override {
        DovVariableLengthProtocol::Head(wire);
        wire(wProtocol);
    }
};

// Takes 17 bytes: id 1, size 2, wProtocol 2 and three 4-byte numbers. ProtocolSize is then 16.
struct Recipe_ADDSKILL : Recipe_PROTOCOL_BASE {
    Recipe_ADDSKILL() : Recipe_PROTOCOL_BASE(RecipeProtocol::emRecipe_S2C_ADDSKILL) {}

    int32_t skillId = 0;
    int32_t skillLevel = 0;
    int32_t skillExp = 0;

private:
    void Fields(Wire& wire) override { wire(skillId, skillLevel, skillExp); }
};

struct Recipe_DELSKILL : Recipe_PROTOCOL_BASE {
    Recipe_DELSKILL() : Recipe_PROTOCOL_BASE(RecipeProtocol::emRecipe_S2C_DELSKILL) {}

    int32_t skillId = 0;

private:
    void Fields(Wire& wire) override { wire(skillId); }
};

// Has the same two-number body as Recipe_SETSKILLEXP and Recipe_PRODUCE_RESULT, so a reader must
// choose the type by wProtocol; the length does not tell them apart.
struct Recipe_SETSKILLLEVEL : Recipe_PROTOCOL_BASE {
    Recipe_SETSKILLLEVEL() : Recipe_PROTOCOL_BASE(RecipeProtocol::emRecipe_S2C_SETSKILLLEVEL) {}

    int32_t skillId = 0;
    int32_t level = 0;

private:
    void Fields(Wire& wire) override { wire(skillId, level); }
};

struct Recipe_SETSKILLEXP : Recipe_PROTOCOL_BASE {
    Recipe_SETSKILLEXP() : Recipe_PROTOCOL_BASE(RecipeProtocol::emRecipe_S2C_SETSKILLEXP) {}

    int32_t skillId = 0;
    int32_t exp_ = 0;

private:
    void Fields(Wire& wire) override { wire(skillId, exp_); }
};

struct Recipe_ADDRECIPE : Recipe_PROTOCOL_BASE {
    Recipe_ADDRECIPE() : Recipe_PROTOCOL_BASE(RecipeProtocol::emRecipe_S2C_ADDRECIPE) {}

    int32_t recipeId = 0;

private:
    void Fields(Wire& wire) override { wire(recipeId); }
};

struct Recipe_DELRECIPE : Recipe_PROTOCOL_BASE {
    Recipe_DELRECIPE() : Recipe_PROTOCOL_BASE(RecipeProtocol::emRecipe_S2C_DELRECIPE) {}

    int32_t recipeId = 0;

private:
    void Fields(Wire& wire) override { wire(recipeId); }
};

struct Recipe_PRODUCE_RESULT : Recipe_PROTOCOL_BASE {
    Recipe_PRODUCE_RESULT() : Recipe_PROTOCOL_BASE(RecipeProtocol::emRecipe_S2C_PRODUCTRESULT) {}

    int32_t recipeId = 0;
    int32_t ret = 0;

private:
    void Fields(Wire& wire) override { wire(recipeId, ret); }
};
