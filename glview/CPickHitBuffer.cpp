/*
 * Empties and rewinds the selection buffer.
 */
#include "CPickHitBuffer.h"

#include <algorithm>
#include <iterator>

void CPickHitBuffer::Reset()
{
    // The constructor relies on this fill to initialise m_entries.
    std::fill(std::begin(m_entries), std::end(m_entries), 0u);
    m_pRecord = m_entries;
    m_pName = m_entries;
    m_nHits = 0;
}
