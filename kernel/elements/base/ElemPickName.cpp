// Selection names of elements. OpenGL names are 32 bits wide and element addresses are not,
// so each picked element is given a small number that leads back to it.
#include <GL/gl.h>

#include <unordered_map>

#include "Elem.h"

namespace {

struct PickNames {
    std::unordered_map<UINT, CElem*> elements;
    UINT next = 1;
};

PickNames& Names()
{
    static PickNames names;
    return names;
}

}  // namespace

UINT CElem::PickNameOf(const CElem* elem)
{
    if (elem == nullptr) return 0;
    if (elem->m_pickName == 0) {
        PickNames& names = Names();
        while (names.next == 0 || names.elements.count(names.next) != 0) ++names.next;
        elem->m_pickName = names.next++;
        names.elements.emplace(elem->m_pickName, const_cast<CElem*>(elem));
    }
    return elem->m_pickName;
}

CElem* CElem::FromPickName(UINT name)
{
    const auto& elements = Names().elements;
    auto it = elements.find(name);
    return it == elements.end() ? nullptr : it->second;
}

void CElem::PushPickName() const { glPushName(PickNameOf(this)); }

CElem::~CElem()
{
    if (m_pickName != 0) Names().elements.erase(m_pickName);
}
