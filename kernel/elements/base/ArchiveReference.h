#pragma once
// Reading a reference to an object an earlier record made (a parent, an owner, the current
// section). A reference that makes an object of its own names nothing read before: nobody
// would own what it made, so that object is freed and the record refused.
class CArchive;
class CObject;
struct CRuntimeClass;

// The object referred to, or null for the null tag; kind as for CArchive::ReadObject. Throws
// the archive exception (badIndex) when the reference made a new object.
CObject* ReadEarlierObject(CArchive& ar, const CRuntimeClass* kind);
