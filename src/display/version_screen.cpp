// The version screen: title, version and two credit lines, sized by the width.
#include "display/version_screen.h"

#include "app/application.h"
#include "app/screen_text.h"
#include "app/settings.h"
#include "display/layout.h"
#include "resources/resource_ids.h"

#include <initializer_list>

namespace {

const char kTitle[] = "Tavi Version information";
const char kVersion[] = "Version 0.10β";
const char kCreditPurpose[] = "JIS キーボードのタッチタイピング練習";
const char kCreditHint[] = "正しい指で、あせらず少しずつ";

// Each line's font lives only for its own drawing.
void drawLine(HDC dc, const char* text, DWORD fontHeight, RECT& area, UINT format) {
    const HFONT font = makeFont(settings.faces[FaceDefault], static_cast<int>(fontHeight), 0, FW_DONTCARE);
    const HGDIOBJ previous = SelectObject(dc, font);
    DrawTextA(dc, text, -1, &area, format);
    SelectObject(dc, previous);
    DeleteObject(font);
}

}  // namespace

void drawVersionScreen() {
    const HDC dc = backBuffer.memoryDC;
    const DWORD width = layout.clientWidth;
    const DWORD height = layout.clientHeight;

    usePalette(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, app.textColour);
    SetBkColor(dc, app.windowColour);
    RECT area = clientAreaRect();
    FillRect(dc, &area, app.backgroundBrush);

    drawLine(dc, kTitle, 3 * width / 50, area, DT_CENTER);
    drawLine(dc, kVersion, width / 15, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);

    // The credit band: two lines of height c at the bottom of the window.
    const DWORD creditHeight = 4 * width / 87;
    area.top = static_cast<LONG>(height - 2 * creditHeight);
    const HFONT creditFont = makeFont(settings.faces[FaceDefault], static_cast<int>(creditHeight), 0, FW_DONTCARE);
    const HGDIOBJ previous = SelectObject(dc, creditFont);
    DrawTextA(dc, kCreditPurpose, -1, &area, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    DrawTextA(dc, kCreditHint, -1, &area, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
    SelectObject(dc, previous);
    DeleteObject(creditFont);

    RestoreDC(dc, -1);
    describeScreenOf(IDM_VERSION);
    for (const char* line : {kTitle, kVersion, kCreditPurpose, kCreditHint}) describeLine(line);
    tellScreenReaders();
}
