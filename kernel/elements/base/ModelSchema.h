#pragma once
// The two schema numbers of the model file being read. A load sets them and the section and
// element readers deep inside consult them; both keep their last value until the next load.
#include "AfxTypes.h"

class CArchive;

namespace model_schema {
inline constexpr int kNone = 0;
inline constexpr int kOldest = 17;
inline constexpr int kNewest = 19;   // the schema every class writes
inline constexpr UINT kNotTagged = 0xFFFFFFFFu;
}  // namespace model_schema

// Model schema: 0 until the first tagged section of a load tells it, then 17, 18 or 19.
int geomGetCurSchema();
void geomSetCurSchema(int schema);
// Persistence-manager schema: 0 when the file has no persistence block.
UINT geomGetPersistSchema();
void geomSetPersistSchema(UINT schema);

// Loading only, while the model schema is still unknown: takes it from the stored schema of
// the object being read (17, 18 or 19). Older schemas and untagged objects leave it unknown; a
// newer one throws CGeometryException "Unknown Model Schema".
void geomUpdateCurSchema(CArchive& ar);
