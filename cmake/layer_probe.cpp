// Compiled with one layer's include root and settings (see win32/CMakeLists.txt), from a folder
// that holds no layer: a layer folder is reachable just when the layer may use it, so an include
// of any other layer cannot compile.
#if __has_include("kernel/trace.h") != VURO_SEES_kernel
#error "the include root shows kernel/ against the layer's rules"
#endif
#if __has_include("raster/surface.h") != VURO_SEES_raster
#error "the include root shows raster/ against the layer's rules"
#endif
#if __has_include("text/font_set.h") != VURO_SEES_text
#error "the include root shows text/ against the layer's rules"
#endif
#if __has_include("gdi/dc.h") != VURO_SEES_gdi
#error "the include root shows gdi/ against the layer's rules"
#endif
#if __has_include("display/display.h") != VURO_SEES_display
#error "the include root shows display/ against the layer's rules"
#endif
#if __has_include("user/windows/window_manager.h") != VURO_SEES_user
#error "the include root shows user/ against the layer's rules"
#endif
