#pragma once
// The persistence block that follows a model's sections in the model file: a marker and a
// 32-bit persistence schema. Also the chief header of the persistence vocabulary: identifiers
// of stored references, the schema state of the file being read, the class registry.
#include <functional>

#include "ArchiveLookAhead.h"
#include "CArchive.h"
#include "ClassRegistry.h"
#include "ModelSchema.h"
#include "PersistPointer.h"
#include "PersistVisitor.h"
#include "PrElemDescriptor.h"

class CModel;

class PersistManager : public CObject {
    DECLARE_SERIAL(PersistManager)
public:
    // The 21 marker characters; the stored marker adds a NUL.
    static constexpr char kMarker[] = "PersistManager_Shema:";
    static constexpr UINT kMarkerBytes = sizeof kMarker;  // 22, with the NUL
    static constexpr DWORD kWrittenSchema = 5;

    // Reads the owner's light set (the newest light-set record). Files written without a model
    // schema keep the light set between the sections and this block.
    using LightSetReader = std::function<void(CArchive&)>;

    PersistManager() = default;
    explicit PersistManager(CModel* owner, LightSetReader readOwnerLights = {});
    ~PersistManager() override = default;

    // Storing writes the marker and schema 5. Loading looks ahead for the marker: without it
    // nothing is consumed and the schema stays 0; with it the block is read, and a block that
    // does not start with the marker is a damaged file (CArchiveException).
    void Serialize(CArchive& ar) override;

    int GetSchema() const { return m_schema; }
    CModel* GetOwner() const { return m_owner; }

private:
    void Load(CArchive& ar);
    void ReadOwnerLightsIfBefore(CArchive& ar);

    int m_schema = 0;
    CModel* m_owner = nullptr;  // not owned
    LightSetReader m_readOwnerLights;
};
