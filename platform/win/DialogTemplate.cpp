/*
 * Looks up a dialog's control by a linear scan, so the first of duplicate identifiers wins.
 */
#include "DialogTemplate.h"

#include <algorithm>

DialogControl* DialogTemplate::Find(int id)
{
    auto it = std::find_if(controls.begin(), controls.end(), [id](const DialogControl& c) { return c.id == id; });
    return it == controls.end() ? nullptr : &*it;
}

const DialogControl* DialogTemplate::Find(int id) const
{
    // The non-const lookup only reads, so a const template stays unchanged.
    return const_cast<DialogTemplate*>(this)->Find(id);
}
