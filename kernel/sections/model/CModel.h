#pragma once
// The 3D model: an ordered array of top-level sections (each owned through one COM reference),
// the section being edited, the clip planes the sections share (listed once each, with one
// reference each: SharedClipPlaneList), the model file and the COM face IModel.
//
// The model is usually embedded by value (in the control, in the viewer's document); its COM
// count starts at 1 for that owner, so balanced client calls never delete it. An owner that is
// itself a COM object (the control) makes itself the model's owner: the model's interfaces then
// count on it and answer every interface but IModel as it does (IUnknown its identity), so a
// client holding the model holds the object the model lives in.
#include "BaseModel.h"
#include "CObList.h"
#include "CSectionArray.h"
#include "CString.h"
#include "IModel.h"
#include "RefCount.h"
#include "SharedClipPlaneList.h"

class CFile;
class ClipPlane;
class CSection;

class CModel : public CBaseModel {
    DECLARE_SERIAL(CModel)
public:
    CModel();
    ~CModel() override;

    // ---- CBaseModel ----
    void Update(bool force) override;
    bool AttachView(HDC hdc, HGLRC hglrc, IModelViewLink* engine) override;
    void Draw(CRenderDC* dc, CDrawParams* params) override;
    void GetBoundingBox(CViewVolume& out) override;
    bool IsSolid() override;
    void DeleteContents() override;

    // ---- the model's own virtual operations ----
    virtual void BuildDefault();
    virtual double SumSectionMeasure();
    // A null section is replaced by a default CSection; index -1 appends. The section becomes
    // the current one and the model holds its initial reference.
    virtual int AddSection(CSection* section, int index);

    // ---- sections ----
    short GetSectionCount() const { return static_cast<short>(m_sections.GetSize()); }
    CSection* GetSection(int index) const { return m_sections.GetSection(index); }
    CSection* GetCurrentSection() const { return m_current; }
    void SetCurrentSection(CSection* section);
    int GetPersistentSectionCount() const;
    void SetSectionsChanged(bool changed);
    void SetLocalAxes(bool show, bool exceptCurrent);
    bool GetLocalAxes() const { return m_localAxes != 0; }
    CException* GetSectionError() const;
    void ClearSectionErrors();
    bool UpdateSurface();
    // True when section is one of the sections or a descendant of one.
    bool IsInTree(const CSection* section) const;

    // ---- shared clip planes ----
    void FindOrAddSharedClipPlane(ClipPlane* plane);
    // Lists again the shared planes the sections use; a plane none of them uses any more is
    // dropped, and goes when the list held its last reference.
    void CollectSharedClipPlanes();
    const CObList& GetSharedClipPlanes() const { return m_sharedPlanes.GetPlanes(); }
    void DrawClipPlanes(CRenderDC* dc);

    // ---- model file ----
    void Serialize(CArchive& ar) override;
    // Whole-file load or save. Every failure is told to the user and answers false; a failed
    // load leaves the model empty, a failed save leaves the file as it was, except a file
    // written in place whose failed write could not be undone, which may be damaged
    // (WriteWholeFile says when).
    bool SerializeFile(const CString& path, bool store);
    // A whole-file load that takes the file only when it was read and meshed in full. A failure
    // is told to the user as SerializeFile tells it and leaves the model, and the schema numbers
    // a later save writes with, as they were: a caller that keeps its old file name loses
    // nothing.
    bool ReplaceFromFile(const CString& path);
    // The loading half of SerializeFile on a file already open, without the update: false, with
    // the model empty and the user told, when the record cannot be read. path names the file in
    // messages.
    bool ReadModel(CFile& file, const CString& path);

    // ---- COM ----
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef();
    ULONG Release();
    IModel* GetModelFace() { return &m_modelFace; }
    LONG GetRefCount() const { return static_cast<LONG>(m_count.Own()); }
    // The COM object that embeds the model (not owned), or null for none: the model is then a
    // face of it, counting on it and answering what it answers.
    void SetOwner(IUnknown* owner) { m_count.CountOn(owner); }

protected:
    // Exchanges what a load fills (sections, current section, shared planes, global axes flag,
    // light set) with other.
    void SwapLoadedContents(CModel& other);

private:
    class ModelFace : public IModel {
    public:
        explicit ModelFace(CModel& model) : m_model(model) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_model.AddRef(); }
        ULONG Release() override { return m_model.Release(); }
        HRESULT GetSectionCount(int* pnCount) override;
        HRESULT Save(char* szFilePath) override;
        HRESULT GetSection(int index, ISection** ppISection) override;
        HRESULT UpdateSurface() override;

    private:
        CModel& m_model;
    };

    void ReleaseSections();
    void CollectSharedClipPlanes(CSection* section);
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void LoadInto(CArchive& ar);
    void ReadCurrentSection(CArchive& ar);
    void SerializeSharedRecords(CArchive& ar);
    void SwapLights(ZNLight& other);
    static void CopyLights(const ZNLight& from, ZNLight& to);
    bool LoadFile(const CString& path);
    bool SaveFile(const CString& path);

    ModelFace m_modelFace{*this};
    BYTE m_localAxes = 0;
    CSectionArray m_sections;
    SharedClipPlaneList m_sharedPlanes;
    CSection* m_current = nullptr;
    HeldCount m_count;
    BYTE m_sectionsChanged = 0;
};
