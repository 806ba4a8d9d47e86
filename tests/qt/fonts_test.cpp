// CreateFontA on the desktop driver against what tavi.exe gets under Wine with
// the IPA faces standing in for the MS ones (GetTextMetricsA and
// GetTextExtentPoint32A of a small Windows program), and text drawn whole.
#include "platform/qt/fonts.h"
#include "platform/qt/qt_text.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using qtdriver::QtFont;

const std::string kGothic = qtdriver::toCp932(QStringLiteral("ＭＳ ゴシック"));
const std::string kPGothic = qtdriver::toCp932(QStringLiteral("ＭＳ Ｐゴシック"));
constexpr unsigned kModernPitch = FF_MODERN | 0x04;  // what the program asks for

// In a Japanese locale Qt knows the IPA faces by their Japanese names.
QString family(const char* name) {
    return qtdriver::installedName(QLatin1String(name));
}

bool installed(const char* name) {
    return !family(name).isEmpty();
}

#define REQUIRE_IPA_FACES()                                 \
    if (!installed("IPAGothic") || !installed("IPAPGothic")) \
    GTEST_SKIP() << "fonts-ipafont-gothic is not installed"

emu::FontRequest request(const std::string& face, int height, int width = 0, int weight = FW_DONTCARE) {
    emu::FontRequest r;
    r.face = face;
    r.height = height;
    r.width = width;
    r.weight = weight;
    r.charSet = SHIFTJIS_CHARSET;
    r.pitchAndFamily = kModernPitch;
    return r;
}

int extent(const QtFont& font, const QString& text) {
    const std::string cp932 = qtdriver::toCp932(text);
    return font.textWidth(cp932.data(), static_cast<int>(cp932.size()));
}

struct MetricsCase {
    const char* name;
    bool proportional;
    int height, width, weight;
    // Wine's answers: tmHeight, tmAveCharWidth, the extent of "あ"
    int cell, average, fullWidth;
};

// Heights within a pixel of Wine's (Wine rounds the em, we take the largest cell not above the
// request); the average width exact where a width is asked, and a full-width character twice it
// (Wine scales from an average with fractions, Qt's is whole pixels: 2 % apart at most).
const MetricsCase kMetricsCases[] = {
    {"DefaultHeight", false, 0, 0, 0, 16, 8, 16},
    {"CellHeight", false, 43, 0, 0, 43, 20, 40},
    {"LargeCellHeight", false, 163, 0, 0, 163, 76, 152},
    {"CharacterHeight", false, -40, 0, 0, 43, 20, 40},
    {"WidthWidens", false, 17, 30, 0, 17, 30, 60},
    {"WidthNarrows", false, 100, 30, 0, 100, 30, 60},
    {"ProportionalDefault", true, 0, 0, 0, 16, 7, 14},
    {"ProportionalWidth", true, 163, 63, 0, 163, 63, 126},
    {"SyntheticBoldAdvancesOneMore", true, 163, 63, FW_HEAVY, 163, 64, 127},
};

void PrintTo(const MetricsCase& c, std::ostream* out) { *out << c.name; }

class MetricsTest : public testing::TestWithParam<MetricsCase> {};

TEST_P(MetricsTest, AgreeWithWine) {
    REQUIRE_IPA_FACES();
    const MetricsCase& c = GetParam();
    const QtFont font(request(c.proportional ? kPGothic : kGothic, c.height, c.width, c.weight), 1);
    EXPECT_EQ(font.font().family(), family(c.proportional ? "IPAPGothic" : "IPAGothic"));
    EXPECT_NEAR(font.metrics().height, c.cell, 1);
    EXPECT_EQ(font.metrics().height, font.metrics().ascent + font.metrics().descent);
    EXPECT_EQ(font.metrics().aveCharWidth, c.average);
    EXPECT_NEAR(extent(font, QStringLiteral("あ")), c.fullWidth, std::max(1.0, 0.02 * c.fullWidth));
}

INSTANTIATE_TEST_SUITE_P(Ipa, MetricsTest, testing::ValuesIn(kMetricsCases),
                         [](const testing::TestParamInfo<MetricsCase>& info) { return info.param.name; });

// Noto Sans CJK gives its full-width advance as the average width: a width asked of it must still
// be the half-width one, or the result title comes out half as wide.
TEST(FontWidth, IsTheNarrowWidthInAFaceWhoseAverageIsFullWidth) {
    if (!installed("Noto Sans CJK JP")) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    const QtFont font(request("Noto Sans CJK JP", 60, 25), 1);
    EXPECT_EQ(font.metrics().aveCharWidth, 25);
    EXPECT_NEAR(extent(font, QStringLiteral("あいう")), 150, 3);
}

TEST(FontWeight, HeavyEmboldensAFaceWithoutOneAndKeepsTheFamily) {
    REQUIRE_IPA_FACES();
    EXPECT_GT(QtFont(request(kGothic, 150, 0, FW_HEAVY), 1).boldStrength(), 0);
    EXPECT_EQ(QtFont(request(kGothic, 150, 0, FW_HEAVY), 1).font().family(), family("IPAGothic"));
    EXPECT_EQ(QtFont(request(kGothic, 150, 0, FW_NORMAL), 1).boldStrength(), 0);
    if (installed("Noto Sans CJK JP")) {  // has a Black style of its own
        EXPECT_EQ(QtFont(request("Noto Sans CJK JP", 150, 0, FW_HEAVY), 1).boldStrength(), 0);
    }
}

TEST(FontFace, WindowsFacesMapToTheirIpaFacesAndUnknownOnesToAJapaneseFace) {
    REQUIRE_IPA_FACES();
    EXPECT_EQ(qtdriver::familyFor(kGothic, kModernPitch), family("IPAGothic"));
    EXPECT_EQ(qtdriver::familyFor(kPGothic, kModernPitch), family("IPAPGothic"));
    EXPECT_EQ(qtdriver::familyFor("MS PGothic", kModernPitch), family("IPAPGothic"));
    const QString unknown = qtdriver::familyFor("No Such Face", kModernPitch);
    EXPECT_TRUE(QFontDatabase::writingSystems(unknown).contains(QFontDatabase::Japanese)) << unknown.toStdString();
    EXPECT_TRUE(qtdriver::japaneseFontInstalled());
}

// ---- text drawn whole ----

constexpr uint32_t kWhite = 0xFFFFFFFFu;  // as emu and QImage::Format_RGB32 store it

std::vector<uint32_t> drawnByDriver(const QtFont& font, int width, int height, int x, int y, const QString& text) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), kWhite);
    emu::Surface surface{width, height, pixels.data()};
    const std::string cp932 = qtdriver::toCp932(text);
    qtdriver::drawText(surface, RECT{0, 0, width, height}, x, y, font, RGB(0, 0, 0), false, 0, cp932.data(),
                       static_cast<int>(cp932.size()));
    return pixels;
}

// Every pixel Qt paints for the text with nothing in its way.
std::vector<uint32_t> drawnUnclipped(const QtFont& font, int width, int height, int x, int y, const QString& text) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font.font());
        painter.setPen(Qt::black);
        painter.drawText(x, y + font.metrics().ascent, text);
    }
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
        std::copy_n(reinterpret_cast<const uint32_t*>(image.constScanLine(row)), width, &pixels[size_t(row) * size_t(width)]);
    return pixels;
}

struct WholeTextCase {
    const char* name;
    bool proportional;
    int height;
    const char16_t* text;
    int x, y;  // where the program puts it on a 632 x 452 client
    int width = 0;
};

// The last glyphs that were cut: the β past the advance of the version line, the ね at the right
// edge of the result hint, the credit line at the bottom of the window.
const WholeTextCase kWholeTextCases[] = {
    {"VersionLine", false, 42, u"Version 0.10β", 182, 205},
    {"ResultHint", false, 0, u"Enter を押してね", 506, 436},
    {"CreditLineAtTheBottom", false, 29, u"正しい指で、あせらず少しずつ", 134, 423},
    {"ProportionalComment", true, 90, u"すごぉいっ!", 75, 220},
    {"Counter", false, 0, u"123/4567", 570, 0},
    {"TabAndTrailingBlanks", false, 0, u"Tab\tthen  ", 30, 30},
    {"StretchedFace", false, 17, u"あいうABC", 40, 60, 30},
    {"LargeTextQtFillsFromOutlines", false, 120, u"漢字かな", 20, 150},
};

void PrintTo(const WholeTextCase& c, std::ostream* out) { *out << c.name; }

class WholeTextTest : public testing::TestWithParam<WholeTextCase> {};

TEST_P(WholeTextTest, EveryPixelTheFontPaintsShows) {
    REQUIRE_IPA_FACES();
    const WholeTextCase& c = GetParam();
    const QtFont font(request(c.proportional ? kPGothic : kGothic, c.height, c.width), 1);
    const QString text = QString::fromUtf16(c.text);
    const int width = 632, height = 452;
    const std::vector<uint32_t> ours = drawnByDriver(font, width, height, c.x, c.y, text);
    const std::vector<uint32_t> reference = drawnUnclipped(font, width, height, c.x, c.y, text);
    for (size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], reference[i]) << "first differing pixel at " << i % width << "," << i / width;
}

INSTANTIATE_TEST_SUITE_P(Ipa, WholeTextTest, testing::ValuesIn(kWholeTextCases),
                         [](const testing::TestParamInfo<WholeTextCase>& info) { return info.param.name; });

// A font keeps its last few runs shaped: more runs than it keeps, drawn and drawn again in turn, each
// look as Qt draws them, and each measures as Qt measures it.
TEST(KeptRuns, DrawAndMeasureAsWhenFirstShaped) {
    REQUIRE_IPA_FACES();
    const QtFont font(request(kGothic, 0), 1);
    const int width = 200, height = 40;
    for (int round = 0; round < 2; ++round)
        for (int count = 0; count < 12; ++count) {
            const QString text = QString::number(count * 7) + QStringLiteral("/84");
            EXPECT_EQ(extent(font, text), QFontMetrics(font.font()).horizontalAdvance(text)) << text.toStdString();
            ASSERT_EQ(drawnByDriver(font, width, height, 10, 5, text), drawnUnclipped(font, width, height, 10, 5, text))
                << text.toStdString() << " in round " << round;
        }
}

// The extent of a run is Qt's advance of the whole run (GDI's bold one pixel more a character), however
// the run is shaped: blanks at its end, a tab, half-width kana, a stretched face, a character drawn alone.
TEST(TextExtent, IsQtsAdvanceOfTheWholeRun) {
    REQUIRE_IPA_FACES();
    struct Face {
        const std::string& face;
        int height, width, weight;
    };
    const Face faces[] = {{kGothic, 0, 0, FW_NORMAL}, {kPGothic, 90, 0, FW_NORMAL}, {kGothic, 17, 30, FW_NORMAL},
                          {kPGothic, 172, 63, FW_HEAVY}, {kGothic, 400, 0, FW_NORMAL}};
    const char16_t* const texts[] = {u"12/234", u"Version 0.10β", u"Enter を押してね  ", u"a\tb", u"ｱｲｳｴｵ", u"W", u"漢"};
    for (const Face& face : faces) {
        const QtFont font(request(face.face, face.height, face.width, face.weight), 1);
        for (const char16_t* text : texts) {
            const QString run = QString::fromUtf16(text);
            const int bold = font.boldStrength() > 0 ? int(run.size()) : 0;
            EXPECT_EQ(extent(font, run), QFontMetrics(font.font()).horizontalAdvance(run) + bold)
                << run.toStdString() << " at height " << face.height;
        }
    }
}

// GDI's synthetic bold grows the strokes up and to the right; the left and bottom edges of the
// ink stay where the regular weight has them.
TEST(SyntheticBold, GrowsTheInkUpAndRight) {
    REQUIRE_IPA_FACES();
    const QString title = QStringLiteral("ぐれぇと");
    const auto inkBox = [&](int weight) {
        const QtFont font(request(kPGothic, 172, 63, weight), 1);
        const int width = 632, height = 300;
        const std::vector<uint32_t> pixels = drawnByDriver(font, width, height, 50, 50, title);
        QRect box;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if ((pixels[size_t(row) * width + column] & 0xFF) < 128) box |= QRect(column, row, 1, 1);
        return box;
    };
    const QRect regular = inkBox(FW_NORMAL), heavy = inkBox(FW_HEAVY);
    EXPECT_NEAR(heavy.left(), regular.left(), 1);
    EXPECT_NEAR(heavy.bottom(), regular.bottom(), 1);
    // Wine: 8 pixels higher, 10 wider (the extra advances included) at this size.
    EXPECT_NEAR(regular.top() - heavy.top(), 8, 2);
    EXPECT_NEAR(heavy.right() - regular.right(), 10, 3);
}

// Emboldened characters, and a large character alone, come from masks rasterised once, drawn in any
// colour over anything and cut by any clip: they must look as Qt draws them in place. Qt rounds an
// edge pixel's blend one of two ways, by the length of its run, so a channel may be a level apart.
struct MaskedTextCase {
    const char* name;
    const char* face;  // CP932
    int height, weight;
    const char16_t* text;
    int x, y;
    QRect clip;
    COLORREF colour, background;
};

const MaskedTextCase kMaskedTextCases[] = {
    {"BoldResultTitle", kPGothic.c_str(), 172, FW_HEAVY, u"ぐれぇと", 50, 50, QRect(0, 0, 632, 300), RGB(0, 0, 0),
     RGB(255, 255, 255)},
    {"BoldLetterCutByTheClip", kGothic.c_str(), 500, FW_HEAVY, u"あ", 100, -20, QRect(150, 100, 200, 150),
     RGB(0, 0, 128), RGB(230, 230, 255)},
    {"BoldOffTheLeftAndTopEdges", kGothic.c_str(), 300, FW_HEAVY, u"漢k", -60, -80, QRect(-100, -100, 800, 500),
     RGB(200, 30, 60), RGB(255, 255, 230)},
    {"LargePlainLetter", kGothic.c_str(), 400, FW_NORMAL, u"ぱ", 120, -40, QRect(0, 0, 632, 300), RGB(20, 90, 200),
     RGB(255, 230, 230)},
    {"BarelyLargePlainLetterClipped", kGothic.c_str(), 80, FW_NORMAL, u"W", 300, 100, QRect(310, 0, 20, 300),
     RGB(0, 0, 0), RGB(255, 255, 255)},
};

void PrintTo(const MaskedTextCase& c, std::ostream* out) { *out << c.name; }

class MaskedText : public testing::TestWithParam<MaskedTextCase> {};

TEST_P(MaskedText, LooksAsQtDrawsItInPlace) {
    REQUIRE_IPA_FACES();
    const MaskedTextCase& c = GetParam();
    const QtFont font(request(c.face, c.height, 0, c.weight), 1);
    ASSERT_EQ(font.boldStrength() > 0, c.weight == FW_HEAVY);
    const QString text = QString::fromUtf16(c.text);
    const int width = 632, height = 300;
    const int baseline = c.y + font.metrics().ascent;

    QImage reference(width, height, QImage::Format_RGB32);
    reference.fill(qtdriver::toQColor(c.background));
    {
        QPainter painter(&reference);
        painter.setClipRect(c.clip);
        painter.setFont(font.font());
        painter.setPen(qtdriver::toQColor(c.colour));
        painter.setRenderHint(QPainter::Antialiasing, font.boldStrength() > 0);  // as the driver fills outlines
        if (font.boldStrength() == 0) painter.drawText(c.x, baseline, text);
        int left = c.x;
        for (int i = 0; font.boldStrength() > 0 && i < text.size(); ++i) {
            painter.save();
            painter.translate(left, baseline);
            painter.fillPath(qtdriver::emboldenedOutline(font.font(), font.boldStrength(), text.at(i)),
                             qtdriver::toQColor(c.colour));
            painter.restore();
            left += QFontMetrics(font.font()).horizontalAdvance(text.at(i)) + 1;  // GDI's bold advances one more
        }
    }

    QImage ours(width, height, QImage::Format_RGB32);
    ours.fill(qtdriver::toQColor(c.background));
    emu::Surface surface{width, height, reinterpret_cast<uint32_t*>(ours.bits())};
    const std::string cp932 = qtdriver::toCp932(text);
    const RECT clip{c.clip.left(), c.clip.top(), c.clip.right() + 1, c.clip.bottom() + 1};
    qtdriver::drawText(surface, clip, c.x, c.y, font, c.colour, false, 0, cp932.data(), static_cast<int>(cp932.size()));

    int inked = 0, apart = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const QRgb a = ours.pixel(column, row), b = reference.pixel(column, row);
            if (b != qtdriver::toQColor(c.background).rgb()) ++inked;
            if (a == b) continue;
            ++apart;
            ASSERT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)), 3)
                << "at " << column << "," << row;
            ASSERT_EQ(qAlpha(a), 255) << "at " << column << "," << row;
        }
    EXPECT_GT(inked, 100) << "the case draws nothing";
    EXPECT_LT(apart, inked / 50) << "more than the odd edge pixel differs";
}

INSTANTIATE_TEST_SUITE_P(Ipa, MaskedText, testing::ValuesIn(kMaskedTextCases),
                         [](const testing::TestParamInfo<MaskedTextCase>& info) { return info.param.name; });

}  // namespace
