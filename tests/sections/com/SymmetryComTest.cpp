// The symmetries as a scripting host sees them: ISymmetry (and IAxialSymmetry for a rotation),
// ILocation, IAxis, and a section's ISymmetries. Built in both string builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AxialSymmetry.h"
#include "CSymmetryArray.h"
#include "ComBool.h"
#include "ComBoolBits.h"
#include "ComIdentity.h"
#include "IAxialSymmetry.h"
#include "IAxis.h"
#include "MirrorSymmetry.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "SymmetryPtr.h"
#include "TextConversion.h"
#include "TranslationSymmetry.h"
#include "UnrelatedInterface.h"

namespace {

using com_bool_bits::Bits;
using com_bool_bits::CallerBool;

// A recognisable non-null value put in out parameters before a call that should refuse. A method
// that leaves the parameter alone then differs from one that writes null, which is what the
// refusals are checked for. The pointer is compared, never dereferenced.
void* const kStale = reinterpret_cast<void*>(std::uintptr_t{0x5A5A});

// The answer of GetType with its text copied into a std::string, so the BSTR can be freed or the
// buffer go out of scope before the caller compares it.
struct TypeResult {
    HRESULT hr;
    std::string text;
};

// GetType as each build hands the string over. Build A passes a BSTR the host already holds,
// which the method frees and replaces; build B a buffer whose bytes past the NUL stay.
TypeResult CallGetType(ISymmetry* face)
{
#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
    BSTR out = BstrFromString("a string the host held before");
    const HRESULT hr = face->GetType(&out);
    // A null result reads as an empty string here, so a method that hands back nothing shows as a
    // mismatch in the caller's comparison.
    std::string text = out != nullptr ? StringFromBstr(out) : std::string();
    SysFreeString(out);
    return {hr, text};
#else
    char buffer[32];
    // The filler makes any byte written past the terminator visible to the loop below.
    std::memset(buffer, '#', sizeof buffer);
    const HRESULT hr = face->GetType(buffer);
    // Ends the buffer by force, so that building the string stops inside it even if the method
    // wrote no terminator.
    buffer[sizeof buffer - 1] = '\0';
    const std::string text(buffer);
    // Starts after the terminator and stops before the last byte, which was just overwritten. For
    // "Axial" the size is 5, the terminator sits at 5, and bytes 6 to 30 must still be '#'.
    for (std::size_t i = text.size() + 1; i + 1 < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
    return {hr, text};
#endif
}

// Asks the symmetry for one interface and passes the new reference to the caller, who has to
// release it. Interface must be the type that iid names: the cast from void* adjusts nothing, so a
// mismatched pair would call through the wrong table. A refusal fails the expectation but does not
// stop the test.
template <class Interface>
Interface* Query(Symmetry& s, REFIID iid)
{
    void* out = nullptr;
    EXPECT_EQ(s.QueryInterface(iid, &out), S_OK);
    return static_cast<Interface*>(out);
}

// One row per kind of symmetry: how to make it and what a host should then find. The object from
// make carries one reference, which the SymmetryPtr built from it takes over, so a count of 1 is
// the resting state in the tests.
struct KindCase {
    const char* label;
    Symmetry* (*make)();
    const char* type;
    bool axial;
    bool hasAxis;
};

// The casts give each lambda the return type Symmetry*. Without them a lambda would return its own
// class's pointer and would not convert to the function pointer in KindCase.
const KindCase kKinds[] = {
    {"axial", [] { return static_cast<Symmetry*>(new AxialSymmetry); }, "Axial", true, true},
    {"mirror", [] { return static_cast<Symmetry*>(new MirrorSymmetry); }, "Mirror", false, true},
    {"translation", [] { return static_cast<Symmetry*>(new TranslationSymmetry); }, "Translation", false, false},
};

using InterfaceCase = com_identity::Iid;

// The interfaces the tests sweep over. The last is one that no symmetry answers, so every sweep
// has at least one refusal.
const InterfaceCase kInterfaces[] = {{"IUnknown", &IID_IUnknown}, {"ISymmetry", &IID_ISymmetry},
                                     {"IAxialSymmetry", &IID_IAxialSymmetry}, {"ILocation", &IID_ILocation},
                                     {"IAxis", &IID_IAxis}, {"unrelated", &IID_Unrelated}};

// The expected answer, kept apart from the code under test. IUnknown, ISymmetry and ILocation fall
// through to the last line and hold for every row of kKinds; a mirror, for example, adds IAxis but
// not IAxialSymmetry. It does not describe a plain Symmetry, which refuses them all.
bool Answers(const KindCase& k, const IID& iid)
{
    if (iid == IID_IAxialSymmetry) return k.axial;
    if (iid == IID_IAxis) return k.hasAxis;
    return iid != IID_Unrelated;
}

}  // namespace

// Sweeps every kind against every interface, checking the result, the out pointer and the
// reference count together.
TEST(SymmetryCom, ObjectQueryInterfaceAnswersPerKind)
{
    for (const KindCase& k : kKinds) {
        SymmetryPtr s(k.make());
        for (const InterfaceCase& i : kInterfaces) {
            SCOPED_TRACE(std::string(k.label) + " " + i.name);
            void* out = kStale;
            const HRESULT hr = s->QueryInterface(*i.iid, &out);
            if (Answers(k, *i.iid)) {
                EXPECT_EQ(hr, S_OK);
                ASSERT_NE(out, nullptr);
                // One reference belongs to s and one to the pointer just handed out.
                EXPECT_EQ(s->GetRefCount(), 2);
                // The cast is good for any of the interfaces, because the entries of IUnknown come
                // first in every COM table.
                static_cast<IUnknown*>(out)->Release();
            } else {
                EXPECT_EQ(hr, E_NOINTERFACE);
                EXPECT_EQ(out, nullptr);
            }
            // Checked on both branches: the release has undone a success, and a refusal must not
            // have taken a reference.
            EXPECT_EQ(s->GetRefCount(), 1);
        }
        EXPECT_EQ(s->QueryInterface(IID_ISymmetry, nullptr), DISP_E_PARAMNOTOPTIONAL);
    }
}

// Compares the addresses handed out for different names; equal addresses mean the host is using
// the same table.
TEST(SymmetryCom, IUnknownAndISymmetryAreOneTableAndAxialShowsItUnderBothNames)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.label);
        SymmetryPtr s(k.make());
        auto* unknown = Query<IUnknown>(*s, IID_IUnknown);
        auto* symmetry = Query<ISymmetry>(*s, IID_ISymmetry);
        EXPECT_EQ(static_cast<IUnknown*>(symmetry), unknown);
        if (k.axial) {
            EXPECT_EQ(Query<IAxialSymmetry>(*s, IID_IAxialSymmetry), symmetry);
        }
        // The owner's reference plus one for each query: IUnknown and ISymmetry make 3, and the
        // extra IAxialSymmetry query of a rotation makes 4. The loop after it gives them all back
        // through one pointer, which works because they share one count.
        EXPECT_EQ(s->GetRefCount(), k.axial ? 4 : 3);
        while (s->GetRefCount() > 1) symmetry->Release();
    }
}

// Whichever table a host holds, it reaches every other and the symmetry's one IUnknown.
TEST(SymmetryCom, EveryTableAnswersWhatTheSymmetryAnswersUnderOneIdentity)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.label);
        SymmetryPtr s(k.make());
        std::vector<InterfaceCase> answered;
        std::vector<InterfaceCase> refused;
        // The conditional picks one of the two vectors by reference. For a translation, IUnknown,
        // ISymmetry and ILocation go to answered and the other three to refused.
        for (const InterfaceCase& i : kInterfaces) (Answers(k, *i.iid) ? answered : refused).push_back(i);
        // ILocation is the starting table because every kind in kKinds answers it, so the same
        // check serves all three.
        auto* location = Query<ILocation>(*s, IID_ILocation);
        com_identity::ExpectOneIdentity(location, answered, refused);
        EXPECT_EQ(location->QueryInterface(IID_ILocation, nullptr), DISP_E_PARAMNOTOPTIONAL);
        location->Release();
        EXPECT_EQ(s->GetRefCount(), 1) << "every reference taken came back";
    }
}

// A symmetry of no particular kind refuses even IUnknown, so a host cannot get hold of it. The
// null pointer is still reported as such, not as a missing interface.
TEST(SymmetryCom, GenericSymmetryAnswersNothing)
{
    SymmetryPtr s(new Symmetry);
    for (const InterfaceCase& i : kInterfaces) {
        SCOPED_TRACE(i.name);
        void* out = kStale;
        EXPECT_EQ(s->QueryInterface(*i.iid, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(s->QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(s->GetRefCount(), 1);
}

// Uses a raw pointer because the test itself gives up the owner's reference; a SymmetryPtr would
// release the object a second time. The count starts at 1, the two queries bring it to 3 and
// AddRef to 4. The releases alternate between the tables to show that they lower the same number,
// and nothing may touch s after the last one.
TEST(SymmetryCom, TablesCountOnTheSymmetryAndTheLastReleaseDeletesIt)
{
    auto* s = new TranslationSymmetry;
    auto* location = Query<ILocation>(*s, IID_ILocation);
    auto* symmetry = Query<ISymmetry>(*s, IID_ISymmetry);
    EXPECT_EQ(location->AddRef(), 4u);
    EXPECT_EQ(symmetry->Release(), 3u);
    EXPECT_EQ(location->Release(), 2u);
    EXPECT_EQ(location->Release(), 1u);
    EXPECT_EQ(symmetry->Release(), 0u);  // the owner's reference: deleted (the sanitiser build sees a leak otherwise)
}

TEST(SymmetryCom, TypeNamesTheKind)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.label);
        SymmetryPtr s(k.make());
        auto* face = Query<ISymmetry>(*s, IID_ISymmetry);
        const TypeResult result = CallGetType(face);
        EXPECT_EQ(result.hr, S_OK);
        EXPECT_EQ(result.text, k.type);
        EXPECT_EQ(face->GetType(nullptr), DISP_E_PARAMNOTOPTIONAL);
        face->Release();
    }
}

#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
// The counterpart of CallGetType, which passes a string already held: with a null BSTR there is
// nothing to free before the result is stored.
TEST(SymmetryCom, TypeFillsANullBstr)
{
    SymmetryPtr s(new MirrorSymmetry);
    auto* face = Query<ISymmetry>(*s, IID_ISymmetry);
    BSTR out = nullptr;
    EXPECT_EQ(face->GetType(&out), S_OK);
    EXPECT_EQ(StringFromBstr(out), "Mirror");
    SysFreeString(out);
    face->Release();
}
#endif

// Results fill the caller's whole BOOL; an argument with any bit set is true.
TEST(SymmetryCom, FlagsTravelAsWholeBools)
{
    using Getter = HRESULT (ISymmetry::*)(BOOL*);
    using Setter = HRESULT (ISymmetry::*)(BOOL);
    // Ties one flag's interface getter and setter to the symmetry's own reader. Checking the
    // setter through read keeps a getter and setter that are wrong in the same way from passing
    // together.
    struct FlagCase {
        const char* name;
        Getter get;
        Setter set;
        bool (Symmetry::*read)() const;
        bool initial;
    };
    const FlagCase flags[] = {
        {"enabled", &ISymmetry::IsEnabled, &ISymmetry::Enable, &Symmetry::IsEnabled, true},
        {"visible", &ISymmetry::IsVisible, &ISymmetry::SetVisible, &Symmetry::IsVisible, false},
        {"include children", &ISymmetry::GetIncludeChildren, &ISymmetry::SetIncludeChildren, &Symmetry::IsIncludeChildren, true},
    };
    for (const KindCase& k : kKinds) {
        SymmetryPtr s(k.make());
        auto* face = Query<ISymmetry>(*s, IID_ISymmetry);
        for (const FlagCase& f : flags) {
            SCOPED_TRACE(std::string(k.label) + " " + f.name);
            BOOL out = CallerBool(0xFFFF);
            EXPECT_EQ((face->*f.get)(&out), S_OK);
            // Compares the bits, not just the truth value, so true has to arrive as exactly 1.
            EXPECT_EQ(Bits(out), f.initial ? 1u : 0u);
            EXPECT_EQ((face->*f.get)(nullptr), DISP_E_PARAMNOTOPTIONAL);

            EXPECT_EQ((face->*f.set)(FALSE), S_OK);
            EXPECT_FALSE(((*s).*f.read)());
            // The low 16 bits of this value are zero, so a setter that narrowed its argument to a
            // byte or a 16-bit flag before testing it would see false.
            EXPECT_EQ((face->*f.set)(static_cast<BOOL>(0x00010000)), S_OK);  // any bit set: true
            EXPECT_TRUE(((*s).*f.read)());
            out = CallerBool();
            EXPECT_EQ((face->*f.get)(&out), S_OK);
            // The getter answers 1, not the 0x00010000 that was passed in: the flag is kept as a
            // truth value.
            EXPECT_EQ(Bits(out), 1u);
        }
        face->Release();
    }
}

// Changes two flags in turn and looks at the others after each change. Neither change marks the
// symmetry as modified, unlike a new repeat count.
TEST(SymmetryCom, SettersChangeOnlyTheirOwnFlag)
{
    SymmetryPtr s(new MirrorSymmetry);
    auto* face = Query<ISymmetry>(*s, IID_ISymmetry);
    EXPECT_EQ(face->SetVisible(TRUE), S_OK);
    EXPECT_TRUE(s->IsVisible());
    EXPECT_TRUE(s->IsEnabled());
    EXPECT_TRUE(s->IsIncludeChildren());
    EXPECT_TRUE(s->ReversesOrientation());
    EXPECT_EQ(face->Enable(FALSE), S_OK);
    EXPECT_FALSE(s->IsEnabled());
    EXPECT_TRUE(s->IsVisible());
    EXPECT_EQ(s->GetRepeatCount(), 1);
    EXPECT_FALSE(s->IsModified());
    face->Release();
}

TEST(SymmetryCom, RepeatCountGoesThroughTheKindsSetter)
{
    SymmetryPtr s(new AxialSymmetry);
    auto* face = Query<ISymmetry>(*s, IID_ISymmetry);
    int count = -1;
    EXPECT_EQ(face->GetRepeatCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(face->GetRepeatCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(face->SetRepeatCount(3), S_OK);
    EXPECT_EQ(s->GetRepeatCount(), 3);
    // The angle follows the count as a full turn divided by count + 1: a count of 1 gives pi, a
    // count of 3 gives 2 pi / 4, which is pi / 2.
    EXPECT_NEAR(static_cast<AxialSymmetry&>(*s).GetAngle(), num::kPi / 2, 1e-15);
    EXPECT_TRUE(s->IsModified());
    EXPECT_EQ(face->SetRepeatCount(3), S_OK);  // unchanged: the setter answers false, the host S_OK
    face->Release();
}

// A negative count would divide the axial angle by zero or less, a huge one overflow the draw:
// the host is refused and nothing changes.
TEST(SymmetryCom, RepeatCountOutsideZeroToTheBoundIsRefused)
{
    SymmetryPtr s(new AxialSymmetry);
    auto& axial = static_cast<AxialSymmetry&>(*s);
    auto* face = Query<ISymmetry>(*s, IID_ISymmetry);
    // Both sides of the range and the extremes of int. With the divisor count + 1, -1 would give 0
    // and -2 would give -1; the maximum int would overflow when 1 is added.
    for (int refused : {-1, -2, Symmetry::kMaxRepeatCount + 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(face->SetRepeatCount(refused), HR_CHANGE_REFUSED);
        EXPECT_EQ(s->GetRepeatCount(), 1);
        // Exact equality is meant: a refused count must leave the angle as it was, not compute it
        // again.
        EXPECT_EQ(axial.GetAngle(), num::kPi);
        EXPECT_FALSE(s->IsModified());
        EXPECT_FALSE(s->SetRepeatCount(refused)) << "the kernel's setter refuses it too";
        EXPECT_EQ(s->GetRepeatCount(), 1);
    }
    EXPECT_EQ(face->SetRepeatCount(Symmetry::kMaxRepeatCount), S_OK);
    EXPECT_EQ(s->GetRepeatCount(), Symmetry::kMaxRepeatCount);
    EXPECT_EQ(face->SetRepeatCount(0), S_OK);
    EXPECT_EQ(s->GetRepeatCount(), 0);
    face->Release();
}

// Nested symmetries multiply the copies a frame draws: a count that would take a section past
// the array's bound is refused, whichever symmetry it is set on.
TEST(SymmetryCom, RepeatCountsThatMultiplyPastTheBoundAreRefused)
{
    CSymmetryArray array;
    auto* first = new AxialSymmetry;
    auto* second = new TranslationSymmetry;
    // The array takes over the reference each symmetry was created with, so neither pointer is
    // released here.
    array.AddSymmetry(first);
    array.AddSymmetry(second);
    ASSERT_TRUE(first->SetRepeatCount(Symmetry::kMaxRepeatCount));  // 1001 copies
    // A symmetry contributes count + 1 copies, the original included, and the contributions
    // multiply. The largest count n that fits beside the first symmetry satisfies 1001 * (n + 1)
    // <= kMaxCopies, hence the rounded-down division and the - 1. One more, fits + 1, goes past
    // the bound.
    const int fits = static_cast<int>(CSymmetryArray::kMaxCopies / (Symmetry::kMaxRepeatCount + 1)) - 1;
    auto* face = Query<ISymmetry>(*second, IID_ISymmetry);
    EXPECT_EQ(face->SetRepeatCount(fits + 1), HR_CHANGE_REFUSED);
    EXPECT_EQ(second->GetRepeatCount(), 1);
    EXPECT_EQ(face->SetRepeatCount(fits), S_OK);
    EXPECT_EQ(second->GetRepeatCount(), fits);
    EXPECT_LE(array.CountCopies(), CSymmetryArray::kMaxCopies);
    // Swaps the roles of the two: with the first cut down to fits, the second may take the full
    // count, since the product is the same as before. The first then cannot grow by even one.
    EXPECT_TRUE(first->SetRepeatCount(fits));
    EXPECT_EQ(face->SetRepeatCount(Symmetry::kMaxRepeatCount), S_OK) << "room again once the other shrank";
    EXPECT_FALSE(first->SetRepeatCount(fits + 1)) << "the kernel's setter keeps the bound too";
    EXPECT_EQ(first->GetRepeatCount(), fits);
    face->Release();
}

// A host bound to IAxialSymmetry reaches the angle by position: after IUnknown's three entries
// and ISymmetry's nine, GetAngle is the 13th and SetAngle the 14th.
TEST(SymmetryCom, AngleSitsAtTheThirteenthAndFourteenthEntries)
{
    SymmetryPtr s(new AxialSymmetry);
    auto& axial = static_cast<AxialSymmetry&>(*s);
    auto* face = Query<IAxialSymmetry>(*s, IID_IAxialSymmetry);
    // A COM interface pointer points at an object whose first word is the address of its table, so
    // reading through it yields the array of entries.
    void** table = *reinterpret_cast<void***>(face);
    using GetAngleFn = HRESULT (*)(IAxialSymmetry*, double*);
    using SetAngleFn = HRESULT (*)(IAxialSymmetry*, double);
    // Indices count from zero: the 3 + 9 inherited entries occupy 0 to 11, which puts GetAngle at
    // 12 and SetAngle at 13. Adding or reordering methods in either base interface would shift
    // them and break hosts already bound. The object is passed explicitly as the first argument.
    const auto getAngle = reinterpret_cast<GetAngleFn>(table[12]);
    const auto setAngle = reinterpret_cast<SetAngleFn>(table[13]);

    double angle = 0.0;
    EXPECT_EQ(getAngle(face, &angle), S_OK);
    EXPECT_EQ(angle, num::kPi);
    EXPECT_EQ(getAngle(face, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Stored as given, with no tolerance and no modified mark.
    EXPECT_EQ(setAngle(face, num::kPi + 1e-12), S_OK);
    EXPECT_EQ(axial.GetAngle(), num::kPi + 1e-12);
    EXPECT_FALSE(axial.IsModified());
    // The call by name must see what the call by position stored, which shows that both reach the
    // same method and value.
    EXPECT_EQ(face->GetAngle(&angle), S_OK);
    EXPECT_EQ(angle, num::kPi + 1e-12);
    face->Release();
}

TEST(SymmetryCom, LocationIsTheAxisPointThePlanePointOrTheVector)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.label);
        SymmetryPtr s(k.make());
        auto* location = Query<ILocation>(*s, IID_ILocation);
        EXPECT_EQ(location->SetLocation(1.5, -2.0, 3.25), S_OK);
        double x = 0, y = 0, z = 0;
        EXPECT_EQ(location->GetLocation(&x, &y, &z), S_OK);
        EXPECT_EQ(x, 1.5);
        EXPECT_EQ(y, -2.0);
        EXPECT_EQ(z, 3.25);
        // Starts at the origin, so that moving it by a translation leaves the translation's vector
        // itself in p.
        SMat p(0.0, 0.0, 0.0);
        // A rotation and a mirror have a line holding their point; a translation answers null here
        // and is read through its effect instead.
        if (StraightLine* line = s->GetGeometry()) {
            p = line->point;
        } else {
            s->TransformPoint(p);  // the translation's vector
        }
        EXPECT_EQ(p(1), 1.5);
        EXPECT_EQ(p(2), -2.0);
        EXPECT_EQ(p(3), 3.25);
        // Each pointer is null in turn with the other two valid, so a check missing for just one
        // of them is noticed.
        EXPECT_EQ(location->GetLocation(nullptr, &y, &z), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(location->GetLocation(&x, nullptr, &z), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(location->GetLocation(&x, &y, nullptr), DISP_E_PARAMNOTOPTIONAL);
        location->Release();
    }
}

TEST(SymmetryCom, AxisOfARotationNormalisesItsDirection)
{
    SymmetryPtr s(new AxialSymmetry);
    auto* axis = Query<IAxis>(*s, IID_IAxis);
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(axis->GetDirection(&x, &y, &z), S_OK);
    EXPECT_EQ(z, 1.0);
    // The length of (3, 0, 4) is 5, so the direction is stored as (0.6, 0, 0.8).
    EXPECT_EQ(axis->SetDirection(3.0, 0.0, 4.0), S_OK);
    EXPECT_EQ(axis->GetDirection(&x, &y, &z), S_OK);
    EXPECT_DOUBLE_EQ(x, 0.6);
    EXPECT_DOUBLE_EQ(z, 0.8);
    // The axis interface carries the location as well, so a host need not ask for ILocation to
    // move the axis.
    EXPECT_EQ(axis->SetLocation(1.0, 2.0, 3.0), S_OK);
    EXPECT_EQ(axis->GetLocation(&x, &y, &z), S_OK);
    EXPECT_EQ(y, 2.0);
    // Too short to normalise: refused, and the direction set before stays.
    EXPECT_EQ(axis->SetDirection(0.0, 0.0, 0.0), HR_CHANGE_REFUSED);
    EXPECT_EQ(axis->GetDirection(&x, &y, &z), S_OK);
    EXPECT_DOUBLE_EQ(x, 0.6);
    EXPECT_DOUBLE_EQ(z, 0.8);
    axis->Release();
}

TEST(SymmetryCom, AxisOfAMirrorNormalisesTheNormalAndChecksItsPointers)
{
    SymmetryPtr s(new MirrorSymmetry);
    auto* axis = Query<IAxis>(*s, IID_IAxis);
    // Dividing by the length 5 gives the normal (0, 0.6, 0.8).
    EXPECT_EQ(axis->SetDirection(0.0, 3.0, 4.0), S_OK);
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(axis->GetDirection(&x, &y, &z), S_OK);
    EXPECT_DOUBLE_EQ(y, 0.6);
    EXPECT_DOUBLE_EQ(z, 0.8);
    EXPECT_EQ(axis->SetDirection(0.0, 0.0, 0.0), HR_CHANGE_REFUSED);
    EXPECT_EQ(axis->GetDirection(&x, &y, &z), S_OK);
    EXPECT_DOUBLE_EQ(y, 0.6) << "a refused normal changes nothing";

    // A longer normal names the same plane: the reflection does not depend on its length.
    EXPECT_EQ(axis->SetDirection(2.0, 0.0, 0.0), S_OK);
    // The plane passes through the origin with its normal along x, so only the first coordinate
    // changes sign. Had the length 2 been kept, p - 2(p.n)n would give 1 - 2 * 2 * 2 = -7 instead
    // of -1.
    SMat p(1.0, 2.0, 3.0);
    s->TransformPoint(p);
    EXPECT_DOUBLE_EQ(p(1), -1.0);
    EXPECT_DOUBLE_EQ(p(2), 2.0);
    EXPECT_DOUBLE_EQ(p(3), 3.0);
    EXPECT_EQ(axis->GetDirection(nullptr, &y, &z), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(axis->GetDirection(&x, &y, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(axis->GetLocation(&x, nullptr, &z), DISP_E_PARAMNOTOPTIONAL);
    axis->Release();
}

TEST(SymmetryCom, TranslationHasNoAxis)
{
    SymmetryPtr s(new TranslationSymmetry);
    void* out = kStale;
    EXPECT_EQ(s->QueryInterface(IID_IAxis, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

// ---- ISymmetries ----

namespace {

// An array holding a mirror at index 0 and a rotation at index 1. The array is a member of the
// fixture, not a heap object of its own, so its lifetime is the fixture's, whatever its reference
// count says.
struct SymmetriesTest : ::testing::Test {
    CSymmetryArray array;

    void SetUp() override
    {
        array.AddSymmetry(new MirrorSymmetry);
        array.AddSymmetry(new AxialSymmetry);
    }
    // Adds a reference to the array on each call, which the test gives back with Release.
    ISymmetries* Face()
    {
        void* out = nullptr;
        EXPECT_EQ(array.QueryInterface(IID_ISymmetries, &out), S_OK);
        return static_cast<ISymmetries*>(out);
    }
};

}  // namespace

TEST_F(SymmetriesTest, CountAndEachSymmetrysOwnFace)
{
    ISymmetries* face = Face();
    int count = 0;
    EXPECT_EQ(face->GetCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(face->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL);

    ISymmetry* second = nullptr;
    // Hands out a new reference to the symmetry's own interface, unlike the array's GetSymmetry
    // used below, which adds none: the count of 2 is the array's and this one.
    EXPECT_EQ(face->GetSymmetry(1, &second), S_OK);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CallGetType(second).text, "Axial");
    EXPECT_EQ(array.GetSymmetry(1)->GetRefCount(), 2);
    second->Release();
    EXPECT_EQ(array.GetSymmetry(1)->GetRefCount(), 1);
    face->Release();
}

TEST_F(SymmetriesTest, BadIndexAndNullPointer)
{
    ISymmetries* face = Face();
    ISymmetry* out = nullptr;
    // With two symmetries the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(face->GetSymmetry(2, &out), DISP_E_BADINDEX);
    EXPECT_EQ(face->GetSymmetry(-1, &out), DISP_E_BADINDEX);
    EXPECT_EQ(face->GetSymmetry(5, nullptr), DISP_E_PARAMNOTOPTIONAL);  // the pointer is tested first
    face->Release();
}

TEST_F(SymmetriesTest, AGenericSymmetryInTheArrayHasNoFace)
{
    array.AddSymmetry(new Symmetry);
    ISymmetries* face = Face();
    ISymmetry* out = nullptr;
    // Index 2 is valid here, so the refusal comes from the symmetry and not from the range check,
    // and the host can tell the two apart by the code.
    EXPECT_EQ(face->GetSymmetry(2, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    face->Release();
}

TEST_F(SymmetriesTest, TableCountsOnTheArrayAndAnswersItsOwnInterface)
{
    ISymmetries* face = Face();
    // The array starts at 1 and Face makes it 2, so AddRef answers 3.
    EXPECT_EQ(face->AddRef(), 3u);
    EXPECT_EQ(face->Release(), 2u);
    void* out = kStale;
    EXPECT_EQ(face->QueryInterface(IID_ISymmetries, &out), S_OK);
    EXPECT_EQ(out, face);
    face->Release();
    void* unknown = nullptr;
    EXPECT_EQ(face->QueryInterface(IID_IUnknown, &unknown), S_OK);
    void* direct = nullptr;
    EXPECT_EQ(array.QueryInterface(IID_IUnknown, &direct), S_OK);
    // A host has to get the same IUnknown whichever way it asks, since comparing these pointers is
    // how COM decides that two interfaces belong to one object.
    EXPECT_EQ(unknown, direct);
    out = kStale;
    EXPECT_EQ(face->QueryInterface(IID_ISymmetry, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(face->QueryInterface(IID_ISymmetries, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(array.QueryInterface(IID_ISymmetries, nullptr), DISP_E_PARAMNOTOPTIONAL);
    out = kStale;
    EXPECT_EQ(array.QueryInterface(IID_Unrelated, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // The count stood at 4: the array's own reference, the one from Face and the two IUnknown
    // queries. The refused queries added nothing. Releasing the IUnknown references through face
    // works because all of them count on the array.
    EXPECT_EQ(face->Release(), 3u);
    EXPECT_EQ(face->Release(), 2u);
    EXPECT_EQ(face->Release(), 1u);
    // The array is not deleted by its count: a release past the owner's reference stays at zero.
    EXPECT_EQ(face->Release(), 0u);
    EXPECT_EQ(face->Release(), 0u);
    // Counting resumes from zero, which leaves the array with a single reference again when the
    // fixture destroys it.
    EXPECT_EQ(face->AddRef(), 1u);
}
