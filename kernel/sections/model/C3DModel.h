#pragma once
// The viewer's model: a CModel whose second COM entry falls back to the current section's
// interfaces, so a client holding the model reaches the section being edited.
#include "CModel.h"

class Section2D;

class C3DModel : public CModel {
    DECLARE_SERIAL(C3DModel)
public:
    C3DModel() = default;
    ~C3DModel() override = default;

    void Update(bool force) override;
    bool IsSolid() override;
    // The section at index when it is a flat section, else null.
    Section2D* GetSection2D(int index) const;

    IUnknown* GetUnknownFace() { return &m_unknownFace; }

private:
    class UnknownFace : public IUnknown {
    public:
        explicit UnknownFace(C3DModel& model) : m_model(model) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override { return m_model.AddRef(); }
        ULONG Release() override { return m_model.Release(); }

    private:
        C3DModel& m_model;
    };

    UnknownFace m_unknownFace{*this};
};
