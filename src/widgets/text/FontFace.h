#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The picture of one character: coverage bytes, top row first.
struct GlyphImage {
    int32_t width = 0;
    int32_t height = 0;
    /// The top left corner, from the pen's place on the baseline; y is up.
    int32_t left = 0;
    int32_t top = 0;
    std::vector<uint8_t> coverage;
};

/// A scalable font of the system. Measuring needs no graphics, and draws no glyph.
class FontFace {
public:
    /// The installed font that best matches a fontconfig pattern. Each is opened once, and stays open.
    /// Throws when the system has no font at all.
    static FontFace& Find(const std::string& pattern);
    /// Use `Find`.
    explicit FontFace(const std::string& pattern);
    ~FontFace();

    /// As a share of the font size.
    float Advance(char32_t character);
    /// `outline` grows the shape on all sides by that many pixels.
    GlyphImage Draw(char32_t character, int32_t pixelSize, bool bold, float outline);

private:
    struct Native;

    std::unique_ptr<Native> mNative;
};
