/*
 * Registers the test elements for MFC serialization and counts the calls made to their overrides,
 * so that a test can see which copy path was taken.
 */
#include "TestElements.h"

IMPLEMENT_SERIAL(TestValueElem, CElem, VERSIONABLE_SCHEMA | 19)
IMPLEMENT_SERIAL(TestLineElem, CElem, VERSIONABLE_SCHEMA | 19)
IMPLEMENT_SERIAL(TestArcElem, TestLineElem, VERSIONABLE_SCHEMA | 19)
IMPLEMENT_SERIAL(TestOtherElem, CElem, VERSIONABLE_SCHEMA | 19)

CElem* TestLineElem::CopyTo(CElem* target) const
{
    // The cast also accepts a TestArcElem; for other targets only the base class copy runs.
    if (auto* line = dynamic_cast<TestLineElem*>(target)) line->m_length = m_length;
    return CElem::CopyTo(target);
}

bool TestLineElem::Assign(const CElem* source)
{
    ++m_assigns;
    if (auto* line = dynamic_cast<const TestLineElem*>(source)) m_length = line->m_length;
    return CElem::Assign(source);
}

void TestLineElem::CopyFrom(const CElem*) { ++m_copiesFrom; }

bool TestLineElem::Update()
{
    ++m_updates;
    return true;
}

void TestOtherElem::CopyFrom(const CElem*) { ++m_copiesFrom; }
