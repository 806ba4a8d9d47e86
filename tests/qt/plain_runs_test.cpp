// Runs that need no shaping are measured and drawn from the characters' glyph masks, without Qt's text
// layout or painter: they must come out exactly as Qt lays out and draws them, pixel for pixel, for
// the fonts and texts the program uses; runs where that may not hold must still go through Qt.
#include "platform/qt/fonts.h"
#include "platform/qt/qt_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using qtdriver::QtFont;

const std::string kGothic = qtdriver::toCp932(QStringLiteral("ＭＳ ゴシック"));
const std::string kPGothic = qtdriver::toCp932(QStringLiteral("ＭＳ Ｐゴシック"));

bool installed(const char* name) {
    return !qtdriver::installedName(QLatin1String(name)).isEmpty();
}

emu::FontRequest request(const std::string& face, int height) {
    emu::FontRequest r;
    r.face = face;
    r.height = height;
    r.weight = FW_DONTCARE;
    r.charSet = SHIFTJIS_CHARSET;
    r.pitchAndFamily = FF_MODERN | 0x04;
    return r;
}

// Text colour over the strip's background, over the progress bar (its left part) and over a
// wrong key's red; the clip of the last cuts through the text.
struct Scene {
    const char* name;
    COLORREF text, background, bar;
    bool clipped;
};
const Scene kScenes[] = {
    {"BlackOnWhite", RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), false},
    {"OverTheBar", RGB(0, 0, 0), RGB(192, 192, 192), RGB(0, 0, 255), false},
    {"WhiteOnRedClipped", RGB(255, 255, 255), RGB(255, 0, 0), RGB(128, 0, 128), true},
};

QImage background(const Scene& scene, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qtdriver::toQColor(scene.background));
    QPainter(&image).fillRect(0, 0, width * 2 / 5, height / 2, qtdriver::toQColor(scene.bar));
    return image;
}

QRect clipOf(const Scene& scene, int width, int height) {
    return scene.clipped ? QRect(width / 3, 0, width / 3, height * 2 / 3) : QRect(0, 0, width, height);
}

int extent(const QtFont& font, const std::string& cp932) {
    return font.textWidth(cp932.data(), static_cast<int>(cp932.size()));
}

// Qt's own width of the run and its own drawing of it, as the driver used them for every run.
int qtWidth(const QtFont& font, const QString& text) {
    return QFontMetrics(font.font()).horizontalAdvance(text);
}

QImage drawnByQt(const QtFont& font, const Scene& scene, int width, int height, QPoint at, const QString& text) {
    QImage image = background(scene, width, height);
    QPainter painter(&image);
    painter.setClipRect(clipOf(scene, width, height));
    painter.setFont(font.font());
    painter.setPen(qtdriver::toQColor(scene.text));
    painter.drawText(at.x(), at.y() + font.metrics().ascent, text);
    return image;
}

QImage drawnByDriver(const QtFont& font, const Scene& scene, int width, int height, QPoint at, const std::string& cp932) {
    QImage image = background(scene, width, height);
    emu::Surface surface{width, height, reinterpret_cast<uint32_t*>(image.bits())};
    const QRect clip = clipOf(scene, width, height);
    qtdriver::drawText(surface, RECT{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1}, at.x(), at.y(), font,
                       scene.text, false, 0, cp932.data(), static_cast<int>(cp932.size()));
    return image;
}

// Saves both images on a difference, for a look at what went wrong.
void expectSamePixels(const QImage& ours, const QImage& qt, const std::string& what) {
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) != qt.pixel(x, y)) {
                const std::string base = testing::TempDir() + "plain_run";
                ours.save(QString::fromStdString(base + "_ours.png"));
                qt.save(QString::fromStdString(base + "_qt.png"));
                FAIL() << what << ": first differing pixel at " << x << "," << y << " (" << std::hex << ours.pixel(x, y)
                       << " against Qt's " << qt.pixel(x, y) << "), images in " << base << "_*.png";
            }
}

std::vector<QString> counterTexts() {
    std::vector<QString> texts;
    for (int typed = 0; typed <= 234; ++typed) texts.push_back(QString::number(typed) + QStringLiteral("/234"));
    for (int typed = 0; typed <= 400; ++typed) texts.push_back(QString::number(typed));  // a time attack
    return texts;
}

std::vector<QString> screenTexts() {
    QString ascii, kana;
    for (char16_t c = 0x20; c < 0x7F; ++c) ascii += QChar(c);
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) kana += QChar(c);
    return {ascii.left(48), ascii.mid(48), kana.left(32), kana.mid(32), QStringLiteral("Enter を押してね"),
            QStringLiteral("Version 0.10β"), QStringLiteral("Tavi Version information"),
            QStringLiteral("JIS キーボードのタッチタイピング練習"), QStringLiteral("正しい指で、あせらず少しずつ"),
            QStringLiteral("1.すごぉいっ!たろう"), QStringLiteral("秒間  2.755キー 全 26キー   9.437秒"),
            QStringLiteral("歴代のアレ（Ａ～Ｚ）"), QStringLiteral("234 キー  85.123 秒  2.749 キー/秒"),
            QStringLiteral("ミス 12 回（5.1%）"), QStringLiteral("ｱﾙﾌｧﾍﾞｯﾄ ｶﾞｷﾞｸﾞ")};
}

struct FontCase {
    const char* name;
    bool proportional;
    int height;
    qreal scale;
    bool small;  // Qt keeps its glyphs rasterised, and its runs of plain characters come from masks
};

// The default font (the counter, the result hint) at three screen scales, and the sizes the key
// legends, the result, hall-of-fame and version screens ask for at 640x480, 1280x800 and 1920x1080.
const FontCase kFontCases[] = {
    {"Default", false, 0, 1, true},
    {"DefaultAtScaleOneAndAHalf", false, 0, 1.5, true},
    {"DefaultAtScaleTwo", false, 0, 2, true},
    {"Legend640", false, 21, 1, true},
    {"Legend1280", false, 36, 1, true},
    {"Legend1920", false, 49, 1, true},
    {"Credit640", false, 29, 1, true},
    {"HallOfFameLine640", true, 34, 1, true},
    {"ResultLine640", false, 35, 1, true},
    {"VersionTitle640", false, 38, 1, true},
    {"VersionLine640", false, 42, 1, true},
    {"Comment640", true, 50, 1, true},
    {"HallOfFameLine1280", true, 55, 1, true},
    {"Credit1280", false, 58, 1, true},
    {"ResultLine1280", false, 71, 1, false},  // as large as Qt fills from outlines
    {"HallOfFameLine1920", true, 73, 1, false},
    {"VersionTitle1280", false, 76, 1, false},
    {"VersionLine1920", false, 128, 1, false},
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class PlainRuns : public testing::TestWithParam<FontCase> {};

TEST_P(PlainRuns, MeasureAndDrawAsQtDoes) {
    if (!installed("IPAGothic") || !installed("IPAPGothic")) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    const FontCase& c = GetParam();
    const QtFont font(request(c.proportional ? kPGothic : kGothic, c.height), c.scale);
    std::vector<QString> texts = counterTexts();
    for (const QString& text : screenTexts()) texts.push_back(text);
    for (const QString& text : texts) {
        if (!c.small && text.size() == 1) continue;  // a large character alone is the drill's letter
        const std::string cp932 = qtdriver::toCp932(text);
        const std::string what = text.toStdString() + " at height " + std::to_string(c.height);
        ASSERT_EQ(extent(font, cp932), qtWidth(font, text)) << what;
        ASSERT_EQ(font.run(cp932.data(), int(cp932.size())).fromMasks, c.small) << what;
        const int width = qtWidth(font, text) + 2 * font.metrics().height, height = 2 * font.metrics().height;
        const QPoint at(font.metrics().height, font.metrics().height / 2);
        for (const Scene& scene : kScenes)
            expectSamePixels(drawnByDriver(font, scene, width, height, at, cp932),
                             drawnByQt(font, scene, width, height, at, text), what + " " + scene.name);
        if (testing::Test::HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Ipa, PlainRuns, testing::ValuesIn(kFontCases),
                         [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

// Runs the masks cannot stand for go through Qt, and look and measure as Qt has them; where a face's
// shaping rules do not touch a run, it comes from masks even in a Latin face.
struct RefusedCase {
    const char* name;
    const char* face;  // installed family, or empty for the program's default face
    int height;
    const char16_t* text;
    bool fromMasks;
};

const RefusedCase kRefusedCases[] = {
    {"LigaturesInALatinFace", "DejaVu Sans", 20, u"office fjord flow", false},
    {"KerningPairsInALatinFaceStayUnkerned", "DejaVu Sans", 20, u"AVATAR Wave To", true},
    {"KanaALatinFaceLacks", "DejaVu Sans", 20, u"abc かな", false},
    {"Tab", "", 0, u"12\t34", false},
    {"SeveralLargeCharacters", "", 120, u"12/34", false},
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RunsThroughQt : public testing::TestWithParam<RefusedCase> {};

TEST_P(RunsThroughQt, WhereMasksMayDiffer) {
    const RefusedCase& c = GetParam();
    if (!installed("IPAGothic") || (*c.face && !installed(c.face))) GTEST_SKIP() << "a face is not installed";
    const QtFont font(request(*c.face ? std::string(c.face) : kGothic, c.height), 1);
    const QString text = QString::fromUtf16(c.text);
    const std::string cp932 = qtdriver::toCp932(text);
    EXPECT_EQ(font.run(cp932.data(), int(cp932.size())).fromMasks, c.fromMasks);
    EXPECT_EQ(extent(font, cp932), qtWidth(font, text));
    const int width = qtWidth(font, text) + 40, height = 2 * font.metrics().height;
    for (const Scene& scene : kScenes)
        expectSamePixels(drawnByDriver(font, scene, width, height, QPoint(20, 10), cp932),
                         drawnByQt(font, scene, width, height, QPoint(20, 10), text), scene.name);
}

INSTANTIATE_TEST_SUITE_P(Faces, RunsThroughQt, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace

namespace {

// Screens make their fonts again for each painting; a font made again must find its glyphs, and the
// fonts made over a long session must not keep every kind of font's glyphs.
TEST(GlyphStores, FontsThatDrawAlikeShareTheirMasksAndFewKindsAreKept) {
    if (!installed("IPAGothic")) GTEST_SKIP() << "IPAGothic is not installed";
    const QtFont first(request(kGothic, -16), 1);
    const QtFont::Glyph* shared = &first.glyph(U'あ');
    EXPECT_EQ(&QtFont(request(kGothic, -16), 1).glyph(U'あ'), shared);
    EXPECT_NE(&QtFont(request(kGothic, -17), 1).glyph(U'あ'), shared);
    emu::FontRequest bold = request(kGothic, -16);
    bold.weight = FW_BOLD;
    EXPECT_NE(&QtFont(bold, 1).glyph(U'あ'), shared);

    constexpr int kKindsMade = 40;
    for (int size = 10; size < 10 + kKindsMade; ++size) QtFont(request(kGothic, -size), 1).glyph(U'A');
    EXPECT_LT(QtFont::glyphStoresKept(), kKindsMade / 2);
    // A font alive keeps its glyphs when its kind is no longer kept.
    EXPECT_EQ(&first.glyph(U'あ'), shared);
}

}  // namespace
