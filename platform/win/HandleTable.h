#pragma once
// Maps handles to the objects behind them. Handle values come from one process-wide counter
// and are never reused, so a stale handle, or a handle of another kind, finds nothing.
#include <cstdint>
#include <memory>
#include <unordered_map>

std::uintptr_t NextHandleValue();

template <class Handle, class Object>
class HandleTable {
public:
    Handle Add(std::unique_ptr<Object> object)
    {
        const std::uintptr_t value = NextHandleValue();
        m_objects.emplace(value, std::move(object));
        return reinterpret_cast<Handle>(value);
    }

    Object* Find(Handle handle) const
    {
        const auto it = m_objects.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == m_objects.end() ? nullptr : it->second.get();
    }

    std::unique_ptr<Object> Remove(Handle handle)
    {
        const auto it = m_objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == m_objects.end())
            return nullptr;
        std::unique_ptr<Object> object = std::move(it->second);
        m_objects.erase(it);
        return object;
    }

    bool Empty() const { return m_objects.empty(); }

    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& [value, object] : m_objects)
            visit(reinterpret_cast<Handle>(value), *object);
    }

private:
    std::unordered_map<std::uintptr_t, std::unique_ptr<Object>> m_objects;
};
