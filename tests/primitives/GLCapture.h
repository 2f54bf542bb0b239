#pragma once
// Off-screen GL fixture for drawing-helper tests: what a drawing call sends to the renderer,
// captured in feedback mode and mapped back to object coordinates.
//
// The viewport is 2 x 2 and the matrices start as identity, so window (x, y, z) is object
// (x - 1, y - 1, 2 z - 1) for anything inside the unit cube; SetScale(s) widens that cube to
// half-width s through the projection matrix.
//
// Normals are made visible through lighting: three directional lights along +x, +y and +z (or
// their opposites) colour a white, purely diffuse material red, green and blue by the clamped
// dot products with the normal, so two captures give the normal's components.
#include <GL/gl.h>

#include <array>
#include <functional>
#include <vector>

#include "OffscreenGL.h"

struct CapturedVertex {
    std::array<double, 3> p{};
    std::array<float, 4> color{};
};

struct CapturedPrimitive {
    GLenum token = 0;
    std::vector<CapturedVertex> v;
};

class GLCaptureTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        glViewport(0, 0, 2, 2);
    }

    void SetScale(double s)
    {
        m_scale = s;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glScaled(1.0 / s, 1.0 / s, 1.0 / s);
        glMatrixMode(GL_MODELVIEW);
    }

    std::vector<CapturedPrimitive> Capture(const std::function<void()>& draw, int capacity = 1 << 16)
    {
        std::vector<CapturedPrimitive> result;
        for (const auto& primitive : Feedback(GL_3D_COLOR, draw, capacity)) {
            CapturedPrimitive captured;
            captured.token = primitive.token;
            for (const auto& vertex : primitive.vertices) {
                captured.v.push_back({{m_scale * (vertex.position[0] - 1.0), m_scale * (vertex.position[1] - 1.0),
                                       m_scale * (2.0 * vertex.position[2] - 1.0)},
                                      vertex.color});
            }
            result.push_back(captured);
        }
        return result;
    }

    // Lights that turn a normal into a colour: sign +1 shows the positive parts, -1 the negative.
    static void LightAlongAxes(float sign)
    {
        const float none[4] = {0, 0, 0, 1};
        const float white[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        for (int axis = 0; axis < 3; ++axis) {
            const GLenum light = GL_LIGHT0 + static_cast<GLenum>(axis);
            float direction[4] = {0, 0, 0, 0};
            float diffuse[4] = {0, 0, 0, 1};
            direction[axis] = sign;
            diffuse[axis] = 1;
            glLightfv(light, GL_POSITION, direction);
            glLightfv(light, GL_DIFFUSE, diffuse);
            glLightfv(light, GL_AMBIENT, none);
            glLightfv(light, GL_SPECULAR, none);
            glEnable(light);
        }
        glEnable(GL_LIGHTING);
    }

    // The normal at every captured vertex, in capture order.
    std::vector<std::array<double, 3>> CaptureNormals(const std::function<void()>& draw)
    {
        LightAlongAxes(1);
        const auto positive = Capture(draw);
        LightAlongAxes(-1);
        const auto negative = Capture(draw);
        glDisable(GL_LIGHTING);
        std::vector<std::array<double, 3>> normals;
        EXPECT_EQ(positive.size(), negative.size());
        for (std::size_t i = 0; i < positive.size() && i < negative.size(); ++i)
            for (std::size_t j = 0; j < positive[i].v.size(); ++j) {
                const auto& plus = positive[i].v[j].color;
                const auto& minus = negative[i].v[j].color;
                normals.push_back({plus[0] - minus[0], plus[1] - minus[1], plus[2] - minus[2]});
            }
        return normals;
    }

    static std::vector<CapturedVertex> Vertices(const std::vector<CapturedPrimitive>& primitives)
    {
        std::vector<CapturedVertex> all;
        for (const auto& primitive : primitives)
            all.insert(all.end(), primitive.v.begin(), primitive.v.end());
        return all;
    }

    double m_scale = 1.0;
};
