#include "ProcessShared.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

using SlotFunction = void* (*)(const char*, void* (*)());

// Never destroyed, so that the objects stay reachable to the very end of the process.
struct Slots {
    std::recursive_mutex lock;  // making one object may ask for another
    std::map<std::string, void*> objects;
};

Slots& OwnSlots()
{
    static auto* slots = new Slots;
    return *slots;
}

void* OwnSlot(const char* name, void* (*make)())
{
    Slots& slots = OwnSlots();
    std::lock_guard<std::recursive_mutex> guard(slots.lock);
    auto it = slots.objects.find(name);
    if (it != slots.objects.end()) return it->second;
    void* made = make();
    slots.objects.emplace(name, made);
    return made;
}

// Objects this image makes in the host's slots keep pointers into its code (their virtual
// tables, window procedures); unloading it would leave them dangling.
void PinThisImage()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnSlot), &info) == 0 || info.dli_fname == nullptr) return;
    dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

SlotFunction Resolve()
{
    void* exported = dlsym(RTLD_DEFAULT, "VistrelProcessSlot");
    if (exported == nullptr) return nullptr;
    if (exported == reinterpret_cast<void*>(&VistrelProcessSlot)) return &OwnSlot;
    PinThisImage();
    return reinterpret_cast<SlotFunction>(exported);
}

}  // namespace

extern "C" void* VistrelProcessSlot(const char* name, void* (*make)()) { return OwnSlot(name, make); }

namespace win {

void* HostSlot(const char* name, void* (*make)())
{
    static const SlotFunction slot = Resolve();
    return slot != nullptr ? slot(name, make) : nullptr;
}

}  // namespace win
