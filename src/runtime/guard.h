// Keeps C++ exceptions inside the library: every export body runs through
// Guarded, which turns anything thrown into the export's failure result.
#ifndef ZINC_SRC_RUNTIME_GUARD_H_
#define ZINC_SRC_RUNTIME_GUARD_H_

namespace zinc {

template <typename Result, typename Body>
inline Result Guarded(Result on_failure, Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return on_failure;
  }
}

template <typename Body>
inline void Guarded(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_GUARD_H_
