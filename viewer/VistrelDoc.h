#pragma once
// The viewer's document: one model, read and written as a ".glm" file through the archive.
#include "C3DModel.h"
#include "CDocument.h"

class CVistrelDoc : public CDocument {
    DECLARE_DYNCREATE(CVistrelDoc)
public:
    CVistrelDoc() = default;

    // A model that loads but will not mesh is refused, naming the file, the meshing failure and
    // the section it names, told once the read is over.
    OpenResult OnOpenDocument(LPCSTR path) override;
    // A load the archive refuses is told as the archive's, unless the file's first bytes are no
    // model record: then the file is no model at all (CNotModelFileException).
    void Serialize(CArchive& ar) override;
    // A new document and a failed open both start from an empty model, so that Save can never
    // write an earlier file's model under another name.
    void DeleteContents() override;
    C3DModel* GetModel() { return &m_model; }

    C3DModel m_model;

private:
    CString m_meshingFailure;  // the report of the last open's meshing failure, if any
};
