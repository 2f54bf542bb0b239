#pragma once
// Helpers for the swept-section tests: the element types the builders create by name, the
// process-wide values a section publishes, and the whole mesh of a section (its cells and its
// covers) gathered as one list of triangles in the section's coordinates.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "C3DSection.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "ClassRegistry.h"
#include "KernelMessageBox.h"
#include "NumericConstants.h"
#include "SectionKindSettings.h"
#include "SectionTestSupport.h"

namespace swept_test {

using Point3 = std::array<double, 3>;
using Triangle = std::array<Point3, 3>;

using num::kPi;

// How far a default section, and a ring BuildRing makes, is swept: from 0 to 10.
constexpr double kLength = 10.0;

// The outline element types, registered as the module registers them at start-up; they stay
// registered, as they do in a running module.
inline void RegisterOutlineTypes()
{
    for (const CRuntimeClass* cls : {RUNTIME_CLASS(CPrLine), RUNTIME_CLASS(CPrArc)}) {
        if (!theClassRegistry.IsRegistered(cls->m_lpszClassName)) {
            theClassRegistry.Register(cls, cls->m_lpszClassName, cls->m_lpszClassName);
        }
    }
}

// Collects the kernel's message-box texts.
class MessageRecorder {
public:
    MessageRecorder() : m_previous(SetKernelMessageSink([this](LPCSTR text) { texts.emplace_back(text); })) {}
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder() { SetKernelMessageSink(std::move(m_previous)); }

    std::vector<std::string> texts;

private:
    KernelMessageSink m_previous;
};

class SweptTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterOutlineTypes(); }

    section_test::PublishedValuesScope published;
};

// A regular ring of elements of one kind (SectionKindSettings::arc or straight) on a circle of
// radius, swept over knots evenly spaced knots, at the resolution; false when the build fails.
inline bool BuildRing(C3DSection& section, int elements, int kind, double radius, int knots, int resolution)
{
    section.SetResolution(resolution);
    SectionKindSettings settings;
    settings.m_elementCount = elements;
    settings.m_elementKind = kind;
    settings.m_radius = radius;
    settings.m_knotCount = knots;
    return section.CreateFromParams(&settings);
}

// A regular ring for a table of shapes: what BuildRing takes, and an element to split at its
// middle before the mesh (-1 for none).
struct ShapeCase {
    const char* name;
    int elements;
    int kind;  // SectionKindSettings::arc or straight
    double radius;
    int knots;
    int resolution;
    int splitSegment = -1;
};

inline void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Every facet of the cells and of the covers in use, turned as the mesh turns it.
std::vector<Triangle> WholeMesh(C3DSection& section);

struct MeshSummary {
    int triangles = 0;
    int boundaryEdges = 0;    // used by one facet only
    int misturnedEdges = 0;   // used twice in the same direction
    int overusedEdges = 0;    // used by more than two facets
    int degenerate = 0;       // facets of (almost) no area
    double area = 0.0;
    double volume = 0.0;      // enclosed, positive when the facets face outward
};

// Points closer than tolerance are one vertex.
MeshSummary Summarise(const std::vector<Triangle>& triangles, double tolerance = 1e-7);

// Facets that close one surface without holes, each edge run once each way by two proper
// triangles.
::testing::AssertionResult IsClosedSurface(const MeshSummary& m);

}  // namespace swept_test
