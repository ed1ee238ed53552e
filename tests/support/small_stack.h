#pragma once
// Runs a function on a thread of its own with a small stack, so that code
// whose call depth grows with its input overflows it (and the test crashes)
// instead of passing on the main thread's large stack.

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

namespace test_support {

// Answers once the function has returned; an exception it throws is thrown
// again here.
inline void RunWithSmallStack(size_t stackBytes, const std::function<void()>& function) {
  struct Call {
    const std::function<void()>* function;
    std::exception_ptr thrown;
  } call{&function, nullptr};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  const bool sized = pthread_attr_setstacksize(&attributes, stackBytes) == 0;
  pthread_t thread;
  const bool started = sized && pthread_create(
                                    &thread, &attributes,
                                    [](void* argument) -> void* {
                                      Call* c = static_cast<Call*>(argument);
                                      try {
                                        (*c->function)();
                                      } catch (...) {
                                        c->thrown = std::current_exception();
                                      }
                                      return nullptr;
                                    },
                                    &call) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) throw std::runtime_error("cannot start a thread with a small stack");
  pthread_join(thread, nullptr);
  if (call.thrown) std::rethrow_exception(call.thrown);
}

}  // namespace test_support
