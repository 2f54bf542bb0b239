// An element taken out of its outline while a host holds it is detached: still alive, its
// methods answer ERROR_INTERNAL_ERROR. QueryInterface is no such method: ERROR_INTERNAL_ERROR
// counts as success, so a host that got it with a null pointer would go on and use the null.
// Every face answers QueryInterface as it did while the element was live.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "IElement.h"
#include "IElementComp.h"
#include "IParamRange.h"
#include "PrLineTestSupport.h"
#include "UnrelatedInterface.h"

using namespace prline_test;

namespace {

struct Query {
    std::string name;
    IUnknown* face;
    const GUID* iid;
};

struct Answer {
    HRESULT hr;
    void* out;
};

template <class Object>
IUnknown* FaceOf(Object& object, REFIID riid)
{
    void* out = nullptr;
    EXPECT_EQ(object.QueryInterface(riid, &out), S_OK);
    return static_cast<IUnknown*>(out);
}

// The element's faces asked for each interface a host may ask them for.
template <class Object>
std::vector<Query> QueriesOf(Object& object, const char* what, const std::vector<const GUID*>& faces)
{
    const std::vector<const GUID*> asked = {&IID_IUnknown, &IID_IElement, &IID_IElementComp, &IID_IParamRange,
                                            &IID_Unrelated};
    std::vector<Query> queries;
    for (size_t f = 0; f < faces.size(); ++f) {
        IUnknown* face = FaceOf(object, *faces[f]);
        for (size_t a = 0; a < asked.size(); ++a) {
            char label[64];
            std::snprintf(label, sizeof label, "%s face %zu asked %zu", what, f, a);
            queries.push_back({label, face, asked[a]});
        }
    }
    return queries;
}

// Stands in the out-pointer before the call, so that an answer that leaves it untouched shows.
int g_untouched = 0;

Answer Ask(const Query& q)
{
    Answer a{E_UNEXPECTED, &g_untouched};
    a.hr = q.face->QueryInterface(*q.iid, &a.out);
    if (a.hr == S_OK) static_cast<IUnknown*>(a.out)->Release();
    return a;
}

struct TwoPoints {
    std::unique_ptr<CAxiBase> axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 4.0, 0.0);
};

}  // namespace

TEST(DetachedElementComTest, QueryInterfaceAnswersAsForALiveElement)
{
    TwoPoints o;
    HeldLine line = MakeSegment<CPrLine>(o.axis.get(), o.a.get(), o.b.get());
    HeldArc arc = MakeArc(o.axis.get(), o.a.get(), o.b.get(), 0.1);
    std::vector<Query> queries = QueriesOf(*o.a, "point", {&IID_IElement, &IID_IElementComp});
    for (const Query& q : QueriesOf(*line, "line", {&IID_IElement, &IID_IElementComp})) queries.push_back(q);
    for (const Query& q : QueriesOf(*arc, "arc", {&IID_IElement, &IID_IElementComp, &IID_IParamRange})) {
        queries.push_back(q);
    }
    std::vector<Answer> live;
    for (const Query& q : queries) live.push_back(Ask(q));

    o.a->Detach();
    line->Detach();
    arc->Detach();
    for (size_t i = 0; i < queries.size(); ++i) {
        const Answer detached = Ask(queries[i]);
        EXPECT_EQ(detached.hr, live[i].hr) << queries[i].name;
        EXPECT_EQ(detached.out, live[i].out) << queries[i].name;
        EXPECT_FALSE(SUCCEEDED(detached.hr) && detached.out == nullptr) << queries[i].name;
    }
    // What the query gave is the detached element, whose methods refuse.
    IElement* element = nullptr;
    ASSERT_EQ(arc->QueryInterface(IID_IElement, reinterpret_cast<void**>(&element)), S_OK);
    int count = -1;
    EXPECT_EQ(element->GetParamCount(&count), ERROR_INTERNAL_ERROR);
    element->Release();
    for (const Query& q : queries) {
        if (q.iid == &IID_IUnknown) q.face->Release();  // once per face
    }
}
