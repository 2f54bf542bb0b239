/*
 * Writes the persistence block as marker and schema number, and reads it back in a fixed order:
 * look ahead for the marker, let the owner read its lights, then read marker and schema. The
 * lights lie before the marker, so they must be consumed first.
 */
#include "PersistManager.h"

#include <cstring>

IMPLEMENT_SERIAL(PersistManager, CObject, VERSIONABLE_SCHEMA | 19)

PersistManager::PersistManager(CModel* owner, LightSetReader readOwnerLights)
    : m_owner(owner), m_readOwnerLights(std::move(readOwnerLights))
{
}

void PersistManager::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        Load(ar);
        return;
    }
    ar.Write(kMarker, kMarkerBytes);
    ar << kWrittenSchema;
}

void PersistManager::Load(CArchive& ar)
{
    // The search uses the 21 characters without the NUL; the comparison below covers all 22 bytes.
    if (!LookAheadFor(ar, std::string_view(kMarker, kMarkerBytes - 1))) return;
    ReadOwnerLightsIfBefore(ar);

    char marker[kMarkerBytes];
    ar.ReadExact(marker, kMarkerBytes);
    // The marker found further on is not the one here: reading on would take arbitrary bytes
    // for the schema.
    if (std::memcmp(marker, kMarker, kMarkerBytes) != 0) {
        throw CArchiveException(CArchiveException::genericException);
    }
    DWORD schema = 0;
    ar >> schema;
    m_schema = static_cast<int>(schema);
}

void PersistManager::ReadOwnerLightsIfBefore(CArchive& ar)
{
    // The callback must consume exactly the light set, as the marker is read from wherever it
    // leaves the archive.
    if (geomGetCurSchema() == model_schema::kNone && m_owner != nullptr && m_readOwnerLights) {
        m_readOwnerLights(ar);
    }
}
