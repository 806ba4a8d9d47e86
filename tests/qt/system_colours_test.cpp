// GetSysColor on the desktop driver: each index from the palette role that
// plays its part on Windows, so that a window's content is white in a light
// theme (Qt's Base, not the dialog-face grey of Window) and stays readable in
// a dark one.
#include "platform/qt/qt_driver.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

struct ColourCase {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

const ColourCase kColourCases[] = {
    {COLOR_WINDOW, QPalette::Active, QPalette::Base},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
    {COLOR_MENU, QPalette::Active, QPalette::Window},
    {COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text},
};

TEST(SystemColours, ComeFromThePaletteRoleOfTheirPart) {
    // A dark palette with a different colour in every role.
    QPalette palette;
    int shade = 10;
    for (const ColourCase& c : kColourCases) {
        palette.setColor(QPalette::Active, c.role, QColor(shade, 255 - shade, 40));
        palette.setColor(QPalette::Inactive, c.role, QColor(shade, 255 - shade, 40));
        palette.setColor(QPalette::Disabled, c.role, QColor(shade + 5, 250 - shade, 60));
        shade += 20;
    }
    QApplication::setPalette(palette);
    qtdriver::QtDriver driver(qApp);
    for (const ColourCase& c : kColourCases) {
        const QColor expected = palette.color(c.group, c.role);
        EXPECT_EQ(driver.sysColour(c.index), RGB(expected.red(), expected.green(), expected.blue()))
            << "index " << c.index;
    }
}

}  // namespace
