#pragma once
// The link between the section kinds and their string-typed ISection face. ISection hands out
// strings in the convention of the library it is compiled into, so only the com libraries
// (built once per convention) implement it; this library holds the maker they register when the
// program starts. In a program linked without a com library the sections answer E_NOINTERFACE
// for ISection while their other faces still work.
//
// The face is owned by its section (through SectionFaceSlot): made on the first request, kept
// for the section's life and deleted with it. Its AddRef and Release count the section's
// references and its IUnknown route is the section's. Every kind shares the one face class; the
// kinds differ only in the type string they hand it.
#include <memory>

#include "Guid.h"
#include "HResult.h"

struct ISection;
class Section2D;

// The identifier for code of this library, which must not see the string-typed declaration
// (com/ISection.h); the com library checks that they agree.
inline constexpr GUID kSectionFaceIid = GuidLiteral("{A66D0B80-9A5A-4FCE-835F-F3E0619DE947}");

// The owned ISection part of a section. Its destructor is virtual so that the section, which
// sees only this base, can delete the face the com library made.
class OwnedSectionFace {
public:
    OwnedSectionFace() = default;
    virtual ~OwnedSectionFace() = default;
    OwnedSectionFace(const OwnedSectionFace&) = delete;
    OwnedSectionFace& operator=(const OwnedSectionFace&) = delete;

    virtual ISection* GetInterface() = 0;
};

class SectionFaces {
public:
    // A new face for owner; typeName is the kind's type string, a literal that outlives the face.
    using FaceMaker = OwnedSectionFace* (*)(Section2D& owner, const char* typeName);

    static void RegisterFace(FaceMaker maker);
    // Null when no com library registered a maker.
    static OwnedSectionFace* MakeFace(Section2D& owner, const char* typeName);
};

// The ISection face a section kind holds as a member.
class SectionFaceSlot {
public:
    // The face, made on the first request; null without a maker. No reference is added.
    ISection* Get(Section2D& owner, const char* typeName);
    // The answer to a request for ISection: the face with one reference on owner, or a cleared
    // *ppv and E_NOINTERFACE.
    HRESULT Answer(Section2D& owner, const char* typeName, void** ppv);

private:
    std::unique_ptr<OwnedSectionFace> m_face;
};
