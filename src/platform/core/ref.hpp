#pragma once
// Handles to scene objects and components. A Ref never owns: the scene does. Once the
// object it names is destroyed, the Ref reads as empty, which is how "a destroyed object
// counts as none" is expressed everywhere in the game.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace tz::quarn::platform {

// Every scene object and component owns one token; handles watch it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<const void> watch() const { return token_; }
    // Ends the token early: every handle reads empty from now on.
    void end() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

[[noreturn]] inline void failEmptyRef() {
    std::fputs("fatal: use of an empty Ref (the object was destroyed or never set)\n", stderr);
    std::abort();
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr, std::weak_ptr<const void> life) : ptr_(ptr), life_(std::move(life)) {
        if (!ptr_) life_.reset();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    // The object, or nullptr once it is destroyed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) failEmptyRef();
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Identity of the object named, whether or not it still lives.
    const T* address() const { return ptr_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()), life_);
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace tz::quarn::platform
