#pragma once
// IElement and I2DPoint over one joint of a 2D outline. A move goes through the strip that
// owns the joint, which may refuse it; the joint is then put back as it was.
#include "C2DPoint.h"
#include "ElemComBase.h"
#include "ElemWeakRef.h"
#include "I2DPoint.h"
#include "I2DStrip.h"
#include "IElement.h"

class C2DPointElemWrapper : public ElemComBase {
public:
    explicit C2DPointElemWrapper(C2DPoint* element);
    ~C2DPointElemWrapper() override;

    // Takes over one reference to the strip, released with the wrapper.
    void SetStrip(I2DStrip* strip) { m_strip = strip; }

    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    IElement* GetElementFace() { return &m_elementFace; }
    I2DPoint* GetPointFace() { return &m_pointFace; }

private:
    class XElement final : public IElement {
    public:
        explicit XElement(C2DPointElemWrapper& owner) : owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override { return static_cast<ULONG>(owner.AddRef()); }
        ULONG Release() override { return static_cast<ULONG>(owner.Release()); }
        HRESULT GetParamCount(int* pnCount) override;
        HRESULT GetParam(int index, double* pd) override;
        HRESULT SetParam(int index, double d) override;
        HRESULT GetNamedParam(const char* szParamName, double* pd) override;
        HRESULT SetNamedParam(const char* szParamName, double d) override;
        HRESULT GetParamName(int index, COM_STRING_OUT paramName) override;
        HRESULT GetParamId(const char* szParamName, int* plId) override;
        HRESULT GetElemClassName(COM_STRING_OUT name) override;

    private:
        C2DPointElemWrapper& owner;
    };

    class XPoint final : public I2DPoint {
    public:
        explicit XPoint(C2DPointElemWrapper& owner) : owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override { return static_cast<ULONG>(owner.AddRef()); }
        ULONG Release() override { return static_cast<ULONG>(owner.Release()); }
        HRESULT GetParamCount(int* pnCount) override { return owner.m_elementFace.GetParamCount(pnCount); }
        HRESULT GetParam(int index, double* pd) override { return owner.m_elementFace.GetParam(index, pd); }
        HRESULT SetParam(int index, double d) override { return owner.m_elementFace.SetParam(index, d); }
        HRESULT GetNamedParam(const char* name, double* pd) override { return owner.m_elementFace.GetNamedParam(name, pd); }
        HRESULT SetNamedParam(const char* name, double d) override { return owner.m_elementFace.SetNamedParam(name, d); }
        HRESULT GetParamName(int index, COM_STRING_OUT out) override { return owner.m_elementFace.GetParamName(index, out); }
        HRESULT GetParamId(const char* name, int* plId) override { return owner.m_elementFace.GetParamId(name, plId); }
        HRESULT GetElemClassName(COM_STRING_OUT out) override { return owner.m_elementFace.GetElemClassName(out); }
        HRESULT GetPoint(double* x, double* y) override;
        HRESULT SetPoint(double x, double y) override;
        HRESULT GetValues(double* values, int count) override;
        HRESULT SetValues(const double* values, int count) override;

    private:
        C2DPointElemWrapper& owner;
    };

    // The joint edit: nothing within the tolerance, else the strip accepts or refuses.
    HRESULT MoveJoint(double x, double y);
    // The component name for index 0 or 1, built in the wrapper's own text.
    const char* ComponentName(int index);

    XPoint m_pointFace{*this};
    XElement m_elementFace{*this};
    char m_nameText[11] = "Component0";
    ElemWeakRef<C2DPoint> m_element;
    I2DStrip* m_strip = nullptr;
};
