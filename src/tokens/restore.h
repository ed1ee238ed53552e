#pragma once
// Internal to the token parser.

// Puts a saved value back when the scope ends, also when an error unwinds.
template <typename T>
class Restore {
 public:
  explicit Restore(T* place) : place_(place), saved_(*place) {}
  ~Restore() { *place_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T* place_;
  T saved_;
};
