// The open path the model-file fuzz target and the replay of its findings take: a file of every
// section kind loads, saves and reloads, takes its update and is drawn with only finite vertices;
// and the vertex check does see the vertices the kernel sends.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <limits>

#include "CModel.h"
#include "HeadlessDrawing.h"
#include "LoadModelFile.h"
#include "SectionKindBytes.h"
#include "VertexCheck.h"

namespace {

std::vector<std::uint8_t> EveryKind()
{
    model_bytes::ModelFile file;
    for (model_bytes::Kind kind : model_bytes::kAllKinds) file.sections.push_back(model_bytes::SectionOfKind(kind));
    return model_bytes::Bytes(file);
}

TEST(OpenPathTest, AFileOfEveryKindOpensAndDrawsFiniteVertices)
{
    const ModelFileTrip trip = LoadModelFile(EveryKind());
    EXPECT_TRUE(trip.loaded);
    EXPECT_TRUE(trip.reloaded);
    EXPECT_TRUE(trip.updated);
    EXPECT_TRUE(trip.drawn);
    EXPECT_TRUE(trip.verticesFinite);
    EXPECT_EQ(trip.meshFault, "");
    EXPECT_GT(vertex_check::Count(), 100) << "the draw's vertices did not reach the check";
    EXPECT_TRUE(trip.Holds());
}

TEST(OpenPathTest, TheVertexCheckSeesANonFiniteVertex)
{
    CModel empty;
    ASSERT_TRUE(headless_drawing::DrawOnce(empty));  // makes the context current
    vertex_check::Begin();
    glBegin(GL_POINTS);
    glVertex3d(0.0, 0.0, 0.0);
    const GLdouble infinite[3] = {0.0, std::numeric_limits<double>::infinity(), 0.0};
    glVertex3dv(infinite);
    glEnd();
    EXPECT_EQ(vertex_check::Count(), 2);
    EXPECT_FALSE(vertex_check::AllFinite());
}

}  // namespace
