#pragma once
// Handles between instances. A Ref knows when its target is gone; nothing keeps a raw pointer to an
// instance across steps.

#include <cstdint>

namespace vexo {

class Instance;
class World;

struct InstanceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a live instance
    bool operator==(const InstanceId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

namespace detail {
Instance* resolve(const World* world, InstanceId id);
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T& target);  // NOLINT: a Ref is made from the instance it names
    Ref(const World* world, InstanceId id) : world_(world), id_(id) {}

    /// The target, or null once it has been destroyed or its room has ended.
    T* get() const { return static_cast<T*>(detail::resolve(world_, id_)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    InstanceId id() const { return id_; }
    void reset() { id_ = {}; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

private:
    const World* world_ = nullptr;
    InstanceId id_;
};

}  // namespace vexo
