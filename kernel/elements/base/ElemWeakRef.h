#pragma once
// A reference to an element that does not keep it alive and notices when it is gone. COM
// clients may hold a wrapper after an outline edit deleted the wrapped element; the wrapper
// then must answer "no element" instead of touching freed memory. The element's pick name is
// the key: names are never handed out twice and the element's destructor withdraws its own.
#include "Elem.h"

template <class T>
class ElemWeakRef {
public:
    explicit ElemWeakRef(T* elem) : m_name(CElem::PickNameOf(elem)) {}

    // Null once the element has been deleted.
    T* Get() const { return dynamic_cast<T*>(CElem::FromPickName(m_name)); }

private:
    UINT m_name;
};
