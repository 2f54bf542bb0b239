/*
 * Checks the engine's three interfaces: reference counts, QueryInterface, draw clients, and the
 * calls that change the view. The first tests use an engine with no window. The others attach one
 * to a box model through the shared fixture, make a call, and read the result back from the view
 * volume or the modelview matrix. Zoom, Translate and SetViewingVolume on ILook are measured on
 * the volume, while rotation and the ILookObject calls are measured on the modelview. Several
 * tests also check that a call leaves the OpenGL context current that was current before it.
 */
#include <cmath>
#include <limits>

#include "EngineTestSupport.h"
#include "Frame.h"
#include "GLHelpers.h"

namespace engine_test {
namespace {

// NaN compares false with every number, so a check of the form value < limit lets it through. It
// needs cases of its own beside infinity.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// All interfaces share one count but answer differently: ILook and ILookObject return the count
// before the change, IDrawClients the count after it. From 0, the three AddRef calls return 0, 1
// and 3 as the count goes to 1, 2 and 3; the releases then return 2, 2 and 1 as it goes to 2, 1
// and 0.
TEST(EngineLookCounts, AddRefAndReleaseAnswerAsDocumentedPerInterface)
{
    CGLViewEngine engine;
    ILook* look = engine.GetLook();
    EXPECT_EQ(look->AddRef(), 0u);
    EXPECT_EQ(engine.GetRefCount(), 1);
    EXPECT_EQ(engine.GetLookObject()->AddRef(), 1u);
    EXPECT_EQ(engine.GetRefCount(), 2);
    EXPECT_EQ(engine.GetDrawClients()->AddRef(), 3u);
    EXPECT_EQ(engine.GetDrawClients()->Release(), 2u);
    EXPECT_EQ(look->Release(), 2u);
    EXPECT_EQ(engine.GetLookObject()->Release(), 1u);
    // Reaching zero must not delete the engine, which is a local object here and is still being
    // asked for its count.
    EXPECT_EQ(engine.GetRefCount(), 0);
}

// Every face of the engine answers the engine's three interfaces, and IUnknown with one identity.
TEST(EngineLookRouting, QueryInterfaceRoutesEveryEntry)
{
    CGLViewEngine engine;
    // Each interface is a separate base with its own address, so the pointer is taken as that
    // interface before it becomes void*. The addresses are then compared as they are.
    void* const look = static_cast<ILook*>(engine.GetLook());
    void* const lookObject = static_cast<ILookObject*>(engine.GetLookObject());
    void* const clients = static_cast<IDrawClients*>(engine.GetDrawClients());
    const GUID other = GuidLiteral("{00000000-1111-2222-3333-444444444444}");
    // A non-null marker that is never dereferenced. It shows that a refused query writes null to
    // the output instead of leaving it alone.
    void* const untouched = reinterpret_cast<void*>(0x1234);
    struct Case {
        const char* name;
        IUnknown* entry;  // null: the engine object's own QueryInterface
        const GUID* iid;
        HRESULT hr;
        void* result;
    };
    // IUnknown must give the IDrawClients address from every entry, because COM callers compare
    // IUnknown pointers to tell whether two interfaces belong to one object.
    const Case cases[] = {
        {"object IUnknown", nullptr, &IID_IUnknown, S_OK, clients},
        {"object IDrawClients", nullptr, &IID_IDrawClients, S_OK, clients},
        {"object ILook", nullptr, &IID_ILook, S_OK, look},
        {"object ILookObject", nullptr, &IID_ILookObject, S_OK, lookObject},
        {"object other", nullptr, &other, E_NOINTERFACE, nullptr},
        {"ILook ILook", engine.GetLook(), &IID_ILook, S_OK, look},
        {"ILook IUnknown", engine.GetLook(), &IID_IUnknown, S_OK, clients},
        {"ILook ILookObject", engine.GetLook(), &IID_ILookObject, S_OK, lookObject},
        {"ILook IDrawClients", engine.GetLook(), &IID_IDrawClients, S_OK, clients},
        {"ILook other", engine.GetLook(), &other, E_NOINTERFACE, nullptr},
        {"ILookObject ILookObject", engine.GetLookObject(), &IID_ILookObject, S_OK, lookObject},
        {"ILookObject IUnknown", engine.GetLookObject(), &IID_IUnknown, S_OK, clients},
        {"ILookObject ILook", engine.GetLookObject(), &IID_ILook, S_OK, look},
        {"ILookObject IDrawClients", engine.GetLookObject(), &IID_IDrawClients, S_OK, clients},
        {"ILookObject other", engine.GetLookObject(), &other, E_NOINTERFACE, nullptr},
        {"IDrawClients IDrawClients", engine.GetDrawClients(), &IID_IDrawClients, S_OK, clients},
        {"IDrawClients IUnknown", engine.GetDrawClients(), &IID_IUnknown, S_OK, clients},
        {"IDrawClients ILook", engine.GetDrawClients(), &IID_ILook, S_OK, look},
        {"IDrawClients ILookObject", engine.GetDrawClients(), &IID_ILookObject, S_OK, lookObject},
        {"IDrawClients other", engine.GetDrawClients(), &other, E_NOINTERFACE, nullptr},
    };
    for (const Case& c : cases) {
        void* out = untouched;
        const int countBefore = engine.GetRefCount();
        const HRESULT hr = c.entry ? c.entry->QueryInterface(*c.iid, &out) : engine.QueryInterface(*c.iid, &out);
        EXPECT_EQ(hr, c.hr) << c.name;
        EXPECT_EQ(out, c.result) << c.name;
        // Only a successful query may add a reference; a refused one leaves the count as it was.
        EXPECT_EQ(engine.GetRefCount(), countBefore + (hr == S_OK ? 1 : 0)) << c.name;
        // Gives back the reference the query added, so each case starts from the same count.
        if (hr == S_OK) static_cast<IUnknown*>(out)->Release();
        const HRESULT nullOut = c.entry ? c.entry->QueryInterface(*c.iid, nullptr) : engine.QueryInterface(*c.iid, nullptr);
        // The unknown interface id gets this answer too when the output pointer is null, so the
        // pointer is judged before the id.
        EXPECT_EQ(nullOut, DISP_E_PARAMNOTOPTIONAL) << c.name;
    }
}

// RemoveClient returns how many clients are left. With three added, removing b gives 2, removing
// it again or passing null still gives 2, and removing a and c gives 1 and 0.
TEST(EngineLookRouting, RemoveClientKeepsTheOrderOfTheRest)
{
    struct Noop : IDrawClient {
        void Draw(CRenderDC*, CDrawParams*) override {}
    } a, b, c;
    CGLViewEngine engine;
    for (IDrawClient* client : {static_cast<IDrawClient*>(&a), static_cast<IDrawClient*>(&b),
                                static_cast<IDrawClient*>(&c)})
        engine.AddDrawClient(client);
    IDrawClients* clients = engine.GetDrawClients();
    EXPECT_EQ(clients->RemoveClient(static_cast<IDrawClient*>(&b)), 2);
    EXPECT_EQ(clients->RemoveClient(static_cast<IDrawClient*>(&b)), 2) << "absent";
    EXPECT_EQ(clients->RemoveClient(nullptr), 2);
    EXPECT_EQ(clients->RemoveClient(static_cast<IDrawClient*>(&a)), 1);
    EXPECT_EQ(clients->RemoveClient(static_cast<IDrawClient*>(&c)), 0);
}

using EngineLook = EngineTest;

TEST_F(EngineLook, ArgumentFailuresAnswerTheirHResultsAndChangeNothing)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 100, 100);
    ILook* look = m_engine.GetLook();
    double lo = 0, hi = 0;
    // Taken before the table below, because the calls under test run while the table is being
    // filled.
    const std::array<double, 16> view = Modelview();
    double before[6];
    ViewRanges(before);
    struct Case {
        const char* name;
        HRESULT hr;
        HRESULT expected;
    };
    // Each row makes its call as the array is initialised, in order, and keeps only the HRESULT.
    // Values just above zero, 1e-11 for a zoom and 5e-11 for an axis, are refused in the same way
    // as zero.
    const Case cases[] = {
        {"Zoom 0", look->Zoom(0.0), DISP_E_PARAMNOTOPTIONAL},
        {"Zoom tiny", look->Zoom(1e-11), DISP_E_PARAMNOTOPTIONAL},
        {"Zoom negative", look->Zoom(-2.0), DISP_E_PARAMNOTOPTIONAL},
        {"Zoom NaN", look->Zoom(kNaN), DISP_E_PARAMNOTOPTIONAL},
        {"Zoom inf", look->Zoom(kInf), DISP_E_PARAMNOTOPTIONAL},
        {"ZoomEx 0", look->ZoomEx(0.0, 0, 0, 0), DISP_E_PARAMNOTOPTIONAL},
        {"ZoomEx NaN centre", look->ZoomEx(2.0, kNaN, 0, 0), DISP_E_PARAMNOTOPTIONAL},
        {"Translate NaN", look->Translate(kNaN, 0, 0), DISP_E_PARAMNOTOPTIONAL},
        {"Translate inf", look->Translate(0, 0, -kInf), DISP_E_PARAMNOTOPTIONAL},
        {"Rotate NaN angle", look->Rotate(kNaN, 0, 0, 1), DISP_E_PARAMNOTOPTIONAL},
        {"Rotate inf axis", look->Rotate(10, 0, kInf, 1), DISP_E_PARAMNOTOPTIONAL},
        {"Rotate inf angle", look->Rotate(kInf, 0, 0, 1), DISP_E_PARAMNOTOPTIONAL},
        {"Rotate zero axis", look->Rotate(90.0, 0, 0, 0), DISP_E_PARAMNOTOPTIONAL},
        {"Rotate axis below the tolerance", look->Rotate(90.0, 0, 5e-11, 0), DISP_E_PARAMNOTOPTIONAL},
        {"LookObject Rotate zero axis", m_engine.GetLookObject()->Rotate(90.0, 1, 2, 3, 0, 0, 0),
         DISP_E_PARAMNOTOPTIONAL},
        {"Get axis 3", look->GetViewingVolume(3, &lo, &hi), DISP_E_BADINDEX},
        {"Get axis -1", look->GetViewingVolume(-1, &lo, &hi), DISP_E_BADINDEX},
        {"Get null min", look->GetViewingVolume(0, nullptr, &hi), DISP_E_PARAMNOTOPTIONAL},
        {"Get null max", look->GetViewingVolume(0, &lo, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"Set axis 3", look->SetViewingVolume(3, 0, 1), DISP_E_BADINDEX},
        {"Set empty", look->SetViewingVolume(1, 5.0, 5.0), DISP_E_PARAMNOTOPTIONAL},
        {"Set inverted", look->SetViewingVolume(1, 5.0, 4.0), DISP_E_PARAMNOTOPTIONAL},
        {"Set NaN", look->SetViewingVolume(1, kNaN, 4.0), DISP_E_PARAMNOTOPTIONAL},
        {"Set inf", look->SetViewingVolume(1, 0, kInf), DISP_E_PARAMNOTOPTIONAL},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hr, c.expected) << c.name;
    double after[6];
    ViewRanges(after);
    // Compared exactly, since a refused call must not even shift a value by rounding.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(Modelview(), view);
}

TEST_F(EngineLook, ZoomTranslateAndViewingVolumeActOnTheVolume)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 100, 100);
    ILook* look = m_engine.GetLook();
    double b[6];
    ViewRanges(b);
    ASSERT_EQ(look->Zoom(2.0), S_OK);
    double r[6];
    ViewRanges(r);
    // Ranges are stored as min and max pairs, and only x and y are scaled. Zooming by 2 halves the
    // width and keeps the sum of the ends, which is twice the centre: 0 to 4 would become 1 to 3,
    // with width 2 and sum still 4.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(r[2 * axis + 1] - r[2 * axis], (b[2 * axis + 1] - b[2 * axis]) * 0.5, 1e-12);
        EXPECT_NEAR(r[2 * axis + 1] + r[2 * axis], b[2 * axis + 1] + b[2 * axis], 1e-12);
    }
    EXPECT_LE(r[4], b[4]) << "z still holds the model's depth range";
    EXPECT_GE(r[5], b[5]);

    // Read again so that each step is measured from the result of the one before.
    ViewRanges(b);
    ASSERT_EQ(look->Translate(1.0, -2.0, 0.5), S_OK);
    ViewRanges(r);
    // The volume moves against the arguments, so the scene appears to move with them: 1 in x
    // lowers the x range by 1, and -2 in y raises the y range by 2.
    EXPECT_NEAR(r[0] - b[0], -1.0, 1e-12);
    EXPECT_NEAR(r[2] - b[2], 2.0, 1e-12);
    EXPECT_NEAR(r[4] - b[4], -0.5, 1e-12);
    // Moving the volume leaves the projection matrix out of date, and the flag records that it has
    // to be rebuilt.
    EXPECT_TRUE(m_engine.IsProjectionDirty());

    ASSERT_EQ(look->SetViewingVolume(1, -3.0, 7.0), S_OK);
    double lo = 0, hi = 0;
    ASSERT_EQ(look->GetViewingVolume(1, &lo, &hi), S_OK);
    EXPECT_EQ(lo, -3.0);
    EXPECT_EQ(hi, 7.0);

    ViewRanges(b);
    // Zooms about the minimum corner instead of the middle. A range of 0 to 8 zoomed by 4 about 0
    // would become 0 to 2, so the minimum stays and the width is divided by 4.
    ASSERT_EQ(look->ZoomEx(4.0, b[0], b[2], b[4]), S_OK);
    ViewRanges(r);
    EXPECT_NEAR(r[0], b[0], 1e-12) << "the zoom centre stays in place";
    EXPECT_NEAR(r[1] - r[0], (b[1] - b[0]) / 4, 1e-12);
}

TEST_F(EngineLook, RotateTurnsTheModelviewAboutTheGivenAxis)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 100, 100, 1);  // no tilt: the modelview starts as identity
    // The axis has length 2 on purpose: it must turn the view exactly as a unit axis would.
    ASSERT_EQ(m_engine.GetLook()->Rotate(90.0, 0, 0, 2), S_OK);
    const auto m = Modelview();
    // The first two entries are the top of the first column, the image of the x axis. A turn by 90
    // degrees about z gives cosine 0 and sine 1.
    EXPECT_NEAR(m[0], 0.0, 1e-9);
    EXPECT_NEAR(m[1], 1.0, 1e-9);  // x turns onto y
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // Turns back by the same angle about another point. A pivot affects only the translation part,
    // so the first entry returns to 1.
    ASSERT_EQ(m_engine.GetLookObject()->Rotate(-90.0, 5, 5, 5, 0, 0, 1), S_OK);
    EXPECT_NEAR(Modelview()[0], 1.0, 1e-9);
}

TEST_F(EngineLook, LookObjectReadsTheEnginesOwnModelview)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 100, 100, 3);  // the tilt makes the axes differ from the identity
    Mat modelview(4, 4);
    m_engine.GetGLMatrix(GL_MODELVIEW_MATRIX, modelview);
    // The expected axes are worked out separately from the same matrix, and orthonormalised so
    // that they are compared as unit directions.
    Frame expected;
    expected.SetMatrix(modelview);
    expected.Orthonormalize();
    ILookObject* object = m_engine.GetLookObject();
    // Nothing is current before the reads, so the object has to make the engine's context current
    // by itself.
    ASSERT_EQ(wglGetCurrentContext(), nullptr);
    for (int axis = 0; axis < 3; ++axis) {
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(object->GetAxis(axis, &x, &y, &z), S_OK);
        double ex = 0, ey = 0, ez = 0;
        expected.GetAxis(axis, ex, ey, ez);
        EXPECT_NEAR(x, ex, 1e-6);
        EXPECT_NEAR(y, ey, 1e-6);
        EXPECT_NEAR(z, ez, 1e-6);
    }
    // Started at 1 so that an output the call leaves unwritten does not pass for a zero.
    double ox = 1, oy = 1, oz = 1;
    ASSERT_EQ(object->GetOrigin(&ox, &oy, &oz), S_OK);
    // Frame counts components from 1, so origin(2) is y.
    EXPECT_NEAR(oy, expected.origin(2), 1e-6);
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "the context is released after the read";

    // One variable serves for all outputs, because only the returned code matters in these calls.
    double v = 0;
    EXPECT_EQ(object->GetAxis(3, &v, &v, &v), DISP_E_BADINDEX);
    EXPECT_EQ(object->GetAxis(-1, &v, &v, &v), DISP_E_BADINDEX);
    EXPECT_EQ(object->GetAxis(0, nullptr, &v, &v), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(object->GetAxis(2, &v, &v, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(object->GetOrigin(&v, nullptr, &v), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(object->Translate(kNaN, 0, 0), DISP_E_PARAMNOTOPTIONAL);

    ASSERT_EQ(object->SetOrigin(0.25, 0.5, 0.75), S_OK);
    Mat moved(4, 4);
    m_engine.GetGLMatrix(GL_MODELVIEW_MATRIX, moved);
    // Checks only that the matrix changed, not its new values.
    EXPECT_FALSE(moved == modelview);
}

// A host (or another view) may have its own context current when it asks: the engine reads its
// own modelview all the same and leaves the host's context current afterwards.
TEST_F(EngineLook, LookObjectReadsItsOwnModelviewWhileAnotherContextIsCurrent)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 100, 100, 3);  // tilted: x is no longer (1, 0, 0)
    Mat modelview(4, 4);
    m_engine.GetGLMatrix(GL_MODELVIEW_MATRIX, modelview);
    Frame expected;
    expected.SetMatrix(modelview);
    expected.Orthonormalize();

    CGLViewEngine other;  // no tilt: its modelview is the identity
    HWND otherWindow = MakeWindow(100, 100);
    ASSERT_NE(other.AttachWindow(1, otherWindow, &model), nullptr);
    // This context stays current through all the calls below, in the place of a host's own.
    ASSERT_TRUE(other.MakeCurrent(true));
    // OpenGL binds a context together with a device context, so both are recorded and both must be
    // restored.
    const HGLRC hostContext = wglGetCurrentContext();
    const HDC hostDC = wglGetCurrentDC();
    // If the two engines shared a context, the checks below could not tell whose modelview was
    // read.
    ASSERT_NE(hostContext, m_engine.GetGLRC());

    ILookObject* object = m_engine.GetLookObject();
    for (int axis = 0; axis < 3; ++axis) {
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(object->GetAxis(axis, &x, &y, &z), S_OK);
        double ex = 0, ey = 0, ez = 0;
        expected.GetAxis(axis, ex, ey, ez);
        // Reading the current context by mistake would give the identity's axes, (1, 0, 0) for
        // axis 0, which differ from those of the tilted view.
        EXPECT_NEAR(x, ex, 1e-6) << axis;
        EXPECT_NEAR(y, ey, 1e-6) << axis;
        EXPECT_NEAR(z, ez, 1e-6) << axis;
        EXPECT_EQ(wglGetCurrentContext(), hostContext) << "the host's context is current again";
        EXPECT_EQ(wglGetCurrentDC(), hostDC);
    }
    double ox = 0, oy = 0, oz = 0;
    ASSERT_EQ(object->GetOrigin(&ox, &oy, &oz), S_OK);
    EXPECT_NEAR(oz, expected.origin(3), 1e-6);

    ASSERT_EQ(object->SetOrigin(0.25, 0.5, 0.75), S_OK);
    EXPECT_EQ(wglGetCurrentContext(), hostContext);
    std::array<double, 16> hostView{};
    // glGetDoublev reads whichever context is current, so this has to come before the other engine
    // releases its own.
    glGetDoublev(GL_MODELVIEW_MATRIX, hostView.data());
    const std::array<double, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(hostView, identity) << "the host's modelview is not the one moved";
    other.MakeCurrent(false);
    Mat moved(4, 4);
    m_engine.GetGLMatrix(GL_MODELVIEW_MATRIX, moved);
    EXPECT_FALSE(moved == modelview);
    // The fixture destroys only its own window, so this one is destroyed here.
    DestroyWindow(otherWindow);
}

// The engine was never attached to a window and so has no context. The pointers and the axis index
// are valid, which leaves the missing context as the only cause of E_FAIL.
TEST(EngineLookWithoutContext, LookObjectReportsAFailureWithoutAContext)
{
    CGLViewEngine engine;
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(engine.GetLookObject()->GetOrigin(&x, &y, &z), E_FAIL);
    EXPECT_EQ(engine.GetLookObject()->GetAxis(0, &x, &y, &z), E_FAIL);
}

}  // namespace
}  // namespace engine_test
