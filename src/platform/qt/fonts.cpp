#include "platform/qt/fonts.h"

#include "platform/qt/qt_text.h"

#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qtdriver {
namespace {

// GDI's answer to height 0: the cell of the usual 12-point system font at 96 DPI.
constexpr int kDefaultCellHeight = 16;
constexpr int kMinStretch = 1;
constexpr int kMaxStretch = 4000;
// A full-width character that every Japanese face has.
constexpr char16_t kFullWidthSample = u'あ';

// The Windows faces the settings and dialog templates name, with the IPA faces made to their metrics.
struct WindowsFace {
    const char16_t* japanese;
    const char* latin;
    const char* metricCompatible;
    const char* generic;  // fontconfig's family for the best Japanese match
};
const WindowsFace kWindowsFaces[] = {
    {u"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "monospace"},
    {u"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "sans-serif"},
    {u"ＭＳ 明朝", "MS Mincho", "IPAMincho", "monospace"},
    {u"ＭＳ Ｐ明朝", "MS PMincho", "IPAPMincho", "serif"},
};

const FcChar8* fcText(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

// Every name fontconfig knows an installed family by, case-folded, to the name Qt knows it by. In a
// Japanese locale Qt lists "IPAゴシック", not "IPAGothic"; the names asked for may be either.
const QHash<QString, QString>& familyNames() {
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> qtNames;
        for (const QString& family : QFontDatabase::families()) qtNames.insert(family.toCaseFolded(), family);
        QHash<QString, QString> byName = qtNames;
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            QStringList aliases;
            QString qtName;
            FcChar8* name = nullptr;
            for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k) {
                aliases.append(QString::fromUtf8(reinterpret_cast<const char*>(name)).toCaseFolded());
                if (qtName.isEmpty()) qtName = qtNames.value(aliases.last());
            }
            if (!qtName.isEmpty())
                for (const QString& alias : std::as_const(aliases)) byName.insert(alias, qtName);
        }
        if (fonts) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return byName;
    }();
    return names;
}

bool coversJapanese(FcPattern* font) {
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, fcText("ja")) == FcLangEqual;
}

// fontconfig's order of preference for a generic family in Japanese; its first font that covers
// Japanese (the order puts a Latin monospace face before a Japanese one otherwise).
QString bestJapaneseFamily(const char* generic) {
    static QHash<QString, QString> found;
    const QString key = QLatin1String(generic);
    if (auto it = found.constFind(key); it != found.constEnd()) return *it;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, fcText(generic));
    FcPatternAddString(pattern, FC_LANG, fcText("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    QString family;
    for (int i = 0; sorted && i < sorted->nfont && family.isEmpty(); ++i) {
        FcChar8* name = nullptr;
        if (coversJapanese(sorted->fonts[i]) &&
            FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    family = installedName(family);
    if (family.isEmpty()) family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    found.insert(key, family);
    return family;
}

const WindowsFace* windowsFace(const QString& face) {
    for (const WindowsFace& known : kWindowsFaces)
        if (face == QString::fromUtf16(known.japanese) || face.compare(QLatin1String(known.latin), Qt::CaseInsensitive) == 0)
            return &known;
    return nullptr;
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

int narrowWidthAt(QFont font, int stretch) {
    font.setStretch(stretch);
    return narrowCharWidth(font);
}

// The smallest stretch whose narrow width (whole pixels, growing with the stretch) reaches width.
int firstStretchReaching(const QFont& font, int width) {
    int low = kMinStretch, high = kMaxStretch;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (narrowWidthAt(font, middle) < width)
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
    if (narrowWidthAt(font, first) != width) return first;
    return (first + firstStretchReaching(font, width + 1) - 1) / 2;
}

QFont::Weight qtWeight(int weight) {
    return static_cast<QFont::Weight>(std::clamp(weight == 0 ? FW_NORMAL : weight, 1, 1000));
}

int heaviestWeight(const QString& family) {
    int heaviest = 0;
    for (const QString& style : QFontDatabase::styles(family))
        heaviest = std::max(heaviest, QFontDatabase::weight(family, style));
    return heaviest;
}

// Where GDI emboldens: a bold weight asked of a face whose styles are all lighter.
bool needsSyntheticBold(const QString& family, int weight) {
    constexpr int kSemiBold = 600;
    return weight >= kSemiBold && heaviestWeight(family) < kSemiBold;
}

// GDI's synthetic bold, seen under Wine: the strokes grow up and to the right by about a
// twentieth of the character height, and every character advances one pixel more. Qt's own
// synthetic bold stops at 64 pixels, which the program's large texts are above.
constexpr qreal kBoldStrengthPerPixel = 1.0 / 20;
constexpr int kBoldExtraAdvance = 1;

// Qt keeps rasterised glyphs below this size; it fills the outline of a larger glyph at every drawing.
constexpr int kLargestGlyphQtKeeps = 64;

int characterCount(const QString& text) {
    int count = 0;
    for (int i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate()) ++count;
    return count;
}

}  // namespace

QString installedName(const QString& family) {
    return family.isEmpty() ? QString() : familyNames().value(family.toCaseFolded());
}

// An installed face is itself; a Windows face is its metric-compatible IPA face, else fontconfig's
// best Japanese face (fixed pitch for the non-P faces); any other name the best Japanese face.
QString familyFor(const std::string& faceCp932, unsigned pitchAndFamily) {
    static QHash<QString, QString> chosen;
    const QString face = fromCp932(faceCp932);
    const bool fixedPitch = (pitchAndFamily & 3) == FIXED_PITCH;
    const QString key = face + (fixedPitch ? QStringLiteral("\n1") : QStringLiteral("\n0"));
    if (auto it = chosen.constFind(key); it != chosen.constEnd()) return *it;
    const WindowsFace* known = windowsFace(face);
    QString family = installedName(face);
    if (family.isEmpty() && known) family = installedName(QLatin1String(known->latin));
    if (family.isEmpty() && known) family = installedName(QLatin1String(known->metricCompatible));
    if (family.isEmpty())
        family = bestJapaneseFamily(known && !fixedPitch ? known->generic : fixedPitch ? "monospace" : "sans-serif");
    chosen.insert(key, family);
    return family;
}

bool japaneseFontInstalled() {
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

// GDI's average width of a Japanese face is that of its half-width characters, half the full-width
// advance; Qt's averageCharWidth() of some CJK faces (Noto Sans CJK) is the full-width advance.
int narrowCharWidth(const QFont& font) {
    const QFontMetrics fm(font);
    const int average = fm.averageCharWidth();
    if (!fm.inFont(QChar(kFullWidthSample))) return average;
    const int full = fm.horizontalAdvance(QChar(kFullWidthSample));
    return 4 * average > 3 * full ? (full + 1) / 2 : average;
}

// The glyphs of one kind of font: what it rasterises depends on its resolved font and its bold alone.
struct QtFont::GlyphStore {
    QHash<char32_t, Glyph> glyphs;
    QRawFont primary;  // the face itself, without the families Qt falls back on
    std::shared_ptr<const ShapingTriggers> triggers;
};

namespace {

// A few kinds of font, the most recently used first; a font alive keeps its own store beyond them.
constexpr size_t kGlyphStoresKept = 8;

struct KeptStore {
    QString kind;
    std::shared_ptr<QtFont::GlyphStore> store;
};

// Never destroyed: its raw fonts must not outlive the application at exit.
std::vector<KeptStore>& keptStores() {
    static auto* kept = new std::vector<KeptStore>;
    return *kept;
}

}  // namespace

int QtFont::glyphStoresKept() {
    return static_cast<int>(keptStores().size());
}

QtFont::QtFont(const emu::FontRequest& request, qreal scale) {
    font_.setFamily(familyFor(request.face, request.pitchAndFamily));
    // A face without a weight this heavy is emboldened, as GDI does, rather than replaced by
    // another family.
    const bool emboldened = needsSyntheticBold(font_.family(), request.weight);
    font_.setWeight(emboldened ? QFont::Normal : qtWeight(request.weight));
    font_.setKerning(false);  // GDI's TextOut does not kern
    font_.setHintingPreference(QFont::PreferFullHinting);

    // Positive: the cell height; negative: the character height (the pixel size).
    const int height = request.height == 0 ? static_cast<int>(std::lround(kDefaultCellHeight * scale)) : request.height;
    const int pixelSize = height < 0 ? -height : pixelSizeForCell(font_, height);
    font_.setPixelSize(pixelSize);

    if (request.width > 0) font_.setStretch(stretchForWidth(font_, request.width));
    if (emboldened) boldStrength_ = std::max<qreal>(1, pixelSize * kBoldStrengthPerPixel);
    const int extraAdvance = emboldened ? kBoldExtraAdvance : 0;

    const QFontMetrics fm(font_);
    metrics_.ascent = fm.ascent();
    metrics_.descent = fm.descent();
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - pixelSize);
    metrics_.aveCharWidth = narrowCharWidth(font_) + extraAdvance;
    metrics_.maxCharWidth = fm.maxWidth() + extraAdvance;
    metrics_.weight = request.weight == 0 ? FW_NORMAL : request.weight;
}

// Found when the font first draws: a font made for its metrics alone (a widget's) takes no place.
QtFont::GlyphStore& QtFont::store() const {
    if (glyphs_) return *glyphs_;
    const QString kind = font_.toString() + QChar(u'\n') + QString::number(int(font_.hintingPreference())) +
                         QChar(u'\n') + QString::number(boldStrength_, 'g', 17);
    std::vector<KeptStore>& kept = keptStores();
    auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptStore& k) { return k.kind == kind; });
    if (found == kept.end()) {
        if (kept.size() >= kGlyphStoresKept) kept.pop_back();  // the least recently used
        found = kept.insert(kept.end(), KeptStore{kind, std::make_shared<GlyphStore>()});
    }
    std::rotate(kept.begin(), found, found + 1);
    glyphs_ = kept.front().store;
    return *glyphs_;
}

QFont widgetFont(const emu::FontRequest& request) {
    QFont font = QtFont(request, 1).font();
    font.setWeight(qtWeight(request.weight));
    return font;
}

namespace {

// Tabs and other control characters, which Qt's painter lays out on its own terms (a tab as a gap it
// measures itself) where a text layout would put them otherwise: a run holding one is drawn by it.
bool laidOutByPainter(const QString& text) {
    return text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [](QChar c) {
               return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
                      c.category() == QChar::Separator_Paragraph;
           });
}

// Characters that a shaper leaves to the font's own rules, one glyph each, left to right: letters,
// digits, signs and blanks of the scripts the program writes in. Not marks, which attach to what
// they follow, nor controls, formats and other characters a shaper hides or treats apart, nor the
// fraction slash, around which digits change.
bool plainCharacter(QChar c) {
    switch (c.category()) {
    case QChar::Mark_NonSpacing: case QChar::Mark_SpacingCombining: case QChar::Mark_Enclosing:
    case QChar::Other_Control: case QChar::Other_Format: case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse: case QChar::Other_NotAssigned:
    case QChar::Separator_Line: case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    switch (c.script()) {
    case QChar::Script_Common: case QChar::Script_Latin: case QChar::Script_Greek: case QChar::Script_Cyrillic:
    case QChar::Script_Hiragana: case QChar::Script_Katakana: case QChar::Script_Han:
        break;
    default:
        return false;
    }
    switch (c.direction()) {
    case QChar::DirL: case QChar::DirEN: case QChar::DirES: case QChar::DirET: case QChar::DirCS:
    case QChar::DirWS: case QChar::DirON:
        return c != QChar(0x2044);
    default:
        return false;
    }
}

// The text on one line, as QPainter::drawText lays it out: nothing wrapped, trailing blanks counted.
QTextLine oneLine(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

// Every pixel the same in red, green and blue: Qt drew the glyph in grey, not in subpixels.
bool grey(const QImage& coverage) {
    for (int y = 0; y < coverage.height(); ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(coverage.constScanLine(y));
        for (int x = 0; x < coverage.width(); ++x) {
            const uint32_t p = pixels[x];
            if (uint8_t(p >> 16) != uint8_t(p >> 8) || uint8_t(p >> 8) != uint8_t(p)) return false;
        }
    }
    return true;
}

}  // namespace

// One shaping gives the width, the glyphs' boxes and the glyphs to draw. A run of plain characters
// needs no shaping: its glyphs are the characters' own, side by side.
void QtFont::layOut(Run& run) const {
    const QFontMetrics fm(font_);
    const int characters = characterCount(run.text);
    // Characters drawn one by one from masks: every emboldened one, and a large one alone (the
    // drill's letter), whose glyph Qt would fill from its outline again at every key.
    run.fromMasks = boldStrength_ > 0 || (characters == 1 && font_.pixelSize() > kLargestGlyphQtKeeps);
    QRect glyphBoxes;
    run.glyphs.clear();
    if (run.fromMasks && characters == 1) {
        // A character alone: its mask knows its advance and where it inks.
        const Glyph& alone = glyph(run.text.toUcs4().value(0));
        run.width = alone.advance;
        glyphBoxes = alone.mask.bounds();
    } else if (!run.fromMasks && measureFromMasks(run.text, run.width, glyphBoxes)) {
        run.fromMasks = true;
    } else if (laidOutByPainter(run.text)) {
        run.width = fm.horizontalAdvance(run.text);
        glyphBoxes = fm.boundingRect(run.text);
    } else {
        QTextLayout layout(run.text, font_);
        const QTextLine line = oneLine(layout);
        run.width = qRound(line.naturalTextWidth());
        const QPointF toBaseline(0, -line.ascent());
        for (QGlyphRun glyphs : line.glyphRuns()) {
            QList<QPointF> positions = glyphs.positions();
            for (QPointF& position : positions) position += toBaseline;
            glyphs.setPositions(positions);
            glyphBoxes |= glyphs.boundingRect().toAlignedRect();
            if (!run.fromMasks) run.glyphs.append(glyphs);
        }
    }
    if (boldStrength_ > 0) run.width += kBoldExtraAdvance * characters;
    // The glyph boxes miss what hinting and a synthetic bold add at the edges, and the cell what
    // stands out of it (overhangs, strokes below the descent): both, with a margin for either.
    const QRect cell(0, -fm.ascent(), run.width, fm.height());
    const int margin = 2 + fm.height() / 8;
    run.ink = glyphBoxes.united(cell).adjusted(-margin, -margin, margin, margin);
}

bool QtFont::measureFromMasks(const QString& text, int& width, QRect& glyphBoxes) const {
    if (text.isEmpty() || boldStrength_ > 0 || font_.pixelSize() >= kLargestGlyphQtKeeps) return false;
    int pen = 0;
    QRect boxes;
    for (const QChar c : text) {
        if (!plainCharacter(c)) return false;
        const Glyph& plain = glyph(c.unicode());
        if (!plain.plain) return false;
        boxes |= plain.mask.bounds().translated(pen, 0);
        pen += plain.advance;
    }
    width = pen;
    glyphBoxes = boxes;
    return true;
}

const QtFont::Run& QtFont::run(const char* text, int length) const {
    const std::string_view cp932(text, static_cast<size_t>(std::max(0, length)));
    auto kept = std::find_if(runs_.begin(), runs_.end(),
                             [&](const Run& run) { return !run.text.isNull() && run.cp932 == cp932; });
    if (kept == runs_.end()) {
        kept = runs_.end() - 1;  // the least recently used
        kept->cp932.assign(cp932);
        kept->text = fromCp932(cp932);
        layOut(*kept);
    }
    std::rotate(runs_.begin(), kept, kept + 1);
    return runs_.front();
}

QPainterPath emboldenedOutline(const QFont& font, qreal strength, const QString& character) {
    QPainterPath glyph;
    glyph.addText(0, 0, font, character);
    QPainterPathStroker stroker;
    stroker.setWidth(strength);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    return stroker.createStroke(glyph).united(glyph).translated(strength / 2, -strength / 2);
}

// Drawn by Qt as it would draw it in place, at a whole-pixel offset, so the coverage is the same
// wherever the character goes.
const QtFont::Glyph& QtFont::glyph(char32_t code) const {
    constexpr qsizetype kMaxKept = 256;  // a lesson's characters; the cache starts again beyond
    QHash<char32_t, Glyph>& glyphs = store().glyphs;
    if (auto it = glyphs.constFind(code); it != glyphs.constEnd()) return *it;
    if (glyphs.size() >= kMaxKept) glyphs.clear();
    const QString character = QString::fromUcs4(&code, 1);
    QPainterPath outline;
    int margin = 1;
    if (boldStrength_ > 0) {
        outline = emboldenedOutline(font_, boldStrength_, character);
    } else {
        outline.addText(0, 0, font_, character);
        margin = 2 + font_.pixelSize() / 64;  // for what hinting moves
    }
    const QRect box = outline.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage coverage(box.size(), QImage::Format_RGB32);
    coverage.fill(Qt::black);
    {
        QPainter painter(&coverage);
        painter.translate(-box.left(), -box.top());
        if (boldStrength_ > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(outline, Qt::white);
        } else {
            painter.setFont(font_);
            painter.setPen(Qt::white);
            painter.drawText(0, 0, character);
        }
    }
    return *glyphs.insert(code, Glyph{CoverageMask(coverage, box.topLeft()), QFontMetrics(font_).horizontalAdvance(character),
                                       plainAlone(code, coverage)});
}

// Qt keeps the glyph rasterised (no bold of ours, below the size it fills outlines at) and draws it in
// grey from the face itself, shaped alone to glyphs no rule of the font looks beyond, a whole number
// of pixels wide: then beside any other such glyphs it is the same glyph at the same offset.
bool QtFont::plainAlone(char32_t code, const QImage& coverage) const {
    if (boldStrength_ > 0 || font_.pixelSize() >= kLargestGlyphQtKeeps || code > 0xFFFF || !plainCharacter(QChar(code)))
        return false;
    QRawFont& primary = glyphs_->primary;
    if (!primary.isValid()) {
        primary = QRawFont::fromFont(font_);
        glyphs_->triggers = ShapingTriggers::of(primary);
    }
    const ShapingTriggers& triggers = *glyphs_->triggers;
    const QString character = QString::fromUcs4(&code, 1);
    const QList<quint32> mapped = primary.glyphIndexesForString(character);
    if (mapped.size() != 1 || mapped[0] == 0 || triggers.contains(mapped[0])) return false;  // not in the face
    QTextLayout layout(character, font_);
    const QTextLine line = oneLine(layout);
    const qreal width = line.naturalTextWidth();
    if (width != std::round(width)) return false;
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1 || runs[0].rawFont() != primary) return false;
    const QList<quint32> shaped = runs[0].glyphIndexes();
    return std::none_of(shaped.cbegin(), shaped.cend(), [&](quint32 g) { return triggers.contains(g); }) &&
           grey(coverage);
}

int QtFont::textWidth(const char* text, int length) const {
    return run(text, length).width;
}

namespace {

// Emboldened characters each one pixel further on. Answers where the masks cover, inside clip.
QRect drawFromMasks(emu::Surface& target, const QRect& clip, int x, int baseline, const QtFont& font,
                    COLORREF colour, const QString& text) {
    const uint32_t pixel = toQColor(colour).rgb();
    const int extraAdvance = font.boldStrength() > 0 ? kBoldExtraAdvance : 0;
    int left = x;
    QRect covered;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            character = QChar::surrogateToUcs4(text.at(i), text.at(i + 1)), ++i;
        const QtFont::Glyph& glyph = font.glyph(character);
        glyph.mask.draw(target, clip, QPoint(left, baseline), pixel);
        covered |= glyph.mask.bounds().translated(left, baseline);
        left += glyph.advance + extraAdvance;
    }
    return covered & clip;
}

RECT toRect(const QRect& r) {
    return r.isEmpty() ? RECT{} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

}  // namespace

RECT drawText(emu::Surface& target, const RECT& clip, int x, int y, const QtFont& font, COLORREF colour,
              bool opaque, COLORREF background, const char* text, int length) {
    const QRect area = QRect(QPoint(clip.left, clip.top), QPoint(clip.right - 1, clip.bottom - 1))
                           .intersected(QRect(0, 0, target.width, target.height));
    if (area.isEmpty() || length <= 0) return RECT{};

    const QtFont::Run& run = font.run(text, length);
    const emu::FontMetrics metrics = font.metrics();
    const QRect cell(x, y, run.width, metrics.height);
    QRect painted = run.ink.translated(x, y + metrics.ascent);
    if (opaque) painted = painted.united(cell);
    const QRect touched = area.intersected(painted);
    if (touched.isEmpty()) return RECT{};

    if (opaque || !run.fromMasks) {
        // Paint straight into emu's pixels, which are Qt's RGB32: no copy of the surface, nothing to mend after.
        QImage image(reinterpret_cast<uchar*>(target.pixels), target.width, target.height, target.width * 4,
                     QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setClipRect(touched);
        if (opaque) painter.fillRect(cell, toQColor(background));
        if (!run.fromMasks) {
            painter.setPen(toQColor(colour));
            const QPointF baseline(x, y + metrics.ascent);
            for (const QGlyphRun& glyphs : run.glyphs) painter.drawGlyphRun(baseline, glyphs);
            if (run.glyphs.isEmpty()) {
                painter.setFont(font.font());
                painter.drawText(baseline, run.text);
            }
        }
    }
    if (!run.fromMasks) return toRect(touched);
    const QRect covered = drawFromMasks(target, touched, x, y + metrics.ascent, font, colour, run.text);
    return toRect(opaque ? covered | touched.intersected(cell) : covered);
}

}  // namespace qtdriver
