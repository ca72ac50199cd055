// LoadImageA for bitmaps from .bmp files.
#include "gdi/dib_bitmap.h"
#include "kernel/layer_lock.h"
#include "kernel/trace.h"
#include "user/dialogs/bmp_file.h"

namespace trace = vuro::trace;

// The file is read whole, parsed, then made into a bitmap. A failed read keeps the last error that
// read_regular_file set; bytes that do not parse give ERROR_INVALID_DATA.
extern "C" HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width,
                                    int height, UINT flags) {
    const vuro::layer_lock::guard in_call;
    trace::writef(trace::channel::gdi, "LoadImageA(%p, %s, %u, %d, %d, %#x)",
                  static_cast<void*>(instance), name ? name : "(null)", type, width, height, flags);
    // The program has no resources to load from.
    if (!(flags & LR_LOADFROMFILE)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Zero sizes pass and are handed on as they are.
    if (!name || type != IMAGE_BITMAP || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto file = vuro::user::read_regular_file(name);
    if (!file) return nullptr;
    const auto image = vuro::user::parse_bmp(*file);
    if (!image) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    using kind = vuro::gdi::dib_bitmap_kind;
    // LR_CREATEDIBSECTION wins when LR_MONOCHROME is given too.
    const kind k = (flags & LR_CREATEDIBSECTION) ? kind::section
                   : (flags & LR_MONOCHROME)     ? kind::monochrome
                                                 : kind::screen;
    // The pixels still lie in the bytes of the file read above, which must therefore live until
    // this call returns.
    return vuro::gdi::bitmap_from_dib(image->header(), image->bits.data(), image->bits.size(), k,
                                      width, height);
}
