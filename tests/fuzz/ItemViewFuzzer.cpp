// The input is a run of item views in their byte forms, as a mail's attachments carry them: the first byte picks the
// form of each.

#include <cstdlib>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "fuzz/Fuzzer.h"
#include "net/records/PacketDecoder.h"
#include "net/records/VIEWITEMINFO.h"

namespace {

enum class Form : uint8_t { Equipment, Terminated, Small, Count };

/// A form refused for want of bytes reads none of them.
void DecodeOne(PacketDecoder& decoder, Form form) {
    const size_t before = decoder.Offset();
    try {
        if (form == Form::Equipment) {
            VIEWITEMINFO view;
            view.DecodeFromEquip(decoder);
            if (decoder.Offset() - before != VIEWITEMINFO::kEquipSize || view.abyCustom.find('\0') != std::string::npos)
                std::abort();
        } else if (form == Form::Terminated) {
            VIEWITEMINFO view;
            view.Decode(decoder);
            if (view.abyCustom.size() > VIEWITEMINFO::kCustomSize) std::abort();
        } else {
            SMALLVIEWITEMINFO().Decode(decoder);
            if (decoder.Offset() - before != SMALLVIEWITEMINFO::kSize) std::abort();
        }
    } catch (const Error&) {
        if (form != Form::Terminated && decoder.Offset() != before) std::abort();
        decoder.SkipRest();
    }
}

void Feed(ByteView input) {
    if (input.empty()) return;
    const auto form = static_cast<Form>(input[0] % Underlying(Form::Count));
    PacketDecoder decoder(input, 1);
    while (decoder.Remaining() > 0) DecodeOne(decoder, form);
}

const Fuzzer kFuzzer("ItemView", Feed);

}  // namespace
