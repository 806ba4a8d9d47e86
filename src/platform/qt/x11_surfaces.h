// Window surfaces in shared memory that the X server reads itself. Presenting a changed rectangle is
// one request that names it: no second image of the window (Qt's backing store) and no copy into one.
#pragma once

#include "platform/emu/driver.h"

#include <QRegion>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct xcb_connection_t;
struct xcb_rectangle_t;

namespace qtdriver {

// A rectangle of a window (device pixels) that holds one colour, 0x??RRGGBB.
struct SolidFill {
    QRect rect;
    uint32_t pixel;
};

class X11Surfaces {
public:
    // On X11 with MIT-SHM, when a test segment attaches; nullptr elsewhere (other platforms, a remote
    // server that cannot reach our memory, a byte order other than ours), where the backing store shows
    // the surfaces.
    static std::unique_ptr<X11Surfaces> open();
    ~X11Surfaces();
    X11Surfaces(const X11Surfaces&) = delete;
    X11Surfaces& operator=(const X11Surfaces&) = delete;

    // width * height pixels in a segment the server has attached; nullptr when none could be made.
    uint32_t* allocate(int width, int height);
    void release(uint32_t* pixels);

    // A graphics context for the window, or 0 when the window's visual does not read the layer's
    // 0x??RRGGBB pixels as they are (a 24-bit TrueColor visual does).
    uint32_t contextFor(uint32_t window);
    void freeContext(uint32_t context);
    // Fills the window with fills in their order, then puts the part of region (device pixels) the
    // surface covers and fills the rest of region with background (0xRRGGBB), then flushes. False, and
    // nothing sent, when the surface is not in a segment.
    bool put(uint32_t window, uint32_t context, const emu::Surface& surface, const std::vector<SolidFill>& fills,
             const QRegion& region, uint32_t background);

private:
    explicit X11Surfaces(xcb_connection_t* connection) : connection_(connection) {}
    // rects filled with pixel (0x??RRGGBB), unflushed.
    void fill(uint32_t window, uint32_t context, const std::vector<xcb_rectangle_t>& rects, uint32_t pixel);
    // The segment of bytes bytes attached to the server and marked for removal, or nullptr.
    uint32_t* attach(size_t bytes, uint32_t& id);

    xcb_connection_t* connection_;
    std::unordered_map<const uint32_t*, uint32_t> segments_;  // the server's name of each segment
};

}  // namespace qtdriver
