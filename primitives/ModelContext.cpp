/*
 * Holds the values that kernel code reads as its current environment and saves and restores them
 * around nested work. A ModelContextScope pushes the context, the code inside writes its own
 * values, and the scope's end pops them and republishes the resolution. The axial base can also be
 * swapped alone, through AxiBaseScope or a single saved slot. Status texts go to a sink shared by
 * all contexts.
 */
#include "ModelContext.h"

namespace {

constinit CModelContext::StatusSink g_statusSink = nullptr;

}  // namespace

// Constant-initialised, so start-up code of any other file may already publish into it.
constinit CModelContext g_modelContext;

CModelContext::~CModelContext() = default;

// --- state stack -------------------------------------------------------------------------------

void CModelContext::PopState() {
    stateStack.Pop();
}

bool CModelContext::DropState() {
    return stateStack.Drop();
}

void CModelContext::PushState() {
    // Through the virtual so that a derived context's own initialisation runs on first use.
    if (stateStack.GetCapacity() < 0) {
        InitStateStack(-1);
    }
    stateStack.Push();
}

int CModelContext::GetStateCount() const {
    return stateStack.GetCount();
}

int CModelContext::GetStateCapacity() const {
    return stateStack.GetCapacity();
}

void CModelContext::InitStateStack(int capacity) {
    stateStack.Init(capacity);
}

bool CModelContext::RestoreIfChanged() {
    return stateStack.RestoreIfChanged();
}

WORD CModelContext::SetDefaultStackSize(WORD n) {
    return stateStack.SetDefaultCapacity(n);
}

void CModelContext::GrowStateStack(int n) {
    stateStack.Grow(n);
}

// --- copy and compare --------------------------------------------------------------------------

void CModelContext::Assign(const CModelContext& o) {
    CopyFields(o);
}

// This list decides what a push saves and a pop restores. The status, exceptionCaught, flags and
// window are left out, so a status set inside a scope survives its end.
void CModelContext::CopyFields(const CModelContext& o) {
    axiBase = o.axiBase;
    sectionAxiBase = o.sectionAxiBase;
    morphism = o.morphism;
    reserved = o.reserved;
    meshStep = o.meshStep;
    tolerance = o.tolerance;
    pixelStep = o.pixelStep;
    resolution = o.resolution;
}

bool CModelContext::IsEqual(const CModelContext& o) const {
    return axiBase == o.axiBase && sectionAxiBase == o.sectionAxiBase && morphism == o.morphism &&
           reserved == o.reserved;
}

// --- publishing --------------------------------------------------------------------------------

void CModelContext::ApplyGlobals() const {
    // Other code sees a new resolution in g_currentResolution only after this call; writing the
    // member alone does not publish it.
    g_currentResolution = resolution;
}

// The published resolution stays until ApplyGlobals runs. The reserved pointer, pixel step, flags,
// saved axial base and status window keep their values.
void CModelContext::Reset() {
    axiBase = nullptr;
    sectionAxiBase = nullptr;
    morphism = nullptr;
    meshStep = 0.0;
    tolerance = 0.0;
    resolution = kNoResolution;
    status = 0;
    exceptionCaught = 0;
    stateStack.Clear();
}

void CModelContext::ResetAndApply() {
    Reset();
    ApplyGlobals();
}

// Popping comes first so that the restored value is published: leaving an inner resolution of 20
// for an outer 10 publishes 10.
void CModelContext::PopAndApply() {
    PopState();
    ApplyGlobals();
}

// --- axial base --------------------------------------------------------------------------------

CAxiBase* CModelContext::SetAxiBase(CAxiBase* b) {
    // The single slot is overwritten by each call: starting from X, setting A and then B leaves A
    // saved and X lost.
    prevAxiBase = axiBase;
    axiBase = b;
    return prevAxiBase;
}

CAxiBase* CModelContext::RestoreAxiBase() {
    axiBase = prevAxiBase;
    // The slot is now empty, so a second restore in a row sets the axial base to null.
    prevAxiBase = nullptr;
    return axiBase;
}

// --- status ------------------------------------------------------------------------------------

void CModelContext::ShowStatus(UINT stringId) const {
    if (statusWnd != nullptr && g_statusSink != nullptr) {
        g_statusSink(statusWnd, stringId);
    }
}

CModelContext::StatusSink CModelContext::SetStatusSink(StatusSink sink) {
    const StatusSink previous = g_statusSink;
    g_statusSink = sink;
    return previous;
}

// --- scopes ------------------------------------------------------------------------------------

AxiBaseScope::AxiBaseScope(CModelContext& context, CAxiBase* base)
    : context(context), savedPrev(context.prevAxiBase), previous(context.SetAxiBase(base)) {}

// Writes both fields directly, because RestoreAxiBase would clear the saved slot that an enclosing
// SetAxiBase still needs.
AxiBaseScope::~AxiBaseScope() {
    context.axiBase = previous;
    context.prevAxiBase = savedPrev;
}

// Only saves the current values; the code inside the scope publishes its own.
ModelContextScope::ModelContextScope(CModelContext& context) : context(context) {
    context.PushState();
}

ModelContextScope::~ModelContextScope() {
    context.PopAndApply();
}
