// TimeValue as a row of digits.

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "datacache/TimeValue.h"

namespace DataCache {
namespace {

struct Column {
  int16_t TimeFields::*field;
  size_t offset;
  size_t width;
  bool isFraction = false;  // then digits missing at the end are zeros: "5" is 500
};

// The columns follow each other without gaps, and the last one ends at kTextLength. No width may
// exceed kWidestColumn, which sizes the buffer in ReadColumn.
constexpr Column kColumns[] = {
    {&TimeFields::year, 0, 4},
    {&TimeFields::month, 4, 2},
    {&TimeFields::day, 6, 2},
    {&TimeFields::hour, 8, 2},
    {&TimeFields::minute, 10, 2},
    {&TimeFields::second, 12, 2},
    {&TimeFields::millisecond, 14, 3, true},
    {&TimeFields::microsecond, 17, 3, true},
    {&TimeFields::nanosecond, 20, 3, true},
};
constexpr int16_t kLastYearOfText = 9999;
constexpr int64_t kFirstSecondBeyondText = ComposeSeconds({.year = kLastYearOfText + 1});
constexpr size_t kWidestColumn = 4;
constexpr size_t kTextLength = 23;

// Requires that `text` reaches into the column.
int16_t ReadColumn(std::string_view text, const Column& column) {
  // The zeroed extra character ends the string for atoi, however few digits are copied.
  char digits[kWidestColumn + 1] = {};
  if (column.isFraction) std::fill_n(digits, column.width, '0');
  text.copy(digits, column.width, column.offset);
  return static_cast<int16_t>(std::atoi(digits));
}

// Fills from the right, with leading zeros: 7 in two places gives "07". Digits that do not fit are
// dropped. The number must not be negative, or the characters would fall below '0'.
void WriteColumn(std::span<char> text, const Column& column, int32_t number) {
  for (size_t i = column.width; i-- > 0; number /= 10) {
    text[column.offset + i] = static_cast<char>('0' + number % 10);
  }
}

}  // namespace

void TimeValue::ToText(int32_t length, char* text) const {
  if (length < 0) return;
  TimeFields fields = GetFields();
  // Clamped by the seconds, since the year of the fields has only 16 bits.
  const int64_t seconds = CalendarSeconds();
  // Only the year is clamped; the other fields stay as GetFields gave them.
  if (seconds < 0) fields.year = 0;
  if (seconds >= kFirstSecondBeyondText) fields.year = kLastYearOfText;
  char digits[kTextLength] = {};
  for (const Column& column : kColumns) WriteColumn(digits, column, fields.*column.field);

  const auto room = static_cast<size_t>(length);
  char* const end = std::copy_n(digits, std::min(room, kTextLength), text);
  // `text` needs room for `length` + 1 characters. A length of 8 gives the date and one NUL, and
  // 30 gives 23 digits and eight NULs.
  std::fill(end, text + room + 1, '\0');
}

void TimeValue::FromText(const char* text) {
  if (!text) return;
  const std::string_view digits = text;
  TimeFields fields;
  for (const Column& column : kColumns) {
    // Columns that the text does not reach keep their defaults, so "202407" means midnight on 1
    // July 2024.
    if (column.offset < digits.size()) fields.*column.field = ReadColumn(digits, column);
  }
  SetFields(fields.year < 0 ? TimeFields{} : fields);
}

}  // namespace DataCache
