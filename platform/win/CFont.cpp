/*
 * Creates GDI fonts from tenth-point sizes or ready descriptions, and finds the object behind a
 * handle. Successful creation runs through Attach, which records the handle in Owners;
 * DeleteObject removes the record, and FromHandle searches there before trying the stock fonts.
 */
#include "CFont.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "CDC.h"
#include "WinGdi.h"

IMPLEMENT_DYNAMIC(CFont, CObject)

namespace {

// Point sizes are in tenths of a point, 72 points to the inch.
constexpr int kTenthPointsPerInch = 720;
// The screen's logical resolution, for conversions without a DC.
constexpr int kScreenPixelsPerInch = 96;
constexpr int kStockFonts[] = {SYSTEM_FONT, DEFAULT_GUI_FONT};

std::unordered_map<HFONT, CFont*>& Owners()
{
    // Never freed, so that a CFont of static lifetime can still take out its record while the
    // process exits.
    static auto* owners = new std::unordered_map<HFONT, CFont*>;
    return *owners;
}

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

CFont* StockWrapper(HFONT font)
{
    static std::unordered_map<HFONT, std::unique_ptr<CFont>>* wrappers = nullptr;
    for (const int index : kStockFonts) {
        if (GetStockObject(index) != font)
            continue;
        if (wrappers == nullptr)
            wrappers = new std::unordered_map<HFONT, std::unique_ptr<CFont>>;
        auto& wrapper = (*wrappers)[font];
        if (!wrapper) {
            wrapper = std::make_unique<CFont>();
            wrapper->m_hObject = font;  // stock fonts survive DeleteObject anyway
        }
        return wrapper.get();
    }
    return nullptr;
}

}  // namespace

CFont::~CFont()
{
    DeleteObject();
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc)
{
    LOGFONTA lf{};
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The copy stops one short of the zeroed array's end, so a longer name is cut but stays
    // terminated.
    if (faceName != nullptr)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lf, CDC* dc)
{
    if (lf == nullptr)
        return FALSE;
    const int pixelsPerInch = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSY) : kScreenPixelsPerInch;
    LOGFONTA pixels = *lf;
    // A negative height means character height rather than cell height. For example, 120 tenths at
    // 96 pixels per inch is 96 * 120 / 720 = 16, stored as -16.
    pixels.lfHeight = -std::abs(MulDiv(pixelsPerInch, lf->lfHeight, kTenthPointsPerInch));
    return CreateFontIndirect(&pixels);
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lf)
{
    return Attach(CreateFontIndirectA(lf));
}

BOOL CFont::Attach(HFONT font)
{
    // Attach owns the handle from the call on: when this object already holds a font, the new one
    // is deleted here, or it would leak.
    if (font == nullptr || m_hObject != nullptr) {
        ::DeleteObject(font);
        return FALSE;
    }
    m_hObject = font;
    Owners()[font] = this;
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // The record goes before the handle does, since GDI may give the same value to a later font.
    Owners().erase(m_hObject);
    const HFONT font = m_hObject;
    m_hObject = nullptr;
    return ::DeleteObject(font);
}

CFont* CFont::FromHandle(HFONT font)
{
    if (font == nullptr)
        return nullptr;
    const auto it = Owners().find(font);
    return it != Owners().end() ? it->second : StockWrapper(font);
}
