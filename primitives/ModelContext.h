#pragma once
// The process-wide model context: which axial base, morphism, mesh step and resolution element
// evaluation deep inside the kernel works with. A section publishes its values here while it
// is built, drawn or loaded, and restores the caller's values afterwards through the state
// stack. One instance, g_modelContext, lives for the whole process; it is used only on the
// thread that owns the model's window, so nothing is locked.
#include <cmath>

#include "AfxTypes.h"
#include "StateStack.h"

class CAxiBase;
class CSectionAxiBase;
class CBundleMorphism;
class CWnd;

// The published copy of the active section's resolution (-1: none). Constant-initialised, so it
// is valid before any start-up code runs.
inline constinit int g_currentResolution = -1;

// A mesh or sampling step that can be counted in and divided by: positive and finite. The
// context's step is 0 until a section publishes one.
inline bool IsUsableStep(double step) { return std::isfinite(step) && step > 0.0; }

class CModelContext {
public:
    static constexpr int kDefaultPixelStep = 3;
    static constexpr int kNoResolution = -1;
    static constexpr int kDefaultFlags = 1;
    static constexpr WORD kDefaultStackSize = 7;
    // Value of `status` after an axial arc could not be fitted or rebuilt.
    static constexpr int kStatusGeometryFailed = 2;

    // Shows the text of a string resource in the status window. The kernel has no window layer:
    // a host that has one installs a sink, which also decides whether the window is still live.
    using StatusSink = void (*)(CWnd* window, UINT stringId);

    constexpr CModelContext() : stateStack(*this, kDefaultStackSize) {}
    CModelContext(const CModelContext&) = delete;
    CModelContext& operator=(const CModelContext&) = delete;
    virtual ~CModelContext();

    // Saved contexts (the fields CopyFields copies): push before publishing, pop afterwards.
    virtual void PopState();
    virtual bool DropState();
    virtual void PushState();
    virtual int GetStateCount() const;
    virtual int GetStateCapacity() const;
    virtual void InitStateStack(int capacity);
    // Compares the four pointers only: a context that changed nothing else keeps its copy.
    virtual bool RestoreIfChanged();
    virtual WORD SetDefaultStackSize(WORD n);
    void GrowStateStack(int n);

    void Assign(const CModelContext& o);
    void CopyFields(const CModelContext& o);
    bool IsEqual(const CModelContext& o) const;

    // Publishes the resolution. The mesh step has no second copy: every reader takes `meshStep`
    // of g_modelContext, so a section publishes it by writing it, and the pop of its bracket
    // (ModelContextScope) restores it with the rest of the saved context.
    void ApplyGlobals() const;
    // Back to the defaults of the values a section publishes; saved copies are discarded.
    void Reset();
    void ResetAndApply();
    void PopAndApply();

    // One level only: prefer AxiBaseScope, which nests.
    CAxiBase* SetAxiBase(CAxiBase* b);
    CAxiBase* RestoreAxiBase();

    // Nothing happens unless both a status window and a sink are set.
    void ShowStatus(UINT stringId) const;
    static StatusSink SetStatusSink(StatusSink sink);  // returns the previous sink

    CAxiBase* axiBase = nullptr;
    CSectionAxiBase* sectionAxiBase = nullptr;
    CBundleMorphism* morphism = nullptr;
    void* reserved = nullptr;
    double meshStep = 0.0;  // the one current mesh step of the whole process
    double tolerance = 0.0;
    int pixelStep = kDefaultPixelStep;  // pixels per drawn curve segment
    int resolution = kNoResolution;
    int flags = kDefaultFlags;
    int status = 0;
    BYTE exceptionCaught = 0;
    CAxiBase* prevAxiBase = nullptr;
    CWnd* statusWnd = nullptr;

private:
    StateStack<CModelContext, &CModelContext::CopyFields, &CModelContext::IsEqual> stateStack;
};

extern CModelContext g_modelContext;

// Evaluates against another axial base for the life of the scope: the constructor sets it, the
// destructor puts back exactly the base (and the one-level saved base) found on entry, also
// when an exception passes. Brackets nest, unlike SetAxiBase/RestoreAxiBase.
class [[nodiscard]] AxiBaseScope {
public:
    AxiBaseScope(CModelContext& context, CAxiBase* base);
    explicit AxiBaseScope(CAxiBase* base) : AxiBaseScope(g_modelContext, base) {}
    AxiBaseScope(const AxiBaseScope&) = delete;
    AxiBaseScope& operator=(const AxiBaseScope&) = delete;
    ~AxiBaseScope();

private:
    CModelContext& context;
    CAxiBase* savedPrev;  // read before SetAxiBase overwrites it
    CAxiBase* previous;
};

// Pushes the context for the life of the scope and pops and republishes it on exit, also when
// an exception passes: the bracket a section puts around building, drawing or loading.
class [[nodiscard]] ModelContextScope {
public:
    explicit ModelContextScope(CModelContext& context = g_modelContext);
    ModelContextScope(const ModelContextScope&) = delete;
    ModelContextScope& operator=(const ModelContextScope&) = delete;
    ~ModelContextScope();

private:
    CModelContext& context;
};
