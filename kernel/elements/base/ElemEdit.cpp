#include "Elem.h"

ElemEdit::ElemEdit(CElem& elem, bool saveState, bool markNow)
    : m_elem(&elem), m_savedState(saveState), m_wasModified(elem.IsModified())
{
    if (markNow) elem.SetModified(true);
    if (saveState) elem.PushState();
}

ElemEdit::ElemEdit(ElemEdit&& other) noexcept
    : m_elem(other.m_elem), m_savedState(other.m_savedState), m_wasModified(other.m_wasModified),
      m_open(other.m_open)
{
    other.m_open = false;
}

ElemEdit::~ElemEdit()
{
    if (m_open) Refuse();
}

void ElemEdit::Accept()
{
    if (!m_open) return;
    m_open = false;
    m_elem->StoreModified(true);
}

// The modified byte is put back as it was rather than cleared through SetModified(false):
// that would drop the saved copy of an earlier accepted change the owner has not yet closed.
void ElemEdit::Refuse()
{
    if (!m_open) return;
    m_open = false;
    if (m_savedState) m_elem->PopState();
    m_elem->StoreModified(m_wasModified);
}

bool ElemEdit::Finish(bool accepted)
{
    if (accepted) {
        Accept();
    } else {
        Refuse();
    }
    return accepted;
}
