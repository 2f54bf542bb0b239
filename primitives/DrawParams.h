#pragma once
// What one draw pass of the view engine asks of every drawing routine: the kind of pass, the
// render mode and the state of the symmetry copy being drawn. Routines that change it for a
// sub-tree (a symmetry copy, a highlighted element) push it first and pop it afterwards.
#include "AfxTypes.h"
#include "StateStack.h"

class CDrawParams {
public:
    CDrawParams();
    // A copy takes every field; its state stack starts empty.
    CDrawParams(const CDrawParams& o);
    CDrawParams& operator=(const CDrawParams& o);
    virtual ~CDrawParams();

    // Saved parameters: push before a change for a sub-tree, then drop or restore. Saving and
    // restoring go through Assign, so the fields it leaves out survive a pop.
    virtual void PopState();
    virtual bool DropState();
    virtual void PushState();
    virtual int GetStateCount() const;
    virtual int GetStateCapacity() const;
    virtual void InitStateStack(int capacity);
    virtual bool RestoreIfChanged();
    virtual WORD SetDefaultStackSize(WORD n);
    void GrowStateStack(int n);

    // Copy the pass state: interaction mode, render type, render-mode bytes, winding, drawing
    // copy, symmetry index, blink and draw style. Normals, no-surface, keep-aspect and options
    // stay as they are.
    void Assign(const CDrawParams& o);
    void CopyFrom(const CDrawParams* o);
    // Compares the pass state without draw style and blink.
    bool IsEqual(const CDrawParams& o) const;

    // Bit 0 surface, bit 1 outline, bit 2 wire frame, bit 3 the mesh-edge strip bit.
    void SetRenderMode(int bits);
    // Whether the parameters saved last belong to a pass drawing a symmetry copy; false while
    // nothing is saved.
    bool GetSavedFlag() const;

    int m_nSymmetryIndex = -1;
    BYTE m_bDrawingCopy = 0;
    BYTE m_bNaturalWinding = 1;
    int m_bShowNormals = 0;
    int m_bNoSurface = 0;
    int m_nInteractionMode = 1;
    int m_nRenderType = 3;
    int m_nDrawStyle = 2;
    BYTE m_bKeepAspect = 1;
    BYTE m_bSurface = 0;
    BYTE m_bWireFrame = 0;
    BYTE m_bOutline = 1;
    BYTE m_bRenderBit3 = 0;
    BYTE m_bBlink = 0;
    int m_nOptions = 2;

private:
    void CopyAll(const CDrawParams& o);

    StateStack<CDrawParams, &CDrawParams::Assign, &CDrawParams::IsEqual> stateStack;
};

// Saves the parameters for the life of the scope and restores them on exit, also when an
// exception passes: the bracket round a change made for a sub-tree. Copies a routine inside
// saved and left behind are restored with it.
class [[nodiscard]] DrawParamsBracket {
public:
    explicit DrawParamsBracket(CDrawParams& params) : m_params(params), m_count(params.GetStateCount())
    {
        params.PushState();
    }
    ~DrawParamsBracket()
    {
        for (int n = m_params.GetStateCount() - m_count; n > 0; --n) m_params.PopState();
    }
    DrawParamsBracket(const DrawParamsBracket&) = delete;
    DrawParamsBracket& operator=(const DrawParamsBracket&) = delete;

private:
    CDrawParams& m_params;
    int m_count;
};
