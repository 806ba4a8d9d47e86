#include "platform/qt/x11_surfaces.h"

#include <QGuiApplication>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#include <vector>

namespace qtdriver {
namespace {

constexpr uint8_t kDepth = 24;

// The layer's pixels as a ZPixmap reads them: 32 bits each in our byte order, red in bits 16-23.
bool takesOurPixels(const xcb_visualtype_t& visual) {
    return visual._class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.red_mask == 0xFF0000 &&
           visual.green_mask == 0xFF00 && visual.blue_mask == 0xFF;
}

bool depthIs32Bits(const xcb_setup_t* setup) {
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format))
        if (format.data->depth == kDepth) return format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
    return false;
}

xcb_rectangle_t rectangleOf(const QRect& r) {
    return xcb_rectangle_t{int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())};
}

}  // namespace

std::unique_ptr<X11Surfaces> X11Surfaces::open() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t ourOrder =
        std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (!shm || !shm->present || setup->image_byte_order != ourOrder || !depthIs32Bits(setup)) return nullptr;
    std::unique_ptr<X11Surfaces> surfaces(new X11Surfaces(connection));
    // A server on another machine has the extension but cannot attach our memory.
    uint32_t* probe = surfaces->allocate(1, 1);
    if (!probe) return nullptr;
    surfaces->release(probe);
    return surfaces;
}

X11Surfaces::~X11Surfaces() {
    for (const auto& [pixels, segment] : segments_) {
        xcb_shm_detach(connection_, segment);
        shmdt(pixels);
    }
    xcb_flush(connection_);
}

uint32_t* X11Surfaces::attach(size_t bytes, uint32_t& id) {
    const int memory = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (memory < 0) return nullptr;
    void* address = shmat(memory, nullptr, 0);
    bool attached = false;
    if (address != reinterpret_cast<void*>(-1)) {
        id = xcb_generate_id(connection_);
        xcb_generic_error_t* error = xcb_request_check(connection_, xcb_shm_attach_checked(connection_, id, memory, 1));
        attached = !error;
        std::free(error);
    }
    // Marked for removal once the server holds it (or failed to): the system frees it when both have let
    // go, however the process ends.
    shmctl(memory, IPC_RMID, nullptr);
    // The layer whitens every pixel at once: faulting the fresh pages in with one call is a third faster
    // than one fault for each page (kernels without MADV_POPULATE_WRITE refuse it, and the faults come).
#ifdef MADV_POPULATE_WRITE
    if (attached) madvise(address, bytes, MADV_POPULATE_WRITE);
#endif
    if (attached) return static_cast<uint32_t*>(address);
    if (address != reinterpret_cast<void*>(-1)) shmdt(address);
    return nullptr;
}

uint32_t* X11Surfaces::allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > UINT16_MAX || height > UINT16_MAX) return nullptr;
    const size_t bytes = size_t(width) * size_t(height) * sizeof(uint32_t);
    uint32_t id = 0;
    uint32_t* pixels = attach(bytes, id);
    if (pixels) segments_.emplace(pixels, id);
    return pixels;
}

void X11Surfaces::release(uint32_t* pixels) {
    auto found = segments_.find(pixels);
    if (found == segments_.end()) return;
    // The server reads the segment for the puts queued before the detach, from its own mapping.
    xcb_shm_detach(connection_, found->second);
    shmdt(pixels);
    segments_.erase(found);
}

uint32_t X11Surfaces::contextFor(uint32_t window) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    if (!attributes) return 0;
    const xcb_visualid_t visualId = attributes->visual;
    std::free(attributes);
    bool usable = false;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screen.rem && !usable;
         xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem && !usable;
             xcb_depth_next(&depth))
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
                if (visual.data->visual_id == visualId) {
                    usable = depth.data->depth == kDepth && takesOurPixels(*visual.data);
                    break;
                }
    if (!usable) return 0;
    const uint32_t context = xcb_generate_id(connection_);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection_, context, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return context;
}

void X11Surfaces::freeContext(uint32_t context) {
    if (context) xcb_free_gc(connection_, context);
}

void X11Surfaces::fill(uint32_t window, uint32_t context, const std::vector<xcb_rectangle_t>& rects, uint32_t pixel) {
    if (rects.empty()) return;
    const uint32_t foreground = pixel & 0xFFFFFFu;
    xcb_change_gc(connection_, context, XCB_GC_FOREGROUND, &foreground);
    xcb_poly_fill_rectangle(connection_, window, context, uint32_t(rects.size()), rects.data());
}

bool X11Surfaces::put(uint32_t window, uint32_t context, const emu::Surface& surface,
                      const std::vector<SolidFill>& fills, const QRegion& region, uint32_t background) {
    const QRect whole(0, 0, surface.width, surface.height);
    const auto found = segments_.find(surface.pixels);
    if (!whole.isEmpty() && found == segments_.end()) return false;
    // The server fills without reading our memory. One request a rectangle, as with the puts: the
    // server reports a request's damage once all of it is drawn, so the first rows show sooner.
    for (const SolidFill& solid : fills)
        if (const QRect part = solid.rect.intersected(whole); !part.isEmpty())
            fill(window, context, {rectangleOf(part)}, solid.pixel);
    for (const QRect& part : whole.isEmpty() ? QRegion() : region.intersected(whole))
        xcb_shm_put_image(connection_, window, context, uint16_t(surface.width), uint16_t(surface.height),
                          uint16_t(part.x()), uint16_t(part.y()), uint16_t(part.width()), uint16_t(part.height()),
                          int16_t(part.x()), int16_t(part.y()), kDepth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                          found->second, 0);
    // Until the layer has caught up with a resize, the rest is background.
    std::vector<xcb_rectangle_t> rest;
    for (const QRect& part : region.subtracted(whole)) rest.push_back(rectangleOf(part));
    fill(window, context, rest, background);
    xcb_flush(connection_);
    return true;
}

}  // namespace qtdriver
