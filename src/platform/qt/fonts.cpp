#include "platform/qt/fonts.h"

#include "platform/qt/qt_text.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace qtdriver {
namespace {

// GDI's answer to height 0; the cell of the usual 12-point system font.
constexpr int kDefaultCellHeight = 16;
constexpr int kMinStretch = 1;
constexpr int kMaxStretch = 4000;

// Families in order of preference: fixed pitch for "ＭＳ ゴシック" and its kind,
// proportional for "ＭＳ Ｐゴシック" and everything else.
const char* const kFixedFamilies[] = {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"};
const char* const kProportionalFamilies[] = {"IPAPGothic", "Noto Sans CJK JP", "IPAGothic"};
// The IPA fonts have no bold face; the heavy title and target letter need one that has.
const char* const kBoldFixedFamilies[] = {"Noto Sans Mono CJK JP", "Noto Sans CJK JP", "IPAGothic"};
const char* const kBoldProportionalFamilies[] = {"Noto Sans CJK JP", "IPAPGothic", "IPAGothic"};

bool isFixedPitchFace(const QString& face, unsigned pitchAndFamily) {
    if ((pitchAndFamily & 3) == FIXED_PITCH) return true;
    static const QStringList fixedFaces = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                                           QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho")};
    return fixedFaces.contains(face, Qt::CaseInsensitive);
}

template <size_t N>
QString firstInstalled(const char* const (&families)[N]) {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : families)
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive)) return QLatin1String(family);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

int cellHeight(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

// The largest pixel size whose cell (ascent + descent) is not above height.
int pixelSizeForCell(const QFont& font, int height) {
    int size = std::max(1, height * height / std::max(1, cellHeight(font, height)));
    while (size > 1 && cellHeight(font, size) > height) --size;
    while (cellHeight(font, size + 1) <= height) ++size;
    return size;
}

int averageWidth(QFont font, int stretch) {
    font.setStretch(stretch);
    return QFontMetrics(font).averageCharWidth();
}

// The smallest stretch whose average character width (whole pixels, growing
// with the stretch) reaches width.
int firstStretchReaching(const QFont& font, int width) {
    int low = kMinStretch, high = kMaxStretch;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (averageWidth(font, middle) < width)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The middle of the stretches that give exactly width, so the glyphs keep
// their natural shape when the face already has that width.
int stretchForWidth(const QFont& font, int width) {
    const int first = firstStretchReaching(font, width);
    if (averageWidth(font, first) != width) return first;
    return (first + firstStretchReaching(font, width + 1) - 1) / 2;
}

QFont::Weight qtWeight(int weight) {
    return static_cast<QFont::Weight>(std::clamp(weight == 0 ? FW_NORMAL : weight, 1, 1000));
}

}  // namespace

QString familyFor(const std::string& faceCp932, unsigned pitchAndFamily, int weight) {
    const QString face = fromCp932(faceCp932);
    if (!face.isEmpty() && QFontDatabase::families().contains(face, Qt::CaseInsensitive)) return face;
    const bool bold = weight >= FW_BOLD;
    if (isFixedPitchFace(face, pitchAndFamily))
        return bold ? firstInstalled(kBoldFixedFamilies) : firstInstalled(kFixedFamilies);
    return bold ? firstInstalled(kBoldProportionalFamilies) : firstInstalled(kProportionalFamilies);
}

QtFont::QtFont(const emu::FontRequest& request) {
    font_.setFamily(familyFor(request.face, request.pitchAndFamily, request.weight));
    font_.setWeight(qtWeight(request.weight));
    font_.setKerning(false);  // GDI's TextOut does not kern
    font_.setHintingPreference(QFont::PreferFullHinting);

    // Positive: the cell height; negative: the character height (the pixel size).
    const int height = request.height == 0 ? kDefaultCellHeight : request.height;
    const int pixelSize = height < 0 ? -height : pixelSizeForCell(font_, height);
    font_.setPixelSize(pixelSize);

    if (request.width > 0) font_.setStretch(stretchForWidth(font_, request.width));

    const QFontMetrics fm(font_);
    metrics_.ascent = fm.ascent();
    metrics_.descent = fm.descent();
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - pixelSize);
    metrics_.aveCharWidth = fm.averageCharWidth();
    metrics_.maxCharWidth = fm.maxWidth();
    metrics_.weight = request.weight == 0 ? FW_NORMAL : request.weight;
}

const QtFont::Run& QtFont::run(const char* text, int length) const {
    const std::string_view cp932(text, static_cast<size_t>(std::max(0, length)));
    if (cp932 != last_.cp932 || last_.text.isNull()) {
        const QFontMetrics fm(font_);
        last_.cp932.assign(cp932);
        last_.text = fromCp932(cp932);
        last_.width = fm.horizontalAdvance(last_.text);
        last_.ink = fm.boundingRect(last_.text);
    }
    return last_;
}

int QtFont::textWidth(const char* text, int length) const {
    return run(text, length).width;
}

void drawText(emu::Surface& target, const RECT& clip, int x, int y, const QtFont& font, COLORREF colour,
              bool opaque, COLORREF background, const char* text, int length) {
    const QRect area = QRect(QPoint(clip.left, clip.top), QPoint(clip.right - 1, clip.bottom - 1))
                           .intersected(QRect(0, 0, target.width, target.height));
    if (area.isEmpty() || length <= 0) return;

    const QtFont::Run& run = font.run(text, length);
    const emu::FontMetrics metrics = font.metrics();
    const QRect cell(x, y, run.width, metrics.height);
    // A pixel of margin for antialiasing; the opaque background fills the cell.
    QRect painted = run.ink.translated(x, y + metrics.ascent).adjusted(-1, -1, 1, 1);
    if (opaque) painted = painted.united(cell);
    const QRect touched = area.intersected(painted);
    if (touched.isEmpty()) return;

    // Paint straight into emu's pixels: no copy of the surface.
    QImage image(reinterpret_cast<uchar*>(target.pixels), target.width, target.height, target.width * 4,
                 QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setClipRect(touched);
        if (opaque) painter.fillRect(cell, toQColor(background));
        painter.setFont(font.font());
        painter.setPen(toQColor(colour));
        painter.drawText(x, y + metrics.ascent, run.text);
    }
    // Qt writes 0xFF into the top byte; emu's pixels keep it 0. The bounds are locals, or the
    // compiler reloads them after every store and the loop stays scalar.
    const int left = touched.left(), width = touched.width(), bottom = touched.bottom();
    for (int row = touched.top(); row <= bottom; ++row) {
        uint32_t* const pixel = target.pixels + size_t(row) * size_t(target.width) + left;
        for (int column = 0; column < width; ++column) pixel[column] &= 0x00FFFFFFu;
    }
}

}  // namespace qtdriver
