#pragma once
// The control that hosts embed: one model shown through a view engine, five persisted display
// properties, the methods of its dispatch interface, and the interfaces IModel, IView and
// IHostWindow for the host. The build classes give it its identity and dispatch map.
//
// Every way in from the host (dispatch, the three interfaces, the window procedure) catches what
// a load, an update or a meshing run throws: the host cannot catch a C++ exception.
#include "COleControl.h"
#include "CString.h"
#include "ControlHost.h"
#include "ControlIds.h"
#include "ControlInterfaces.h"
#include "GLViewEngine.h"
#include "Model.h"

class C3DSection;

class CModelViewCtl : public COleControl, public IControlHost {
    DECLARE_DYNAMIC(CModelViewCtl)
public:
    CModelViewCtl();
    ~CModelViewCtl() override;

    // Properties (dispatch identifiers 1 to 5).
    CString m_strModelPath;
    BOOL m_bShowGlobalAxes = FALSE;
    BOOL m_bShowLocalAxes = FALSE;
    // The default the property exchange gives, from construction on: a host that never calls
    // InitNew reads the colour the view shows.
    LONG m_lZNBackColor = static_cast<LONG>(kDefaultBackColor);
    BOOL m_bRenderSolid = TRUE;

    // Change notifications of the properties. A model path that cannot be read leaves the model
    // as it was (the user has been told why); ModelPath still names the new file then.
    virtual void OnModelPathChanged();
    virtual void OnShowGlobalAxesChanged();
    virtual void OnShowLocalAxesChanged();
    virtual void OnZNBackColorChanged();
    virtual void OnRenderSolidChanged();
    // The stock background colour: translated, it becomes the engine's background.
    virtual void OnBackColorChanged(OLE_COLOR color);
    // The view properties to the engine and the model, after the properties were loaded.
    virtual void ApplyViewProperties();

    // The five persisted properties as one value, so that a load the control refuses can put
    // back all of them.
    struct PersistedProperties {
        CString modelPath;
        BOOL showGlobalAxes;
        BOOL showLocalAxes;
        LONG backColor;
        BOOL renderSolid;
    };
    PersistedProperties GetPersistedProperties() const;
    // What a loading exchange does once it has read the properties (before: their values until
    // then). A model already read is replaced by the file a new ModelPath names, as a put of it
    // does, and so is one the first view could not read, by the same path again (the same file
    // under another spelling or name counts as the same path); when that file cannot be read the
    // control keeps its model and every property it had, and the refusal goes on to the container.
    // A model not yet read waits for the first view or the host. Then the display properties
    // apply, the axes flags to the model held too.
    void OnPropertiesLoaded(const PersistedProperties& before);

    // A new section, owned by the caller until the model takes it.
    virtual C3DSection* CreateDefaultSection();

    // The host's put of ModelPath: the path and its change notification. A file that cannot be
    // read is refused with the reason the user was told, and the control keeps the model and
    // the path it had.
    void PutModelPath(const CString& path);

    // Loads (save false) or writes (save true) the model file named by ModelPath. A failure
    // has been told to the user and answers false; a failed load leaves the model as it was.
    bool ModelIO(bool save);

    // Methods (dispatch identifiers 6 to 10). The interfaces returned carry a reference for
    // the caller. Each that reaches the model reads it first when nothing has yet (HostModel).
    virtual IUnknown* GetModel();
    // Writes the model to the file ModelPath names. While that file is one the control could not
    // read, the model held is not its: nothing is written, and the user is told why.
    virtual BOOL Save();
    // A failed save keeps the path the model had, so that ModelPath still names its file; a
    // successful one makes the new file the model's, so that Save writes there. The file the
    // control could not read is refused as Save refuses it, under any of its names.
    virtual BOOL SaveAs(LPCSTR filePath);
    virtual BOOL UpdateSurface();
    virtual IUnknown* GetView();

    // Drawing: the first draw sets the view up on the control's own window or DC.
    void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid) override;
    void CreateView(CDC* dc);
    BOOL IsViewCreated() const { return m_bViewCreated; }
    // The framework's activation, then the view on the control's own DC when there is none yet.
    HRESULT OnActivateInPlace(BOOL uiActivate, LPMSG msg) override;
    void GetHostSize(int* cx, int* cy) const override { GetControlSize(cx, cy); }
    HDC GetHostDC() override;

    // Build A takes the handle off the object itself; build B lets the framework do it. Either
    // way the view goes with the window's context, so that a window made again gets its own.
    BOOL DestroyWindow() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CModel& Model() { return m_model; }
    CGLViewEngine& Engine() { return m_engine; }

protected:
    // Fills the dispatch map with the members above, in their identifier order.
    void BuildDispatchMap();
    void OnFinalRelease() override;
    void OnWindowlessResize(int cx, int cy) override;

private:
    // IModel of the control: the model's sections, saved through the control's SaveAs.
    class ModelEntry : public IModel {
    public:
        explicit ModelEntry(CModelViewCtl& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_owner.ExternalAddRef(); }
        ULONG Release() override { return m_owner.ExternalRelease(); }
        HRESULT GetSectionCount(int* pnCount) override;
        HRESULT Save(char* szFilePath) override;
        HRESULT GetSection(int index, ISection** ppISection) override;
        HRESULT UpdateSurface() override;

    private:
        CModelViewCtl& m_owner;
    };

    // IView: the display settings, and a face of the control like the others.
    class ViewEntry : public IView {
    public:
        explicit ViewEntry(CModelViewCtl& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_owner.ExternalAddRef(); }
        ULONG Release() override { return m_owner.ExternalRelease(); }
        HRESULT GetModel(IModel** ppIModel) override;
        HRESULT GetGlobalAxesFlag(VARIANT_BOOL* pbShow) override;
        HRESULT ShowGlobalAxes(VARIANT_BOOL bShow) override;
        HRESULT GetBackColor(LONG* plCOLORREF) override;
        HRESULT SetBackColor(LONG lCOLORREF) override;
        HRESULT GetRenderType(int* pnType) override;
        HRESULT SetRenderType(int nType) override;

    private:
        CModelViewCtl& m_owner;
    };

    class HostWindowEntry : public IHostWindow {
    public:
        explicit HostWindowEntry(CModelViewCtl& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_owner.ExternalAddRef(); }
        ULONG Release() override { return m_owner.ExternalRelease(); }
        HRESULT Attach(HWND hWnd) override;
        HRESULT Detach() override;

    private:
        CModelViewCtl& m_owner;
    };

    // How the control's faces answer QueryInterface: their own interface themselves, anything
    // else (IUnknown too) as the control does.
    template <class Face>
    HRESULT AnswerAsFace(Face* face, REFIID own, REFIID riid, void** ppv);
    // The model file when ModelPath names one, else the default section, unless the model
    // already has sections (a second attachment or view set-up must not add another). False
    // when the file could not be read.
    bool LoadOrBuildModel();
    // The model for the first view when no ModelPath change has read it yet, with the axes
    // flags of the properties; a later view, attachment or window shows it as the host left it.
    void PrepareModel();
    // The model as the host reaches it. Before the first view it is read here, once, as that view
    // would read it: a host that saves or asks for the model first must get the file's model,
    // not the empty one a save would write over the file.
    CModel& HostModel();
    // Reads the ModelPath a loading exchange brought, as a put reads it. A failure before the
    // file was read puts back every property and goes on; one after it keeps the new model, so
    // the load finishes with it and the failure goes to the message sink.
    void ReadLoadedModelPath(const PersistedProperties& before);
    // ModelPath names the file heldPath names: the same text, or the same file under another name.
    bool NamesHeldFile(const CString& heldPath) const;
    void ApplyAxesFlags();
    void SetPersistedProperties(const PersistedProperties& values);
    // The view properties to the engine and the model, without marking the control.
    void SetViewProperties();
    void ApplyRenderMode();
    void Refresh();
    // A windowless control whose container lends no DC is left to its first draw.
    void CreateViewOnOwnDC();

    ModelEntry m_modelEntry{*this};
    HostWindowEntry m_hostWindowEntry{*this};
    ViewEntry m_viewEntry{*this};
    CModel m_model;
    BOOL m_bViewCreated = FALSE;
    // The model was read from ModelPath (or built) by a change of the path or for a view. The
    // first view, a window made again after DestroyWindow and every attachment show the model
    // as it is: reading the file again would drop the host's edits.
    BOOL m_bModelPrepared = FALSE;
    // The first read of the file ModelPath names failed. The path stays, since it is the
    // container's reference to the file, but the model held is not that file's: neither Save nor
    // SaveAs may write over it, and a put or load of the same path reads it again.
    BOOL m_bPathUnread = FALSE;
    CGLViewEngine m_engine;
};
