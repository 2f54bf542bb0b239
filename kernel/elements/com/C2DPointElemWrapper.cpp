/*
 * Shows one joint of a profile to a host through two COM faces, IElement with components 0 and 1,
 * and I2DPoint with both coordinates. Both faces pass QueryInterface to the owning wrapper, so
 * they behave as one object. Index and point writes end in MoveJoint, which sets the coordinates,
 * lets the strip recompute around the joint and takes the move back if the strip refuses. The
 * joint is held weakly and fetched for each access, while the strip, where there is one, is held
 * by a reference.
 */
#include "C2DPointElemWrapper.h"

#include <cmath>
#include <cstring>

#include "ComGuard.h"
#include "ElemNamedAccess.h"
#include "NumericConstants.h"

namespace {

constexpr int kComponentCount = 2;
constexpr std::size_t kComponentPrefixLength = 9;  // "Component"
// Nine letters and one digit: "Component0" has 10 characters.
constexpr std::size_t kComponentNameLength = kComponentPrefixLength + 1;

bool IsComponentIndex(int index) { return index == 0 || index == 1; }

}  // namespace

C2DPointElemWrapper::C2DPointElemWrapper(C2DPoint* element) : m_element(element) { SetRefCount(0); }

C2DPointElemWrapper::~C2DPointElemWrapper()
{
    // Gives back the reference the wrapper holds on the strip; a wrapper without a strip has none
    // to return.
    if (m_strip != nullptr) m_strip->Release();
}

HRESULT C2DPointElemWrapper::QueryInterface(REFIID riid, void** ppvObject)
{
    return ComGuard([&] {
        if (ppvObject == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // IUnknown is answered with the element face whichever face was asked, because COM
        // compares IUnknown pointers to tell whether two interfaces belong to the same object.
        if (riid == IID_IElement || riid == IID_IUnknown) {
            *ppvObject = &m_elementFace;
        } else if (riid == IID_I2DPoint) {
            *ppvObject = &m_pointFace;
        } else {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        // Reached only for a known identifier, so a failed query leaves the count as it was.
        AddRef();
        return S_OK;
    });
}

const char* C2DPointElemWrapper::ComponentName(int index)
{
    // Writes the digit into a buffer of the wrapper, so the next call changes the text behind a
    // pointer returned earlier. The index must be a single digit.
    m_nameText[kComponentPrefixLength] = static_cast<char>('0' + index);
    return m_nameText;
}

HRESULT C2DPointElemWrapper::MoveJoint(double x, double y)
{
    C2DPoint* joint = m_element.Get();
    if (joint == nullptr) return ERROR_INTERNAL_ERROR;
    // Both coordinates must be within the tolerance for the move to be skipped. If only one
    // differs enough, both are written and the strip is updated.
    if (std::fabs(joint->x - x) <= num::kTolerance && std::fabs(joint->y - y) <= num::kTolerance) return S_OK;
    // The edit has to be opened before the coordinates change, so that a refusal can return to the
    // old position.
    ElemEdit edit = ElemEdit::ForJoint(*joint);
    joint->x = x;
    joint->y = y;
    // Without a strip nothing can refuse the move, and it is accepted at once.
    if (m_strip == nullptr || m_strip->UpdateAtJoint(joint)) {
        edit.Accept();
        return S_OK;
    }
    // This must precede the second update, which reads the joint's position: in the other order
    // the segments would be computed for the refused position again.
    edit.Refuse();
    // The segments at the joint were computed for the refused position (or left invalid by
    // the one that refused): with the joint back they are computed for it again.
    m_strip->UpdateAtJoint(joint);
    return HR_CHANGE_REFUSED;
}

// ---- IElement ----

HRESULT C2DPointElemWrapper::XElement::QueryInterface(REFIID riid, void** ppvObject)
{
    return ComGuard([&] {
        if (ppvObject == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return owner.QueryInterface(riid, ppvObject);
    });
}

HRESULT C2DPointElemWrapper::XElement::GetParamCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = kComponentCount;
        return S_OK;
    });
}

HRESULT C2DPointElemWrapper::XElement::GetParam(int index, double* pd)
{
    return ComGuard([&] {
        const C2DPoint* joint = owner.m_element.Get();
        if (joint == nullptr) return ERROR_INTERNAL_ERROR;
        if (!IsComponentIndex(index)) return DISP_E_BADINDEX;
        if (pd == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pd = joint->GetCoord(index);
        return S_OK;
    });
}

HRESULT C2DPointElemWrapper::XElement::SetParam(int index, double d)
{
    return ComGuard([&] {
        // The index is tested before the joint, the reverse of GetParam, so a bad index on a lost
        // joint gives DISP_E_BADINDEX here and ERROR_INTERNAL_ERROR there.
        if (!IsComponentIndex(index)) return DISP_E_BADINDEX;
        const C2DPoint* joint = owner.m_element.Get();
        if (joint == nullptr) return ERROR_INTERNAL_ERROR;
        // The other coordinate is passed on unchanged: for a joint at (3, 4), index 1 with d = 7
        // becomes MoveJoint(3, 7).
        return index == 0 ? owner.MoveJoint(d, joint->y) : owner.MoveJoint(joint->x, d);
    });
}

HRESULT C2DPointElemWrapper::XElement::GetNamedParam(const char* szParamName, double* pd)
{
    return ComGuard([&] {
        return GetNamedParamOf(*this, szParamName, pd);
    });
}

HRESULT C2DPointElemWrapper::XElement::SetNamedParam(const char* szParamName, double d)
{
    return ComGuard([&] {
        return SetNamedParamOf(*this, szParamName, d);
    });
}

HRESULT C2DPointElemWrapper::XElement::GetParamName(int index, COM_STRING_OUT paramName)
{
    return ComGuard([&] {
        if (paramName == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (!IsComponentIndex(index)) return DISP_E_BADINDEX;
        return ReturnElemText(owner.ComponentName(index), paramName);
    });
}

HRESULT C2DPointElemWrapper::XElement::GetParamId(const char* szParamName, int* plId)
{
    return ComGuard([&] {
        if (szParamName == nullptr || plId == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // Testing the length first keeps the read of the digit inside the text and turns away
        // names such as "Component01". "Component1" passes and gives 1; the comparison is
        // case-sensitive.
        if (std::strlen(szParamName) != kComponentNameLength) return DISP_E_PARAMNOTOPTIONAL;
        if (std::strncmp(szParamName, "Component", kComponentPrefixLength) != 0) return DISP_E_PARAMNOTOPTIONAL;
        const char digit = szParamName[kComponentPrefixLength];
        if (digit != '0' && digit != '1') return DISP_E_PARAMNOTOPTIONAL;
        *plId = digit - '0';
        return S_OK;
    });
}

HRESULT C2DPointElemWrapper::XElement::GetElemClassName(COM_STRING_OUT name)
{
    return ComGuard([&] {
        return ReturnElemText("2DPoint", name);
    });
}

// ---- I2DPoint ----

HRESULT C2DPointElemWrapper::XPoint::QueryInterface(REFIID riid, void** ppvObject)
{
    return ComGuard([&] {
        // IElement is answered as well: every face of one object reaches every other.
        return owner.QueryInterface(riid, ppvObject);
    });
}

HRESULT C2DPointElemWrapper::XPoint::GetPoint(double* x, double* y)
{
    return ComGuard([&] {
        const C2DPoint* joint = owner.m_element.Get();
        if (joint == nullptr) return ERROR_INTERNAL_ERROR;
        // Both pointers are needed: if either is null, neither coordinate is written.
        if (x == nullptr || y == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *x = joint->x;
        *y = joint->y;
        return S_OK;
    });
}

HRESULT C2DPointElemWrapper::XPoint::SetPoint(double x, double y)
{
    // Both coordinates go in one move, so the strip judges only the final position. Two SetParam
    // calls would also put the halfway position to it, which it might refuse.
    return ComGuard([&] { return owner.MoveJoint(x, y); });
}

HRESULT C2DPointElemWrapper::XPoint::GetValues(double* values, int count)
{
    return ComGuard([&] {
        if (count < 0) return DISP_E_PARAMNOTOPTIONAL;
        if (count == 0) return S_OK;
        if (values == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // One value takes the single-parameter route. From two up, only the first two places are
        // filled: with count 5, values[2] to values[4] stay as they were.
        return count == 1 ? GetParam(0, values) : GetPoint(&values[0], &values[1]);
    });
}

HRESULT C2DPointElemWrapper::XPoint::SetValues(const double* values, int count)
{
    return ComGuard([&] {
        if (count < 0) return DISP_E_PARAMNOTOPTIONAL;
        if (count == 0) return S_OK;
        if (values == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // Two or more values become a single SetPoint, and values after the second are ignored. A
        // refused move comes back to the caller as HR_CHANGE_REFUSED.
        return count == 1 ? SetParam(0, values[0]) : SetPoint(values[0], values[1]);
    });
}
