// The strip of a romaji drill. Its three lines keep their places from entry to entry; each font is
// the largest of its line's height that fits the text in the width, made once for an entry.
#include "display/romaji_strip.h"

#include "app/application.h"
#include "app/screen_text.h"
#include "app/settings.h"
#include "display/contrast.h"
#include "display/keyboard_view.h"
#include "display/layout.h"
#include "drill/romaji_drill.h"

namespace {

// Shares of the strip's height below the band: 表記, よみ, the guide, and the gaps between them.
constexpr int kSpellingShare = 44, kReadingShare = 18, kGuideShare = 20, kGapShare = 4;

struct StripFonts {
    HFONT spelling, reading, guide;
    LONG guideHeight;   // the guide's font height, lowered when a longer spelling no longer fits
    DWORD entrySerial;  // the entry and the strip size they were made for
    LONG width, height;
};
StripFonts fonts;

int textWidth(HDC dc, HFONT font, const char* text, int length) {
    SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, length, &extent);
    return extent.cx;
}

// The largest font of at most height pixels in which text is no wider than width.
HFONT fittingFont(HDC dc, const char* face, LONG height, int weight, const char* text, int length, LONG width,
                  LONG* madeHeight = nullptr) {
    HFONT font = makeFont(face, int(height), 0, weight);
    for (int wide = textWidth(dc, font, text, length); wide > width && height > 1;
         wide = textWidth(dc, font, text, length)) {
        // Widths grow with the height; a step of at least one pixel ends the search.
        const LONG smaller = height * width / wide;
        height = smaller < height ? smaller : height - 1;
        if (height < 1) height = 1;
        SelectObject(dc, defaultFont);
        DeleteObject(font);
        font = makeFont(face, int(height), 0, weight);
    }
    if (madeHeight) *madeHeight = height;
    return font;
}

void deleteFont(HFONT& font) {
    if (font) DeleteObject(font);
    font = nullptr;
}

LONG margin(LONG width) { return width / 32; }

// Fonts for the entry in hand at this strip size; the guide's only shrinks while the entry lasts.
void ensureFonts(HDC dc, LONG width, LONG height, const char* guide, int guideLength) {
    const LONG room = width - 2 * margin(width);
    const bool fresh = fonts.entrySerial != romaji.entrySerial || fonts.width != width || fonts.height != height ||
                       !fonts.spelling;
    SelectObject(dc, defaultFont);  // none of ours is selected while it is replaced
    if (fresh) {
        releaseRomajiStrip();
        const char* spelling = romajiSpelling();
        const char* reading = romajiReading();
        fonts.spelling = fittingFont(dc, settings.faces[FaceTarget], height * kSpellingShare / 100, FW_BOLD, spelling,
                                     lstrlenA(spelling), room);
        fonts.reading = fittingFont(dc, settings.faces[FaceDefault], height * kReadingShare / 100, FW_DONTCARE,
                                    reading, lstrlenA(reading), room);
        fonts.guideHeight = height * kGuideShare / 100;
        fonts.entrySerial = romaji.entrySerial;
        fonts.width = width;
        fonts.height = height;
    } else if (textWidth(dc, fonts.guide, guide, guideLength) <= room) {
        return;
    }
    deleteFont(fonts.guide);
    fonts.guide = fittingFont(dc, settings.faces[FaceDefault], fonts.guideHeight, FW_DONTCARE, guide, guideLength,
                              room, &fonts.guideHeight);
}

// One line centred across the strip, its cell centred in a box of boxHeight from top.
void drawCentred(HDC dc, HFONT font, const char* text, int length, LONG width, LONG top, LONG boxHeight) {
    SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, length, &extent);
    TextOutA(dc, int((width - extent.cx) / 2), int(top + (boxHeight - extent.cy) / 2), text, length);
}

// The guide's whole line: the letters typed for the entry, then the rest of the spelling.
constexpr int kGuideSize = 2 * kRomajiLettersSize;
int guideLine(char (&guide)[kGuideSize]) {
    const int typed = romaji.letterCount;
    for (int i = 0; i < typed; ++i) guide[i] = romaji.letters[i];
    return typed + romajiEntryGuide(guide + typed, kGuideSize - typed);
}

}  // namespace

void describeRomajiStrip() {
    describeLine(romajiSpelling());
    describeLine(romajiReading());
    char guide[kGuideSize];
    describeLine(guide, guideLine(guide));
}

COLORREF romajiTypedColour() {
    // Three fifths of the way from the window colour to the text colour: black on white gives #666666.
    // The red strip of a miss would swallow that grey, so there it goes as far towards the ink as it
    // must to read.
    const COLORREF text = app.textColour, window = app.windowColour;
    auto mix = [](BYTE t, BYTE w) { return BYTE((3 * t + 2 * w) / 5); };
    const COLORREF grey = RGB(mix(GetRValue(text), GetRValue(window)), mix(GetGValue(text), GetGValue(window)),
                              mix(GetBValue(text), GetBValue(window)));
    return readableOn(grey, stripColour());
}

void drawRomajiStrip(const RECT& area) {
    HDC dc = backBuffer.memoryDC;
    const LONG width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    char guide[kGuideSize];
    const int typed = romaji.letterCount;
    const int guideLength = guideLine(guide);
    SaveDC(dc);
    ensureFonts(dc, width, height, guide, guideLength);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, app.textColour);

    const LONG spellingBox = height * kSpellingShare / 100, readingBox = height * kReadingShare / 100;
    const LONG guideBox = height * kGuideShare / 100, gap = height * kGapShare / 100;
    const LONG spellingTop = area.top + (height - spellingBox - readingBox - guideBox - 2 * gap) / 2;
    const LONG readingTop = spellingTop + spellingBox + gap, guideTop = readingTop + readingBox + gap;
    const char* spelling = romajiSpelling();
    const char* reading = romajiReading();
    drawCentred(dc, fonts.spelling, spelling, lstrlenA(spelling), width, spellingTop, spellingBox);
    drawCentred(dc, fonts.reading, reading, lstrlenA(reading), width, readingTop, readingBox);

    // The guide in two colours: the letters typed, then the rest of the spelling, as one line.
    SelectObject(dc, fonts.guide);
    SIZE whole{}, done{};
    GetTextExtentPoint32A(dc, guide, guideLength, &whole);
    GetTextExtentPoint32A(dc, guide, typed, &done);
    const int left = int((width - whole.cx) / 2), top = int(guideTop + (guideBox - whole.cy) / 2);
    SetTextColor(dc, romajiTypedColour());
    TextOutA(dc, left, top, guide, typed);
    SetTextColor(dc, app.textColour);
    TextOutA(dc, left + done.cx, top, guide + typed, guideLength - typed);
    RestoreDC(dc, -1);
}

void releaseRomajiStrip() {
    deleteFont(fonts.spelling);
    deleteFont(fonts.reading);
    deleteFont(fonts.guide);
}
