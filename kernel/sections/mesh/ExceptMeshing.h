#pragma once
// The failure by which a cell reports that its surface could not be meshed. The cell grid
// names the profile point to blame and rethrows; the section repairs a folded surface by
// remeshing and keeps the failure of a cover cell as its stored meshing failure. A failure that
// leaves the model's update is named after its section on the way out, so that whoever refuses
// the model can tell the user which section would not mesh.
#include "CGeometryException.h"
#include "CString.h"

class CPrPoint;

class ExceptMeshing : public CGeometryException {
    DECLARE_DYNAMIC(ExceptMeshing)

public:
    // What went wrong; the section acts on the code.
    enum MeshingCode : int {
        meshingNone = 0,
        meshingFoldedSurface = 1,    // the normals round a corner cancel out
        meshingInvalidCrossLoop = 2  // a cover's boundary does not turn once round its normal
    };
    static constexpr int kNoSide = -1;

    ExceptMeshing(LPCSTR message, LPCSTR className, LPCSTR methodName);
    ExceptMeshing(LPCSTR message, LPCSTR className, LPCSTR methodName, int code);
    ExceptMeshing(const ExceptMeshing&) = default;
    ExceptMeshing& operator=(const ExceptMeshing&) = default;
    ~ExceptMeshing() override = default;

    // Another meshing failure is the same only with the same code, cover flag, corner and
    // blamed point; then, as for any geometric failure, the texts decide.
    bool IsSameAs(const CGeometryException* other) const override;

    int GetMeshingCode() const { return m_meshingCode; }

    // The section the failure leaves: the first name given is kept (the innermost section's),
    // and each level of the tree above puts the section's position (from 1) in front, so that
    // the place reads from the model down, "2.1" for the first child of the second section.
    void NameSection(const CString& name);
    void PrefixSectionPosition(int index);
    // What the user is told: Meshing failed in section <place> "<name>": <message>.
    CString GetSectionReport() const;

    int m_meshingCode = meshingNone;
    int m_cover = 0;
    int m_sideIndex = kNoSide;
    CPrPoint* m_pBlamedPoint = nullptr;

private:
    bool m_sectionNamed = false;
    CString m_sectionName;
    CString m_sectionPlace;
};
