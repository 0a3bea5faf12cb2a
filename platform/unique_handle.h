#pragma once
// The one owner type for whatever the system hands out and wants back: a file,
// a key, a font, a COM pointer... Traits name the "nothing held" value and the
// call that gives a held value back; every kind of handle is then one alias.
#include <utility>

namespace zindle::platform {

template <typename Handle, typename Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, Traits::invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, Traits::invalid()));
        return *this;
    }
    Handle get() const { return h_; }
    explicit operator bool() const { return !(h_ == Traits::invalid()); }
    Handle release() { return std::exchange(h_, Traits::invalid()); }
    void reset(Handle h = Traits::invalid()) {
        if (*this) Traits::close(h_);
        h_ = h;
    }
    // Gives back what is held and lends the empty slot to a call that hands
    // out a handle through an out-parameter.
    Handle* put() {
        reset();
        return &h_;
    }

private:
    Handle h_ = Traits::invalid();
};

}  // namespace zindle::platform
