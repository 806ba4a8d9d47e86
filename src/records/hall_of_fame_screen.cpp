// The hall-of-fame screen: a heading and two lines per entry of one table.
#include "records/hall_of_fame_screen.h"

#include "app/application.h"
#include "app/screen_text.h"
#include "app/settings.h"
#include "display/layout.h"
#include "drill/finish.h"
#include "drill/ranks.h"
#include "records/record_file.h"

namespace {

constexpr int kLineSize = 256;

// The first five characters (ten bytes) of the name dialog's caption for the same table.
constexpr int kHeadingLength = 10;

void drawHeading(HDC dc, int table, LONG headingHeight) {
    const HFONT font = makeFont(settings.faces[FaceDefault], headingHeight,
                                static_cast<LONG>(layout.clientWidth) / 10, FW_HEAVY);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT area = clientAreaRect();
    DrawTextA(dc, hallOfFameCaption[table == 0 ? 0 : 1], kHeadingLength, &area,
              DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    SelectObject(dc, previous);
    DeleteObject(font);
}

// Place, rank title and name on the first line; the figures below it.
void drawEntry(HDC dc, const HallOfFameEntry& entry, int place, LONG y, LONG lineHeight) {
    const uint64_t speed = runSpeed(entry.keyCount, entry.timeMs);
    char line[kLineSize];
    wsprintfA(line, "%d.%s%s", place, lookupRank(speed).title, entry.name);
    TextOutA(dc, 0, y, line, lstrlenA(line));
    describeLine(line);
    wsprintfA(line, "秒間 %2lu.%03luキー 全%3luキー %3lu.%03lu秒", static_cast<DWORD>(speed / 1000),
              static_cast<DWORD>(speed % 1000), static_cast<DWORD>(entry.keyCount), entry.timeMs / 1000,
              entry.timeMs % 1000);
    TextOutA(dc, 10, y + lineHeight, line, lstrlenA(line));
    describeLine(line);
}

}  // namespace

void drawHallOfFame(int table) {
    const HDC dc = backBuffer.memoryDC;
    const LONG width = static_cast<LONG>(layout.clientWidth);
    const LONG height = static_cast<LONG>(layout.clientHeight);
    const HallOfFameEntry* entries = table == 0 ? hallOfFame.atoz : hallOfFame.other;

    usePalette(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, app.textColour);
    const RECT area = clientAreaRect();
    FillRect(dc, &area, app.backgroundBrush);

    const LONG headingHeight = width / 6;
    describeScreen(hallOfFameCaption[table == 0 ? 0 : 1], kHeadingLength);
    drawHeading(dc, table, headingHeight);

    // Ten lines below the heading, two per entry. A window wider than six times
    // its height gives a negative line height, which makeFont takes as a
    // character height; the entries then climb upward from the heading.
    const LONG lineHeight = (height - headingHeight) / 10;
    const HFONT listFont = makeFont(settings.faces[FaceMessage], lineHeight, 0, FW_DONTCARE);
    SelectObject(dc, listFont);
    LONG y = headingHeight;
    for (int i = 0; i < kTableSize && entries[i].name[0] != '\0'; ++i) {
        drawEntry(dc, entries[i], i + 1, y, lineHeight);
        y += 2 * lineHeight;
    }
    tellScreenReaders();
    RestoreDC(dc, -1);
    DeleteObject(listFont);
}
