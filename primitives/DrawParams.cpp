/*
 * Holds the settings of a drawing pass together with a stack on which they can be saved and
 * restored. The stack is bound to the object that owns it, and most stack methods here simply
 * forward to it. Assign and IsEqual deal with the pass state, while CopyAll takes four further
 * options as well.
 */
#include "DrawParams.h"

namespace {

// Render-mode bits in the model's order, which is not the order of the fields.
constexpr int kSurfaceBit = 1 << 0;
constexpr int kOutlineBit = 1 << 1;
constexpr int kWireFrameBit = 1 << 2;
constexpr int kRenderBit3 = 1 << 3;

BYTE Bit(int bits, int mask) {
    return (bits & mask) != 0 ? 1 : 0;
}

}  // namespace

CDrawParams::CDrawParams() : stateStack(*this) {}

// The new stack is bound to this object; states saved in the source stay with the source.
CDrawParams::CDrawParams(const CDrawParams& o) : stateStack(*this) {
    CopyAll(o);
}

CDrawParams& CDrawParams::operator=(const CDrawParams& o) {
    CopyAll(o);
    return *this;
}

CDrawParams::~CDrawParams() = default;

void CDrawParams::CopyAll(const CDrawParams& o) {
    Assign(o);
    m_bShowNormals = o.m_bShowNormals;
    m_bNoSurface = o.m_bNoSurface;
    m_bKeepAspect = o.m_bKeepAspect;
    m_nOptions = o.m_nOptions;
}

// --- state stack -------------------------------------------------------------------------------

void CDrawParams::PopState() {
    stateStack.Pop();
}

bool CDrawParams::DropState() {
    return stateStack.Drop();
}

void CDrawParams::PushState() {
    // A negative capacity triggers the set-up before anything is pushed, so callers may push
    // without calling InitStateStack first.
    if (stateStack.GetCapacity() < 0) {
        InitStateStack(-1);
    }
    stateStack.Push();
}

int CDrawParams::GetStateCount() const {
    return stateStack.GetCount();
}

int CDrawParams::GetStateCapacity() const {
    return stateStack.GetCapacity();
}

void CDrawParams::InitStateStack(int capacity) {
    stateStack.Init(capacity);
}

bool CDrawParams::RestoreIfChanged() {
    return stateStack.RestoreIfChanged();
}

WORD CDrawParams::SetDefaultStackSize(WORD n) {
    return stateStack.SetDefaultCapacity(n);
}

void CDrawParams::GrowStateStack(int n) {
    stateStack.Grow(n);
}

bool CDrawParams::GetSavedFlag() {
    // With nothing saved there is no top copy to read; the caller cannot tell this false from a
    // saved flag of 0.
    if (stateStack.GetCount() < 1) {
        return false;
    }
    // The stack shows only its owner, so the top copy is read by popping it into this object
    // and saving it again; the live pass state is then put back.
    const CDrawParams live(*this);
    stateStack.Pop();
    // Has to be read between Pop and Push, while this object holds the saved values.
    const bool drawingCopy = m_bDrawingCopy != 0;
    stateStack.Push();
    Assign(live);
    return drawingCopy;
}

// --- copy and compare --------------------------------------------------------------------------

void CDrawParams::Assign(const CDrawParams& o) {
    m_nInteractionMode = o.m_nInteractionMode;
    m_nRenderType = o.m_nRenderType;
    m_bSurface = o.m_bSurface;
    m_bWireFrame = o.m_bWireFrame;
    m_bOutline = o.m_bOutline;
    m_bRenderBit3 = o.m_bRenderBit3;
    m_bNaturalWinding = o.m_bNaturalWinding;
    m_bDrawingCopy = o.m_bDrawingCopy;
    m_nSymmetryIndex = o.m_nSymmetryIndex;
    m_bBlink = o.m_bBlink;
    m_nDrawStyle = o.m_nDrawStyle;
}

void CDrawParams::CopyFrom(const CDrawParams* o) {
    if (o != nullptr) {
        Assign(*o);
    }
}

bool CDrawParams::IsEqual(const CDrawParams& o) const {
    // Blink and draw style are copied by Assign but not compared, so states that differ only there
    // count as equal.
    return m_nInteractionMode == o.m_nInteractionMode && m_nRenderType == o.m_nRenderType &&
           m_bSurface == o.m_bSurface && m_bWireFrame == o.m_bWireFrame && m_bOutline == o.m_bOutline &&
           m_bRenderBit3 == o.m_bRenderBit3 && m_bNaturalWinding == o.m_bNaturalWinding &&
           m_bDrawingCopy == o.m_bDrawingCopy && m_nSymmetryIndex == o.m_nSymmetryIndex;
}

void CDrawParams::SetRenderMode(int bits) {
    // All four flags are overwritten: bits 5 (1 + 4) sets surface and wire frame and clears the
    // other two.
    m_bSurface = Bit(bits, kSurfaceBit);
    m_bOutline = Bit(bits, kOutlineBit);
    m_bWireFrame = Bit(bits, kWireFrameBit);
    m_bRenderBit3 = Bit(bits, kRenderBit3);
}
