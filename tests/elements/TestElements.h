#pragma once
// Small element classes for the tests of the element base: a value with its own state stack,
// and a line/arc pair whose arc derives from the line, as the real segment classes do.
#include "Elem.h"
#include "StateStack.h"

class TestValueElem : public CElem {
    DECLARE_SERIAL(TestValueElem)
public:
    TestValueElem() : m_states(*this) {}
    explicit TestValueElem(double value) : m_states(*this), m_value(value) {}

    int GetValidationLevel() const override { return m_validationLevel; }
    bool RestoreIfChanged() override { return m_states.RestoreIfChanged(); }
    int GetStateCount() const override { return m_states.GetCount(); }
    void PushState() override { m_states.Push(); }
    void PopState() override { m_states.Pop(); }
    bool DropState() override { return m_states.Drop(); }
    void ClearStates() override { m_states.Clear(); }

    void CopyState(const TestValueElem& from) { m_value = from.m_value; }
    bool SameState(const TestValueElem& other) const { return m_value == other.m_value; }

    StateStack<TestValueElem, &TestValueElem::CopyState, &TestValueElem::SameState> m_states;
    double m_value = 0.0;
    int m_validationLevel = -1;
};

class TestLineElem : public CElem {
    DECLARE_SERIAL(TestLineElem)
public:
    CElem* CopyTo(CElem* target) const override;
    bool Assign(const CElem* source) override;
    void CopyFrom(const CElem* source) override;
    bool Update() override;

    double m_length = 0.0;
    int m_updates = 0;
    int m_assigns = 0;
    int m_copiesFrom = 0;
};

class TestArcElem : public TestLineElem {
    DECLARE_SERIAL(TestArcElem)
};

// Not related to the line classes: clones to it take the CopyFrom path.
class TestOtherElem : public CElem {
    DECLARE_SERIAL(TestOtherElem)
public:
    void CopyFrom(const CElem* source) override;
    int m_copiesFrom = 0;
};
