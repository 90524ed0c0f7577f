// What tests use to make and inspect value arrays and the host's errors.

#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "datacache/Store.h"
#include "datacache/ToIntMsgVy.h"
#include "datacache/ValueVector.h"
#include "standins/TaskAllocatorSpy.h"
#include "standins/host/HostAllocator.h"
#include "tests/Matchers.h"

namespace DataCache {

using ky::lum::Exact;

inline void PrintTo(cErrCodeVy code, std::ostream* out) { *out << static_cast<int32_t>(code); }

inline void PrintTo(const ToIntMsgVy& message, std::ostream* out) {
  *out << static_cast<int32_t>(message.Code()) << ' ' << testing::PrintToString(message.Text());
}

inline void PrintTo(const TimeValue& time, std::ostream* out) {
  char text[24];
  time.ToText(23, text);
  *out << text;
}

inline void PrintTo(const ValueArray& values, std::ostream* out) {
  *out << values.Count() << " of type " << static_cast<uint32_t>(values.Type()) << ':';
  for (int32_t i = 0; i < values.Count() && i < 8; ++i) {
    if (IsNumberType(values.Type())) *out << ' ' << values.DoubleAt(i);
    if (values.Type() == DataType::Time) *out << ' ' << testing::PrintToString(values.DateAt(i));
  }
  for (const WideString& text : values.Span<WideString>())
    *out << ' ' << testing::PrintToString(text);
}

// Codes are given as the numbers that the host sees.
inline auto ThrowsCode(int32_t code) { return testing::Throws<cErrCodeVy>(cErrCodeVy{code}); }

inline auto ThrowsText(int32_t code, const std::wstring& text) {
  return testing::Throws<ToIntMsgVy>(testing::AllOf(
      testing::Property(&ToIntMsgVy::Code, cErrCodeVy{code}),
      testing::ResultOf([](const ToIntMsgVy& message) { return Exact(message.Text()); }, text)));
}

template <Element T, typename Array = ValueArray>
Array Of(std::initializer_list<T> values) {
  Array array;
  Store(array, kDataTypeOf<T>, values.begin(), static_cast<int32_t>(values.size()));
  return array;
}

inline ValueArray OfTexts(std::initializer_list<WideString> texts) { return Of<WideString>(texts); }

// The elements, provided that they are of type T.
template <Element T>
std::vector<T> Contents(const ValueStore& values) {
  return {values.Span<T>().begin(), values.Span<T>().end()};
}

inline std::vector<std::wstring> Texts(const ValueStore& values) {
  std::vector<std::wstring> texts;
  for (const WideString& text : values.Span<WideString>()) texts.push_back(Exact(text));
  return texts;
}

// A fixture whose test fails when a value buffer or a block of task memory outlives it. The members
// of a derived fixture are gone by then.
class LeakCheckedTest : public testing::Test {
 protected:
  ~LeakCheckedTest() override {
    EXPECT_EQ(hostAllocator_.LiveBuffers(), 0u);
    EXPECT_EQ(spy_.LiveBlocks(), 0u);
    hostAllocator_.FailNth(0);
  }

  standins::TaskAllocatorSpy spy_;
  standins::HostAllocator& hostAllocator_ = standins::HostAllocator::Get();
};

}  // namespace DataCache
