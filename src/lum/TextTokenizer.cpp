#include "lum/TextTokenizer.h"

#include <algorithm>

namespace ky::lum {

const WideString* TextTokenizer::NextToken(const wchar_t* skipSet, const wchar_t* stopSet) {
  const WideString skip(skipSet);
  const WideString stop(stopSet);
  const uint32_t start = source_.find_first_not_of(skip, end_);
  if (start == WideString::npos) return nullptr;

  end_ = std::min(source_.find_first_of(stop, start), source_.length());
  if (start == end_ && skip == stop) return nullptr;

  token_.assign(source_.begin() + start, end_ - start);
  if (end_ < source_.length()) ++end_;
  return &token_;
}

}  // namespace ky::lum
