#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

/// A UTF-8 label in its rectangle. The font size is in the object's own units (canvas units on a
/// canvas); the letters are rasterised at the size they are shown at, so a scaled object scales its
/// text crisply. Lines break at "\n" and, with wrapping on, between words where a line would be wider
/// than the rectangle (a word longer than the width keeps its own line). Text beyond the rectangle is
/// drawn, not cut.
///
/// For layout it reports its preferred width (the widest line, unwrapped) and height (lines x line
/// height, wrapped at the current width). Measuring needs `Backend::Current()`; without one the text
/// measures as nothing.
class Text : public Graphic, public ILayoutContent {
public:
    TG_COMPONENT(Text)
    Text() = default;
    Text(const Text& other);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) {
        if (alignment == alignment_) return;
        alignment_ = alignment;
        FrameRequest::Redraw();
    }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);

    float PreferredLayoutSize(int axis) const override;
    using Graphic::Draw;
    void Draw(Backend& backend, const Affine2D& toScreen) override;

    /// The lines as laid out for the current width (for tests and dumps).
    std::size_t LineCount() const;
    std::string_view Line(std::size_t index) const;

protected:
    // Switching a text on or off changes what its object reports to layout.
    void OnEnable() override { MarkChanged(); }
    void OnDisable() override { MarkChanged(); }

private:
    struct Span {
        std::size_t start;
        std::size_t length;
    };
    /// Pixel size used for measuring in the object's own units.
    int MeasureSize() const;
    float MeasureWidth(std::string_view run) const;
    float LineHeight() const;
    /// Recomputes the line breaks when the text, size or width changed.
    void UpdateLines(float width) const;
    void BreakParagraph(std::size_t start, std::size_t end, float width) const;
    float CurrentWidth() const;
    static void MarkChanged();

    std::string text_;
    float fontSize_ = 40.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = false;

    mutable std::vector<Span> lines_;
    mutable bool linesValid_ = false;
    mutable float linesWidth_ = -1.0f;
    mutable const Backend* linesBackend_ = nullptr;
};

}  // namespace Engine
