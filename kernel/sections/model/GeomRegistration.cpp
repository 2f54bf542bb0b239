// The element types and section kinds a control module makes known when it starts. Sections
// create their outline elements by these names; hosts see the short and display names.
#include "GeomRegistration.h"

#include "C2DPoint.h"
#include "CAxiArc.h"
#include "CAxiLine.h"
#include "CAxiPointBase.h"
#include "CMArc.h"
#include "CMLine.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CProfile.h"
#include "ClassRegistry.h"

void RegisterGeomClasses() { RegisterElementTypes(); }

void RegisterElementTypes()
{
    theClassRegistry.Reset();
    theClassRegistry.Register(RUNTIME_CLASS(CPrPoint), "3Dline", "3D Curve");
    theClassRegistry.Register(RUNTIME_CLASS(CPrLine), "LineSurfaceElem", "Cross line surface element");
    theClassRegistry.Register(RUNTIME_CLASS(CPrArc), "ArcSurfaceElem", "Cross arc surface element");
    theClassRegistry.Register(RUNTIME_CLASS(C2DPoint), "2DPoint", "2D Point");
    theClassRegistry.Register(RUNTIME_CLASS(CAxiLine), "AxiLine", "Axial Line");
    theClassRegistry.Register(RUNTIME_CLASS(CAxiArc), "AxiArc", "Axial Arc");
    theClassRegistry.Register(RUNTIME_CLASS(CAxiPointBase), "AxiPoint", "Axial Point");
    theClassRegistry.Register(RUNTIME_CLASS(CMLine), "2DLine", "2D Line");
    theClassRegistry.Register(RUNTIME_CLASS(CMArc), "2DArc", "2D Arc");
    RegisterSectionKinds();
    CProfile::InitScratchStrip();
}

void RegisterSectionKinds() {}
