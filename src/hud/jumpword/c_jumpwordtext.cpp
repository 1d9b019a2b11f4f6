/*
 * Turns the rows of a table into looks for floating texts, and applies one of them to a label.
 * OnLoadConfig fills a dictionary keyed by type, which the two lookups read later. A type that has
 * no row there gets fallbacks instead of an error.
 */
#include "hud/jumpword/c_jumpwordtext.h"

#include "base/Immortal.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "widgets/text/Markup.h"
#include "widgets/text/WidgetLabel.h"

namespace {

Dictionary<std::string, Ref<c_jumpwordtext>>& Infos() {
    return Immortal<Dictionary<std::string, Ref<c_jumpwordtext>>>();
}

// The cell "nil" stands for white; other text goes to the markup's colour parser.
Color ReadColor(const TabRow& row, TabColumn column) {
    const std::string cell = row.String(column);
    return cell == "nil" ? Color::White() : Markup::ParseColor32(cell);
}

}  // namespace

void c_jumpwordtext::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn type = table.Column("type"), color = table.Column("color"), topcolor = table.Column("topcolor"),
                    bottomcolor = table.Column("bottomcolor"), applyGradient = table.Column("applyGradient"),
                    fontszie = table.Column("fontszie"), styleColumn = table.Column("style"),
                    animationName = table.Column("animationName");
    for (const TabRow& row : table.Rows(2)) {
        const auto info = New<c_jumpwordtext>();
        info->type = row.String(type);
        info->color = ReadColor(row, color);
        info->topcolor = ReadColor(row, topcolor);
        info->bottomcolor = ReadColor(row, bottomcolor);
        info->applyGradient = row.Int(applyGradient) != 0;
        info->fontszie = row.Int(fontszie);
        const std::string style = row.String(styleColumn);
        // Ends the load at this row; the rows before it are in the dictionary already.
        if (style.empty()) throw ArgumentError(Format("The floating text '{0}' has no style", info->type));
        // The first character only keeps a spreadsheet from taking "+{0}" for a formula.
        info->style = Text::Substring(style, 1);
        info->animationName = row.String(animationName);
        Infos().Set(info->type, info);
    }
}

void c_jumpwordtext::SetJumpwordLabel(std::string_view type, int64_t value, const Ref<WidgetLabel>& jumpwordLabel) {
    const Ref<c_jumpwordtext> info = Infos().GetOr(type);
    const bool hasGradient = info && info->applyGradient;
    // Set in either case, since a label that is used again may still carry the gradient of its
    // last text.
    jumpwordLabel->SetGradient(hasGradient);
    jumpwordLabel->SetColor(info && !hasGradient ? info->color : Color::White());
    if (hasGradient) {
        jumpwordLabel->SetGradientTop(info->topcolor);
        jumpwordLabel->SetGradientBottom(info->bottomcolor);
    }
    if (info) {
        jumpwordLabel->SetFontSize(info->fontszie);
        // A style of one character is shown as it is, without the value. With "-{0}" and 250 the
        // label reads "-250".
        jumpwordLabel->SetText(Text::Length(info->style) == 1 ? info->style : Format(info->style, value));
    } else {
        jumpwordLabel->SetText(std::to_string(value));
    }
    // Last, because the fit depends on the font size and the text set above.
    jumpwordLabel->FitToContent();
}

std::string c_jumpwordtext::GetJumpwordAnimation(std::string_view type, int64_t /*value*/) {
    const Ref<c_jumpwordtext> info = Infos().GetOr(type);
    // An unknown type gives the same empty name as a row without a clip, so callers need one check
    // for both.
    return info ? info->animationName : "";
}
