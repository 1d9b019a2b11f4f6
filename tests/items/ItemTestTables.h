/*
 * Builds inputs for the item tests: table text as bytes, and the description of an item that a
 * server would send.
 */
#pragma once

#include "base/Bytes.h"
#include "base/Text.h"
#include "core/values/ItemIndex.h"
#include "proto/kprotocol.pb.h"

/// A table that is written with bars in place of tabs.
inline Bytes TableOf(std::string_view text) { return ToBytes(Text::Replace(text, "|", "\t")); }

// Fields beyond these stay unset; a test adds enhancement, sockets or a timeout itself.
inline Kprotocol::KVIEWITEMINFO ViewOf(uint32_t id, const ItemIndex& index, uint32_t count = 1) {
    Kprotocol::KVIEWITEMINFO view;
    view.set_id(id);
    view.set_genre(index.nGenre);
    view.set_detail(index.nDetailType);
    view.set_particular(index.nParticular);
    view.set_level(index.nLevel);
    view.set_count(count);
    return view;
}
