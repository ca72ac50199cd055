/* GDI32: device contexts, mapping, regions, objects, drawing and text. */
#ifndef VURO_WINAPI_GDI_H
#define VURO_WINAPI_GDI_H

#include "base.h"

/* Its top byte is not 0, so no result of RGB() can equal it, not even white. */
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
/* The handle form of the error: -1 at full pointer width, which on 64-bit systems differs from
   GDI_ERROR's 32 set bits. */
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

/* Mapping modes. */
#define MM_TEXT 1
/* In the fixed-unit modes from here to MM_TWIPS, y grows upwards, so drawing below the origin
   takes negative y values. */
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
/* This mode and the next are the ones in which a program sets the extents itself. This one keeps x
   and y units the same size; MM_ANISOTROPIC lets them differ. */
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

/* Graphics modes. */
#define GM_COMPATIBLE 1
/* Lets a font's orientation differ from its escapement; in the compatible mode, text drawing uses
   the escapement for both. */
#define GM_ADVANCED 2

/* Background modes. */
#define TRANSPARENT 1
#define OPAQUE 2

/* Region kinds and combination. */
#define ERROR 0
/* An empty region is a success with its own nonzero code; 0 is kept for failure, so the two must
   not be tested as one. */
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
/* Removes the second region from the first, so here, unlike with AND, OR and XOR, the order of the
   sources matters. */
#define RGN_DIFF 4
#define RGN_COPY 5

/* Stock objects. */
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
/* The colours of DC_BRUSH and DC_PEN come from the DC, through SetDCBrushColor and SetDCPenColor,
   so one handle can paint differently in two DCs. */
#define DC_BRUSH 18
#define DC_PEN 19

/* Object types (GetObjectType). */
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
/* A memory DC has its own type, so a test for "is this a DC" has to accept OBJ_DC as well as
   OBJ_MEMDC. */
#define OBJ_MEMDC 10

/* Pen styles. */
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
/* A pen style is four fields joined by OR. PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT | PS_DASH
   is 0x00012201, and masking it with PS_ENDCAP_MASK gives back 0x200. */
#define PS_STYLE_MASK 0x0000000F
/* Zero, like PS_JOIN_ROUND and PS_COSMETIC, so it cannot be tested as a bit: mask the field and
   compare the result. */
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

/* Polygon fill modes and arc directions. */
#define ALTERNATE 1
/* Matters where an outline crosses itself: a five-pointed star drawn in one stroke has its centre
   filled under WINDING and left empty under ALTERNATE. */
#define WINDING 2
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2

/* Flood fill types. */
#define FLOODFILLBORDER 0
/* Fills while pixels have the given colour; FLOODFILLBORDER instead fills until it meets that
   colour. */
#define FLOODFILLSURFACE 1

/* Raster operations. */
#define SRCCOPY 0x00CC0020
/* Bits 16 to 23 are the truth table of the operation, found by applying it to 0xF0 for the
   pattern, 0xCC for the source and 0xAA for the destination. SRCPAINT is 0xCC | 0xAA = 0xEE, and
   SRCAND is 0xCC & 0xAA = 0x88. */
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define NOTSRCCOPY 0x00330008
#define DSTINVERT 0x00550009
#define PATCOPY 0x00F00021
#define PATINVERT 0x005A0049
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define NOTSRCERASE 0x001100A6
#define SRCERASE 0x00440328
#define PATPAINT 0x00FB0A09

/* Stretch modes. */
#define BLACKONWHITE 1
/* When rows or columns are merged, WHITEONBLACK combines them with OR and BLACKONWHITE with AND;
   COLORONCOLOR drops the surplus ones, and HALFTONE averages. */
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

/* Device-independent bitmaps: compressions, colour table kinds, CreateDIBitmap's option. */
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
/* The colours are described by three DWORD masks, for red, green and blue, instead of a fixed
   layout. */
#define BI_BITFIELDS 3L
#define DIB_RGB_COLORS 0
/* The colour table then holds 16-bit palette indices instead of RGBQUADs, so 256 entries take 512
   bytes and not 1024. */
#define DIB_PAL_COLORS 1
#define DIB_PAL_INDICES 2
#define CBM_INIT 0x04L

/* Text alignment. */
#define TA_NOUPDATECP 0
/* Text starts at the DC's current position, and the x and y of the call are ignored; drawing then
   moves that position. */
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
/* Contains the TA_RIGHT bit (6 is 4 + 2), so a bare test for TA_RIGHT also matches centred text.
   Mask with TA_CENTER first, then compare. */
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
/* Contains the TA_BOTTOM bit (24 is 16 + 8), so the vertical part too must be masked and compared
   as a whole. */
#define TA_BASELINE 24

/* Font weights, character sets, precisions, qualities, pitches and families. */
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
/* Also what GetTextCharset returns when the DC has no usable font, so as a result it does not
   prove that a font was found. */
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 16
#define CLIP_TT_ALWAYS 32
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
/* Also put in place of the font's own quality when the target DC is monochrome. */
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
/* The pitch takes the low bits and the family the high four, so both share one byte: FIXED_PITCH |
   FF_MODERN is 0x31. */
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
/* Counts the terminating null, so a face name has at most 31 characters. */
#define LF_FACESIZE 32

/* GetTextMetricsA fills this with lengths in logical units, so they change with the DC's mapping.
   The weight, the aspect values and the character codes are copied unscaled. */
typedef struct tagTEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICA, *LPTEXTMETRICA;

/* Brush styles and hatches. */
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

/* Binary raster operations (mix modes). */
#define R2_BLACK 1
/* A mix code less one is a truth table over pen and destination, bit 3 standing for both set and
   bit 0 for neither. R2_COPYPEN gives 12, binary 1100: the result follows the pen. R2_XORPEN gives
   6, binary 0110. */
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

/* GetDeviceCaps indices. */
#define HORZSIZE 4
/* The SIZE indices report millimetres, the RES indices pixels. */
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
/* Used to turn a point size into a font height: 12 points at 96 pixels per inch are 12 * 96 / 72 =
   16 pixels, passed as -16 for a character height. */
#define LOGPIXELSY 90

/* Colour values with a meaning in the top byte. */
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))

typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    /* The distance in bytes from one row to the next, padding included; step through rows by this
       and not by the width. */
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagRGBQUAD {
    /* Blue comes first, while a COLORREF has red in its low byte, so copying one into the other
       swaps red and blue. */
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFOHEADER {
    /* Tells the header kinds apart: 40 for this one, 12 for BITMAPCOREHEADER. It has to be set
       before the structure is passed in. */
    DWORD biSize;
    LONG biWidth;
    /* Positive for rows stored from the bottom up, negative for rows from the top down; take the
       magnitude before computing sizes. */
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    /* With 8 bits per pixel or fewer, 0 means a full table: 256 entries at 8 bits. */
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    /* Declared with one entry but used as the start of a longer table: with 256 colours the block
       takes 40 + 256 * 4 = 1064 bytes, so sizeof(BITMAPINFO) is too small to allocate. */
    RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

/* The older 12-byte header of a DIB and its colour table of three-byte entries. */
typedef struct tagRGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
} RGBTRIPLE, *PRGBTRIPLE, *LPRGBTRIPLE;

typedef struct tagBITMAPCOREHEADER {
    DWORD bcSize;
    /* Width and height are unsigned here, so this header cannot express a top-down bitmap by a
       negative height. */
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
} BITMAPCOREHEADER, *PBITMAPCOREHEADER, *LPBITMAPCOREHEADER;

typedef struct tagBITMAPCOREINFO {
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
} BITMAPCOREINFO, *PBITMAPCOREINFO, *LPBITMAPCOREINFO;

/* The start of a .bmp file; packed to 2 bytes as in the file (14 bytes). */
#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    /* Without the packing this would move from offset 2 to offset 4, the structure would grow to
       16 bytes, and reading it straight from a file would go wrong. */
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    /* Counted from the start of the file: 14 + 40 = 54 for a 24-bit image with a 40-byte header
       and no colour table. */
    DWORD bfOffBits;
} BITMAPFILEHEADER, *PBITMAPFILEHEADER, *LPBITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagDIBSECTION {
    /* First in the structure, so a caller that knows only BITMAP can read the start of a
       DIBSECTION. */
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

typedef struct tagLOGPEN {
    UINT lopnStyle;
    /* A POINT of which x alone holds the width; y is ignored. */
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagEXTLOGPEN {
    DWORD elpPenStyle;
    DWORD elpWidth;
    UINT elpBrushStyle;
    COLORREF elpColor;
    ULONG_PTR elpHatch;
    DWORD elpNumEntries;
    /* The first of elpNumEntries dash and gap lengths, so a user-styled pen needs a buffer larger
       than this structure. */
    DWORD elpStyleEntry[1];
} EXTLOGPEN, *PEXTLOGPEN, *LPEXTLOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    /* Its meaning depends on lbStyle: an HS_ value for BS_HATCHED, a bitmap handle for BS_PATTERN,
       nothing for BS_SOLID. */
    ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGFONTA {
    /* Positive asks for a cell height, negative for a character height, and 0 for the default
       size. Scaling keeps the sign, and a nonzero height does not shrink below one pixel. */
    LONG lfHeight;
    LONG lfWidth;
    /* In tenths of a degree, counter-clockwise: 900 makes the run climb straight up. */
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;

VURO_EXTERN_C_BEGIN

/* Device contexts and their state. */
HDC WINAPI CreateCompatibleDC(HDC dc);
BOOL WINAPI DeleteDC(HDC dc);
int WINAPI GetDeviceCaps(HDC dc, int index);
DWORD WINAPI GetObjectType(HGDIOBJ object);
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
int WINAPI SetGraphicsMode(HDC dc, int mode);
int WINAPI GetGraphicsMode(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
/* Like the other setters of DC state here, returns the previous value, so that a caller can put it
   back afterwards. */
COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
COLORREF WINAPI GetBkColor(HDC dc);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
COLORREF WINAPI GetTextColor(HDC dc);
UINT WINAPI SetTextAlign(HDC dc, UINT align);
UINT WINAPI GetTextAlign(HDC dc);

/* Mapping. */
int WINAPI SetMapMode(HDC dc, int mode);
int WINAPI GetMapMode(HDC dc);
BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT origin);
typedef void(CALLBACK* LINEDDAPROC)(int x, int y, LPARAM data);
BOOL WINAPI LineDDA(int x0, int y0, int x1, int y1, LINEDDAPROC visit, LPARAM data);
COLORREF WINAPI GetNearestColor(HDC dc, COLORREF colour);
BOOL WINAPI OffsetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI OffsetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
/* Each extent is multiplied by its numerator and then divided by its denominator: 100 with 3 and 2
   becomes 150. A denominator must not be 0. */
BOOL WINAPI ScaleViewportExtEx(HDC dc, int x_num, int x_denom, int y_num, int y_denom,
                               LPSIZE previous);
BOOL WINAPI ScaleWindowExtEx(HDC dc, int x_num, int x_denom, int y_num, int y_denom,
                             LPSIZE previous);
BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, LPSIZE previous);
BOOL WINAPI GetWindowExtEx(HDC dc, LPSIZE extent);
BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, LPSIZE previous);
BOOL WINAPI GetViewportExtEx(HDC dc, LPSIZE extent);
/* Converts the points in place, so keep a copy if the device values are still needed. */
BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count);
BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count);

/* Regions and clipping. */
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
int WINAPI OffsetRgn(HRGN region, int x, int y);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
BOOL WINAPI RectInRegion(HRGN region, const RECT* rect);
BOOL WINAPI EqualRgn(HRGN a, HRGN b);
BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL WINAPI FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL WINAPI PaintRgn(HDC dc, HRGN region);
BOOL WINAPI InvertRgn(HDC dc, HRGN region);
/* The destination must be an existing region, whose old contents are replaced; it may also be one
   of the sources. */
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int WINAPI GetRgnBox(HRGN region, LPRECT box);
/* The DC takes a copy, so the caller still owns the region and deletes it. A null region removes
   the clipping. */
int WINAPI SelectClipRgn(HDC dc, HRGN region);
int WINAPI GetClipBox(HDC dc, LPRECT box);
BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int WINAPI OffsetClipRgn(HDC dc, int x, int y);
/* Its result is not a region kind: 1 means a clip region was copied, 0 that the DC has none, and
   -1 an error. */
int WINAPI GetClipRgn(HDC dc, HRGN region);
BOOL WINAPI PtVisible(HDC dc, int x, int y);
BOOL WINAPI RectVisible(HDC dc, const RECT* rect);

/* Objects. */
HPEN WINAPI CreatePen(int style, int width, COLORREF colour);
HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strike_out, DWORD charset,
                         DWORD out_precision, DWORD clip_precision, DWORD quality,
                         DWORD pitch_and_family, LPCSTR face_name);
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
/* Pass the screen or window DC here: a new memory DC holds a one-bit bitmap, so a bitmap made
   compatible with it is monochrome. */
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel,
                            const void* bits);
/* The memory returned through `bits` belongs to the bitmap when no section is given, and goes away
   with DeleteObject. */
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD offset);
HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage);
int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
                     UINT usage);
int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                     const BITMAPINFO* info, UINT usage);
/* Call this before touching the memory of a DIB section directly, so that drawing still queued
   does not land afterwards. */
BOOL WINAPI GdiFlush(void);
HGDIOBJ WINAPI GetStockObject(int index);
/* Returns the object it replaces. Keep that and select it back before deleting your own, since an
   object must not be deleted while a DC uses it. For a region the result is a region kind. */
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);
int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer);

/* Drawing. */
BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int x_source,
                   int y_source, DWORD rop);
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL WINAPI StretchBlt(HDC destination, int x, int y, int width, int height, HDC source,
                       int x_source, int y_source, int width_source, int height_source, DWORD rop);
/* Puts the table byte of `back` above the code of `fore`: MAKEROP4(SRCCOPY, PATCOPY) is
   0xF0CC0020. MaskBlt uses `fore` where the mask is 1 and `back` where it is 0. */
#define MAKEROP4(fore, back) ((DWORD)((((back) << 8) & 0xFF000000) | (fore)))
BOOL WINAPI MaskBlt(HDC destination, int x, int y, int width, int height, HDC source, int x_source,
                    int y_source, HBITMAP mask, int x_mask, int y_mask, DWORD rop);
/* Gradient fills: corners with 16-bit channels, and the rectangles or triangles between them. */
typedef unsigned short COLOR16;
typedef struct _TRIVERTEX {
    LONG x;
    LONG y;
    /* Channels have 16 bits with the usual 8-bit value in the high byte, so 0x80 is written as
       0x8000. */
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
} TRIVERTEX, *PTRIVERTEX, *LPTRIVERTEX;
typedef struct _GRADIENT_RECT {
    /* An index into the vertex array, not a coordinate, so that meshes can share corners. */
    ULONG UpperLeft;
    ULONG LowerRight;
} GRADIENT_RECT, *PGRADIENT_RECT, *LPGRADIENT_RECT;
typedef struct _GRADIENT_TRIANGLE {
    ULONG Vertex1;
    ULONG Vertex2;
    ULONG Vertex3;
} GRADIENT_TRIANGLE, *PGRADIENT_TRIANGLE, *LPGRADIENT_TRIANGLE;
#define GRADIENT_FILL_RECT_H 0x00000000
#define GRADIENT_FILL_RECT_V 0x00000001
#define GRADIENT_FILL_TRIANGLE 0x00000002

/* AlphaBlend belongs to MSIMG32 on Windows too. */
typedef struct _BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    /* Applied on top of any per-pixel alpha; 255 leaves the source at full strength. */
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
} BLENDFUNCTION, *PBLENDFUNCTION;
#define AC_SRC_OVER 0x00
/* The source colours must already be multiplied by their alpha: half-transparent pure red is
   stored as red 128 with alpha 128. */
#define AC_SRC_ALPHA 0x01
BOOL WINAPI AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source,
                       int x_source, int y_source, int width_source, int height_source,
                       BLENDFUNCTION blend);

/* GradientFill belongs to MSIMG32 on Windows, as TransparentBlt does (link -lmsimg32 there). */
BOOL WINAPI GradientFill(HDC dc, PTRIVERTEX vertices, ULONG vertex_count, PVOID mesh,
                         ULONG mesh_count, ULONG mode);

/* TransparentBlt belongs to MSIMG32 on Windows (link -lmsimg32 there). */
BOOL WINAPI TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source,
                           int x_source, int y_source, int width_source, int height_source,
                           UINT transparent);
int WINAPI SetStretchBltMode(HDC dc, int mode);
int WINAPI GetStretchBltMode(HDC dc);
int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int x_source,
                             int y_source, UINT start, UINT lines, const void* bits,
                             const BITMAPINFO* info, UINT usage);
int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int x_source, int y_source,
                         int width_source, int height_source, const void* bits,
                         const BITMAPINFO* info, UINT usage, DWORD rop);
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
/* FillRect belongs to USER32 on Windows; it is declared here with the other drawing calls. */
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
/* Draws up to the end point without that last pixel, then makes it the current position, so joined
   lines do not paint a corner twice. */
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT position);
BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type);
BOOL WINAPI FloodFill(HDC dc, int x, int y, COLORREF colour);

/* Saved states. */
int WINAPI SaveDC(HDC dc);
/* A positive level is a number returned by SaveDC, a negative one counts back from now, so -1 is
   the latest. States saved after the restored one are discarded. */
BOOL WINAPI RestoreDC(HDC dc, int level);

/* Mix modes, brushes and the brush origin. */
int WINAPI SetROP2(HDC dc, int mode);
int WINAPI GetROP2(HDC dc);
HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF colour);
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetBrushOrgEx(HDC dc, LPPOINT origin);
COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF colour);
COLORREF WINAPI GetDCPenColor(HDC dc);
COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF colour);
COLORREF WINAPI GetDCBrushColor(HDC dc);
BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF colour);
int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush); /* USER32 on Windows */
BOOL WINAPI InvertRect(HDC dc, const RECT* rect);             /* USER32 on Windows */
/* Drawn by XOR, so a second call with the same rectangle erases it. */
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);          /* USER32 on Windows */

/* Pens, lines, polygons, arcs and curves. */
HPEN WINAPI CreatePenIndirect(const LOGPEN* pen);
HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD count,
                         const DWORD* entries);
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
/* Starts from the current position and moves it to the last point; Polyline does neither. */
BOOL WINAPI PolylineTo(HDC dc, const POINT* points, DWORD count);
BOOL WINAPI PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
BOOL WINAPI PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
int WINAPI SetPolyFillMode(HDC dc, int mode);
int WINAPI GetPolyFillMode(HDC dc);
BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
/* The start and end points need not lie on the curve: the arc runs between the rays from the
   centre of the box through them. */
BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                int x_end, int y_end);
BOOL WINAPI ArcTo(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                  int x_end, int y_end);
BOOL WINAPI Chord(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                  int x_end, int y_end);
BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                int x_end, int y_end);
BOOL WINAPI AngleArc(HDC dc, int x, int y, DWORD radius, FLOAT start_angle, FLOAT sweep_angle);
int WINAPI SetArcDirection(HDC dc, int direction);
int WINAPI GetArcDirection(HDC dc);
/* Takes one start point and three more for each curve, so two curves need 7 points; PolyBezierTo
   starts from the current position and needs 6. */
BOOL WINAPI PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL WINAPI PolyBezierTo(HDC dc, const POINT* points, DWORD count);

/* Regions of figures. */
HRGN WINAPI CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateEllipticRgnIndirect(const RECT* rect);
HRGN WINAPI CreatePolygonRgn(const POINT* points, int count, int mode);
HRGN WINAPI CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int mode);
HRGN WINAPI CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);

VURO_EXTERN_C_END

#endif
