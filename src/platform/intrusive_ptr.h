// A counted reference to an object that keeps its own count. The object's header declares
//
//   void intrusive_ptr_add_ref(T*);
//   void intrusive_ptr_release(T*);
//
// and decides what the last release does. With those two declared, T may stay incomplete.
#pragma once

template <typename T>
class intrusive_ptr {
 public:
  constexpr intrusive_ptr() = default;
  intrusive_ptr(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
    if (object_) intrusive_ptr_add_ref(object_);
  }
  intrusive_ptr(const intrusive_ptr& other) : intrusive_ptr(other.object_) {}
  intrusive_ptr(intrusive_ptr&& other) noexcept { swap(other); }
  ~intrusive_ptr() {
    if (object_) intrusive_ptr_release(object_);
  }

  /// The old object is released last, when this pointer already holds the new one.
  intrusive_ptr& operator=(intrusive_ptr other) noexcept {
    swap(other);
    return *this;
  }

  void reset(T* object = nullptr) { *this = object; }
  void swap(intrusive_ptr& other) noexcept {
    T* const mine = object_;
    object_ = other.object_;
    other.object_ = mine;
  }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  bool operator==(const intrusive_ptr& other) const { return object_ == other.object_; }
  bool operator==(const T* object) const { return object_ == object; }

 private:
  T* object_ = nullptr;
};
