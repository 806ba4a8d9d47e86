// The result screen: rank title, comment, figures of the run and the hint.
#include "display/result_screen.h"

#include "app/application.h"
#include "app/screen_text.h"
#include "app/settings.h"
#include "display/layout.h"
#include "drill/drill_state.h"
#include "drill/finish.h"

namespace {

const char kHint[] = "Enter を押してね";
const char kScreenName[] = "結果";

// The lines in the order the eye takes them, top to bottom.
void describe(const RankEntry& rank) {
    describeScreen(kScreenName);
    describeLine(rank.title);
    describeLine(rank.comment);
    describeLine(finish.resultLine);
    if (drill.misses) describeLine(finish.missLine);
    describeLine(kHint);
    tellScreenReaders();
}

void drawLine(const char* text, int left, int top, int right, int bottom, UINT format) {
    RECT r = {left, top, right, bottom};
    DrawTextA(backBuffer.memoryDC, text, -1, &r, format | DT_SINGLELINE | DT_NOCLIP);
}

int cellHeight(HDC dc) {
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
}

}  // namespace

// Every size follows the client area and the lengths of the texts, so the
// screen is drawn again on every resize.
void drawResultScreen() {
    HDC dc = backBuffer.memoryDC;
    const int width = int(layout.clientWidth);
    const int height = int(layout.clientHeight);
    const int stripBottom = layout.keyboardTop;
    const RankEntry& rank = *finish.currentRank;

    HFONT titleFont = makeFont(settings.faces[FaceResult], stripBottom, width / lstrlenA(rank.title), FW_HEAVY);
    HFONT lineFont = makeFont(settings.faces[FaceDefault], (width * 5 / lstrlenA(finish.resultLine)) / 3, 0,
                              FW_DONTCARE);
    HFONT hintFont = makeFont(settings.faces[FaceDefault], 0, 0, FW_DONTCARE);

    usePalette(dc);
    SetBkColor(dc, app.windowColour);
    SetTextColor(dc, app.textColour);
    RECT all = clientAreaRect();
    FillRect(dc, &all, app.backgroundBrush);

    SelectObject(dc, titleFont);
    drawLine(rank.title, 0, 0, width, stripBottom, DT_CENTER);

    SelectObject(dc, hintFont);
    const int hintTop = height - cellHeight(dc);
    drawLine(kHint, 0, hintTop, width, height, DT_RIGHT);

    SelectObject(dc, lineFont);
    const int lineHeight = cellHeight(dc);
    const int blockHeight = drill.misses ? 2 * lineHeight : lineHeight;
    int commentHeight = 2 * width / lstrlenA(rank.comment);
    const int room = hintTop - stripBottom - blockHeight;
    if (room < commentHeight) commentHeight = room;
    // Centres the block between the comment and the hint.
    const int blockTop = (commentHeight + stripBottom + hintTop - blockHeight) / 2;
    drawLine(finish.resultLine, 0, blockTop, width, blockTop + blockHeight, DT_CENTER);
    if (drill.misses) drawLine(finish.missLine, 0, blockTop, width, blockTop + blockHeight, DT_CENTER | DT_BOTTOM);

    HFONT commentFont = makeFont(settings.faces[FaceMessage], commentHeight, 0, FW_DONTCARE);
    SelectObject(dc, commentFont);
    drawLine(rank.comment, 0, stripBottom + 1, width, blockTop, DT_CENTER);

    RestoreDC(dc, -1);
    describe(rank);
    DeleteObject(titleFont);
    DeleteObject(hintFont);
    DeleteObject(lineFont);
    DeleteObject(commentFont);
}
