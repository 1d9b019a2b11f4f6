#pragma once

#include <string>

#include "base/Bytes.h"
#include "engine/bundle/AssetBytes.h"
#include "engine/scene/Asset.h"

/// The bytes of a file as they stand: a table, a script, or anything whose extension has no type of its own.
class TextAsset final : public Asset {
public:
    explicit TextAsset(AssetBytes bytes) : mBytes(std::move(bytes)) {}

    Bytes Content() const { return ToBytes(mBytes); }
    /// The same bytes without a copy, for as long as the asset lasts.
    NOT_REFLECTED ByteView View() const { return AsBytes(mBytes); }
    /// Without a byte-order mark.
    std::string Text() const { return std::string(WithoutByteOrderMark(mBytes)); }

    NOT_REFLECTED static std::string_view WithoutByteOrderMark(std::string_view text) {
        constexpr std::string_view kMark = "\xEF\xBB\xBF";
        return text.substr(text.starts_with(kMark) ? kMark.size() : 0);
    }

private:
    void OnDispose() override { mBytes = AssetBytes(); }

    AssetBytes mBytes;
};
