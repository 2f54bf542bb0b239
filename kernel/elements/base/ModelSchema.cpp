/*
 * Holds the two schema numbers as globals, the model schema being fixed by the first tagged object
 * of a load. Whoever starts a load must set it back to kNone, or the number of the previous file
 * stays in force.
 */
#include "ModelSchema.h"

#include "CArchive.h"
#include "CGeometryException.h"

namespace {

int g_modelSchema = model_schema::kNone;
UINT g_persistSchema = 0;

}  // namespace

int geomGetCurSchema() { return g_modelSchema; }
void geomSetCurSchema(int schema) { g_modelSchema = schema; }
UINT geomGetPersistSchema() { return g_persistSchema; }
void geomSetPersistSchema(UINT schema) { g_persistSchema = schema; }

void geomUpdateCurSchema(CArchive& ar)
{
    if (g_modelSchema != model_schema::kNone || ar.IsStoring()) return;
    const UINT schema = ar.GetObjectSchema();
    // The untagged value is the largest UINT, so without its own test it would count as a newer
    // schema and throw. Thus 16 is ignored, 18 is taken and 20 throws.
    if (schema < static_cast<UINT>(model_schema::kOldest) || schema == model_schema::kNotTagged) return;
    if (schema <= static_cast<UINT>(model_schema::kNewest)) {
        g_modelSchema = static_cast<int>(schema);
        return;
    }
    g_modelSchema = model_schema::kNone;
    throw CGeometryException(CGeometryException::codeUnknownModelSchema, "Unknown Model Schema", "",
                             "geomUpdateCurSchema");
}
