#pragma once
// A clip plane of a section. While the section draws, an enabled plane cuts its surface (or,
// with the clip-children flag, its children) through an OpenGL clip plane. A plane may instead
// use a shared plane: one ClipPlane that planes of several sections refer to, so that one cut
// moves them all.
//
// Ownership: a section holds its six planes by value. A shared plane lives by its own COM count,
// one reference for each holder: each plane that uses it and the model's list of shared planes
// (CModel). MakeShared creates it with the making plane's reference; UseShared and a load that
// finds the plane again take one more. A plane gives its reference back when it stops sharing,
// turns to another shared plane or is destroyed, so the shared plane goes with its last holder.
//
// Coordinates: a plane's point and normal are in its section's local frame; a shared plane's
// are global, and each user converts them into its own frame when it applies the plane.
#include "CObject.h"
#include "IClipPlane.h"
#include "RefCount.h"
#include "Plane.h"
#include "PlaneEquation.h"

class CArchive;
class Frame;

class ClipPlane : public Plane, public CObject {
    DECLARE_SERIAL(ClipPlane)
public:
    static constexpr UINT kSchema = 19;
    static constexpr int kNotApplied = -1;
    // The pass of the model file's second pass that carries the sharing records.
    static constexpr int kSharingPass = 1;

    ClipPlane();
    explicit ClipPlane(bool shareable);
    ~ClipPlane() override;
    ClipPlane(const ClipPlane&) = delete;
    ClipPlane& operator=(const ClipPlane&) = delete;

    // Point, normal, enabled, shown and clip-children.
    void CopySettings(const ClipPlane& other);

    // ---- drawing ----
    // Switches this plane's own OpenGL clip plane; with all six in use the plane stays off.
    void Apply(bool on);
    // The section's switch: applies the effective plane in the frame's coordinates. A shared
    // plane is applied at its first user of a draw and switched off after its last.
    void ApplyShared(bool on, const Frame* frame);
    // The plane's marker, a little in front of the plane; frame is the section's, or null for
    // a plane already in global coordinates.
    void DrawDisc(double radius, const Frame* frame);
    // A disc's radius over the largest absolute coordinate of what it cuts (a section's box,
    // or the model's view for a shared plane): it reaches a little past the edge.
    static constexpr double kDiscReach = 1.3;

    // ---- state ----
    bool IsEnabled() const { return GetEffective()->m_enabled != 0; }
    void Enable(bool on) { m_enabled = on ? 1 : 0; }
    bool IsOwnEnabled() const { return m_enabled != 0; }
    bool IsShown() const { return m_shown != 0; }
    void SetShown(bool on) { m_shown = on ? 1 : 0; }
    bool IsClipChildren() const { return m_clipChildren != 0; }
    void SetClipChildren(bool on);
    bool IsPositiveSide() const { return m_positiveSide != 0; }
    void SelectSide(bool positive) { m_positiveSide = positive ? 1 : 0; }
    bool IsShareable() const { return m_shareable != 0; }
    bool IsShared() const { return m_shared != nullptr; }
    ClipPlane* GetEffective() { return m_shared != nullptr ? m_shared : this; }
    const ClipPlane* GetEffective() const { return m_shared != nullptr ? m_shared : this; }
    bool IsApplied() const { return m_glId != kNotApplied; }
    int GetGLId() const { return m_glId; }
    short GetShareCount() const { return m_shareCount; }

    // ---- sharing ----
    // A plane that already shares keeps its one reference: asked again, nothing changes. The
    // new shared plane stands where this one stands, in global coordinates.
    void MakeShared();
    // Takes over the shared plane's settings, in this plane's coordinates, and gives the
    // reference back.
    void StopSharing();
    // Takes a reference on shared and gives back the one on the plane used before.
    void UseShared(ClipPlane* shared);
    // The identifier hosts name this plane by when it is shared; 0 for a plane never shared.
    LONG GetSharedIdentifier();

    // ---- records ----
    // The plane equation, the GL id and the enabled and shown flags. A loaded plane is not
    // applied and not shown, whatever the file held.
    void Serialize(CArchive& ar) override;
    // The sharing record of the second pass; other passes carry nothing for a plane.
    void SerializeShared(int pass, CArchive& ar);
    // Hands over the shared plane in use (read as an object of its own) and drops the link.
    void TakeApart(std::vector<CObject*>& parts) override;

    // ---- COM ----
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    // Deletes the plane when the count reaches 0.
    ULONG Release();
    LONG GetRefCount() const { return static_cast<LONG>(m_count.Own()); }
    // A plane held by value inside a section counts its references on the section (holder), so
    // that a face a host holds keeps the section, and with it the plane, alive; its coordinates
    // are in the section's frame, which sharing converts to and from global ones.
    void PlaceInSection(IUnknown* holder, const Frame* frame)
    {
        m_count.CountOn(holder);
        m_frame = frame;
    }
    IAxis* GetAxisInterface() { return &m_axisFace; }
    IClipPlane* GetClipPlaneInterface() { return &m_clipPlaneFace; }

private:
    class XAxis final : public IAxis {
    public:
        explicit XAxis(ClipPlane& owner) : owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return owner.AddRef(); }
        ULONG Release() override { return owner.Release(); }
        HRESULT GetLocation(double* pdX, double* pdY, double* pdZ) override;
        HRESULT SetLocation(double dX, double dY, double dZ) override;
        HRESULT GetDirection(double* pdVX, double* pdVY, double* pdVZ) override;
        HRESULT SetDirection(double dVX, double dVY, double dVZ) override;

    private:
        ClipPlane& owner;
    };

    class XClipPlane final : public IClipPlane {
    public:
        explicit XClipPlane(ClipPlane& owner) : owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return owner.AddRef(); }
        ULONG Release() override { return owner.Release(); }
        HRESULT IsEnabled(BOOL* pbEnabled) override;
        HRESULT Enable(BOOL bEnable) override;
        HRESULT GetNormal(IAxis** ppIAxis) override;
        HRESULT Share(BOOL bShare) override;
        HRESULT GetID(LONG* plId) override;
        HRESULT UseShared(LONG lID) override;
        HRESULT SelectSide(BOOL bPositive) override;
        HRESULT SetClipChildren(BOOL bClip) override;
        HRESULT GetClipChildren(BOOL* pbClip) override;

    private:
        ClipPlane& owner;
    };

    void SetShareable(bool on);
    void ReleaseShared();
    void ReverseNormal();
    void ApplySharedOn(const Frame* frame);
    void ApplySharedOff();
    void StoreShared(CArchive& ar);
    void LoadShared(CArchive& ar);
    ClipPlane* ReadSharedPlane(CArchive& ar, bool& created);

    XAxis m_axisFace{*this};
    XClipPlane m_clipPlaneFace{*this};
    int m_glId = kNotApplied;
    BYTE m_enabled = 0;
    BYTE m_shown = 0;
    BYTE m_clipChildren = 1;
    HeldCount m_count;
    const Frame* m_frame = nullptr;  // the section's; null for a plane in global coordinates
    short m_shareCount = 0;
    ClipPlane* m_shared = nullptr;  // one reference held, given back when the link goes
    BYTE m_shareable = 0;
    BYTE m_positiveSide = 1;
    LONG m_sharedId = 0;  // the registry's number while shareable
    // Made by a sharing record of the file being read: only such a plane may be named again by a
    // later record, as every user then holds it through the count.
    bool m_readAsShared = false;
    // The equation as the file held it. Loading normalises it and solves a point from it, which
    // a save would turn back into an equation a few last bits away; while the plane still stands
    // where the file put it, a save writes the file's own numbers.
    PlaneEquation m_loadedEquation;
    PlaneEquation m_loadedAsPlaced;  // the equation of the plane the load placed from it
    bool m_hasLoadedEquation = false;  // and the load could place a plane from it

    void StoredEquation(PlaneEquation& e) const;
    bool HasFiniteGeometry() const;
};
