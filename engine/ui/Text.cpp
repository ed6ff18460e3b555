/*
 * Breaks a label into lines, reports its size to layout and draws it line by line. The lines are
 * cached as byte ranges of the text; counting, layout and drawing all go through UpdateLines,
 * which rebuilds them only when something they depend on has changed. Breaks are measured near the
 * font's own size on the current backend, while drawing rasterises at the on-screen size and
 * scales the result back to local units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {
// Measured for the line height: a backend need not give an empty string a height.
constexpr std::string_view kLineProbe = "Ag";
}  // namespace

// The cached lines are left out, so the copy starts with an invalid cache and breaks its own text
// on first use.
Text::Text(const Text& other)
    : Graphic(other),
      ILayoutContent(other),
      text_(other.text_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      wrap_(other.wrap_) {}

// UiSystem::Layout does nothing while this count stands still, so a change that affects the
// preferred size must bump it.
void Text::MarkChanged() { RectTransform::BumpChangeCount(); }

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    linesValid_ = false;
    MarkChanged();
}

void Text::SetFontSize(float size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0.0f)) {
        Log::Warning(Concat("[Text] Font size ", size, " is not positive; kept ", fontSize_, "."));
        return;
    }
    if (size == fontSize_) return;
    fontSize_ = size;
    linesValid_ = false;
    MarkChanged();
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    linesValid_ = false;
    MarkChanged();
}

// Whole pixels, at least 1; callers scale the result back. A font size of 12.4 is measured at 12,
// and a width of 120 then becomes 124.
int Text::MeasureSize() const { return std::max(1, static_cast<int>(std::lround(fontSize_))); }

float Text::MeasureWidth(std::string_view run) const {
    Backend* backend = Backend::Current();
    if (backend == nullptr || run.empty()) return 0.0f;
    const int size = MeasureSize();
    return static_cast<float>(backend->MeasureText(run, size).width) * fontSize_ / static_cast<float>(size);
}

float Text::LineHeight() const {
    Backend* backend = Backend::Current();
    if (backend == nullptr) return 0.0f;
    const int size = MeasureSize();
    return static_cast<float>(backend->MeasureText(kLineProbe, size).height) * fontSize_ / static_cast<float>(size);
}

float Text::CurrentWidth() const {
    const RectTransform* rect = gameObject() != nullptr ? gameObject()->GetRectTransform() : nullptr;
    return rect != nullptr ? rect->Size().x : 0.0f;
}

void Text::UpdateLines(float width) const {
    const Backend* backend = Backend::Current();
    // Without wrapping the width does not matter, so one fixed key keeps the cache valid while the
    // rectangle is resized.
    const float key = wrap_ ? width : -1.0f;
    if (linesValid_ && linesWidth_ == key && linesBackend_ == backend) return;
    linesValid_ = true;
    linesWidth_ = key;
    linesBackend_ = backend;
    lines_.clear();
    std::size_t start = 0;
    // The <= lets a trailing newline open a last, empty line: "a\n" has two lines. Empty text
    // would get one as well, which is cleared after the loop.
    while (start <= text_.size()) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        if (wrap_) {
            BreakParagraph(start, end, width);
        } else {
            lines_.push_back({start, end - start});
        }
        start = end + 1;
    }
    if (text_.empty()) lines_.clear();
}

void Text::BreakParagraph(std::size_t start, std::size_t end, float width) const {
    const std::string_view all(text_);
    std::size_t lineStart = start;
    std::size_t lineEnd = start;  // end of the last word that fits
    std::size_t lineShownEnd = start;  // the same without a separator that a break would leave out
    std::size_t pos = start;
    // A lone separator ("a · b") goes with the word before it, and a line that breaks after it leaves
    // it out: the break separates already, and a line that starts with it reads as a stray mark.
    constexpr std::string_view kSeparator = "\xC2\xB7";
    while (pos < end) {
        std::size_t wordEnd = all.find(' ', pos);
        // The search covers the whole text, so a space found in a later paragraph is cut back to
        // this one's end.
        if (wordEnd == std::string_view::npos || wordEnd > end) wordEnd = end;
        const std::size_t shownEnd = wordEnd;
        if (wordEnd < end && all.substr(wordEnd + 1, end - wordEnd - 1).starts_with(kSeparator)) {
            const std::size_t after = wordEnd + 1 + kSeparator.size();
            if (after == end || all[after] == ' ') wordEnd = after;
        }
        // A line breaks only once it holds a word, so an overlong word stays whole. In "one ·
        // two", if all of it is too wide, the first line is "one" and the next starts at "two";
        // the separator is in neither.
        if (lineEnd > lineStart && MeasureWidth(all.substr(lineStart, shownEnd - lineStart)) > width) {
            lines_.push_back({lineStart, lineShownEnd - lineStart});
            lineStart = pos;
        }
        lineEnd = wordEnd;
        lineShownEnd = shownEnd;
        pos = wordEnd + 1;
    }
    lines_.push_back({lineStart, std::max(lineEnd, lineStart) - lineStart});
}

std::size_t Text::LineCount() const {
    UpdateLines(CurrentWidth());
    return lines_.size();
}

std::string_view Text::Line(std::size_t index) const {
    UpdateLines(CurrentWidth());
    if (index >= lines_.size()) return {};
    return std::string_view(text_).substr(lines_[index].start, lines_[index].length);
}

float Text::PreferredLayoutSize(int axis) const {
    if (text_.empty()) return 0.0f;
    if (axis == 0) {
        // Unwrapped: the widest paragraph.
        float widest = 0.0f;
        std::size_t start = 0;
        while (start <= text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string::npos) end = text_.size();
            widest = std::max(widest, MeasureWidth(std::string_view(text_).substr(start, end - start)));
            start = end + 1;
        }
        return widest;
    }
    // Height depends on the width set by then, which is why RunLayout finishes axis 0 before it
    // starts axis 1.
    UpdateLines(CurrentWidth());
    return static_cast<float>(lines_.size()) * LineHeight();
}

void Text::Draw(Backend& backend, const Affine2D& toScreen) {
    RectTransform* rect = rectTransform();
    if (rect == nullptr || text_.empty()) return;
    const Color color = DrawColor();
    if (color.a <= 0.0f) return;
    // The size the letters appear at on screen decides the size they are rasterised at.
    const float scale = std::sqrt(std::fabs(toScreen.Determinant()));
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    const float toLocal = scale > 1e-6f ? 1.0f / scale : 1.0f;
    const Rect box = rect->GetRect();
    UpdateLines(box.width);

    const float lineHeight = static_cast<float>(backend.MeasureText(kLineProbe, pixelSize).height) * toLocal;
    const float total = lineHeight * static_cast<float>(lines_.size());
    const float fromTop = AnchorFractionFromTop(alignment_);
    // With y upwards, a box 100 high and 40 of text, middle alignment starts 30 below the top
    // edge. Taller text gives a negative gap and starts above the box.
    float top = box.yMax() - (box.height - total) * fromTop;
    const float alignX = AnchorFractionX(alignment_);
    for (const Span& span : lines_) {
        const std::string_view line = std::string_view(text_).substr(span.start, span.length);
        int w = 0;
        int h = 0;
        // An empty line has no texture but still moves top down below.
        const TextureId texture = line.empty() ? 0 : backend.TextTexture(line, pixelSize, w, h);
        if (texture != 0 && w > 0 && h > 0) {
            const float width = static_cast<float>(w) * toLocal;
            const float height = static_cast<float>(h) * toLocal;
            const float left = box.x + (box.width - width) * alignX;
            Quads& quad = Scratch();
            AddQuad(quad, toScreen, {left, top - height, width, height}, {0.0f, 0.0f, 1.0f, 1.0f}, color);
            backend.DrawTriangles(texture, quad.vertices, quad.count);
        }
        top -= lineHeight;
    }
}

}  // namespace Engine
