#pragma once
// The window layer's process-wide state (window and handle tables, message queue, GL back end,
// capture, installed services) kept in named slots. Each image that links the window layer has
// its own slots, unless the host program exports its own as VistrelProcessSlot (CMake:
// vistrel_window_host): then every module it loads finds the host's slots, and a window the host
// made can be handed to a module, painted and scripted there. A module that joins the host's
// slots stays loaded for the rest of the process, because objects it made may live there.
#include <string>
#include <thread>

extern "C" void* VistrelProcessSlot(const char* name, void* (*make)());

namespace win {

// The host's slot name, made by make on the first request in the process; null when no host
// shares its slots, and the caller keeps its own object.
void* HostSlot(const char* name, void* (*make)());

// How long an image's own object lives: until the image is unloaded or the process ends
// (Image), or for good (Process: state that must outlive the GL libraries' exit clean-up).
enum class Lifetime { Image, Process };

template <class T, Lifetime L = Lifetime::Image>
T& ProcessShared(const char* name)
{
    static T* const object = [name] {
        if (void* shared = HostSlot(name, []() -> void* { return new T(); })) return static_cast<T*>(shared);
        if constexpr (L == Lifetime::Process) {
            return new T();
        } else {
            static T own;
            return &own;
        }
    }();
    return *object;
}

// The same, one object per thread.
template <class T>
T& ThreadShared(const char* name)
{
    thread_local T* const object = [name] {
        const std::string slot =
            std::string(name) + "@" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
        if (void* shared = HostSlot(slot.c_str(), []() -> void* { return new T(); })) return static_cast<T*>(shared);
        thread_local T own;
        return &own;
    }();
    return *object;
}

}  // namespace win
