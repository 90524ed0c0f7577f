// How fixed-point arithmetic reports failure without throwing. One status word can be passed
// through a chain of calls and read at the end: it keeps the first failure.

#pragma once

#include <cstdint>

namespace DataCache {

// Every negative value is a failure, and no other is.
enum class StatusWord : int32_t {
  Ok = 0,
  UnknownCode = -50003,  // of a time unit or a rounding mode
  OutOfRange = -50175,
};

constexpr bool IsFailure(StatusWord status) { return status < StatusWord::Ok; }

// The first failure of the two; without one, the first that is not Ok.
constexpr StatusWord CombineStatus(StatusWord first, StatusWord second) {
  if (IsFailure(first)) return first;
  return IsFailure(second) || first == StatusWord::Ok ? second : first;
}

// `status` may be null.
constexpr void ReportFailure(StatusWord* status, StatusWord failure) {
  if (status) *status = CombineStatus(*status, failure);
}

}  // namespace DataCache
