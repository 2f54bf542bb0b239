#pragma once
// What the element record tests state bytes with besides the archive's framing (ByteWriter):
// the schema the element classes are written with, a 2D point's fields, and the cause they
// answer for a load that raised no archive exception.
#include <cstdint>

#include "ByteWriter.h"
#include "ModelSchema.h"

inline constexpr std::uint16_t kSchema = model_schema::kNewest;

// No archive exception cause is negative.
inline constexpr int kNoException = -1;

// A C2DPoint's fields after its class or object tag: x, y and its flag character.
inline ByteWriter& C2DPointRecord(ByteWriter& w, double x, double y, char flag = '1')
{
    return w.f64(x).f64(y).u8(static_cast<std::uint8_t>(flag));
}
