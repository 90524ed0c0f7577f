#include "tests/Values.h"

namespace DataCache {
namespace {

TEST(DataType, SizesAndNames) {
  const struct {
    uint32_t code;
    int32_t size;
    const wchar_t *name, *sequence, *attribute;
  } cases[] = {
      {0, 0, L"DT_UNKNOWN", L"", L""},
      {1, 1, L"DT_BYTE", L"byte_sequence", L"byte_attribute"},
      {2, 2, L"DT_SHORT", L"short_sequence", L"short_attribute"},
      {3, 4, L"DT_LONG", L"long_sequence", L"long_attribute"},
      {4, 8, L"DT_LONGLONG", L"double_sequence", L""},
      {5, 4, L"DT_FLOAT", L"float_sequence", L"float_attribute"},
      {6, 8, L"DT_DOUBLE", L"double_sequence", L"double_attribute"},
      {7, sizeof(TimeValue), L"DT_DATE", L"time_sequence", L"time_attribute"},
      {8, sizeof(WideString), L"DT_STRING", L"string_sequence", L"string_attribute"},
      {9, 8, L"DT_UNKNOWN", L"", L""},
      {10, 0, L"DT_BLOB", L"", L""},
      {11, 8, L"DT_UNKNOWN", L"double_sequence", L""},
      {12, 4, L"DT_UNKNOWN", L"double_sequence", L""},
      {13, 2, L"DT_UNKNOWN", L"double_sequence", L""},
      {14, 1, L"DT_UNKNOWN", L"short_sequence", L""},
      {15, 0, L"DT_UNKNOWN", L"", L""},
      {0xFFFFFFFF, 0, L"DT_UNKNOWN", L"", L""},
  };
  for (const auto& c : cases) {
    const DataType type{c.code};
    EXPECT_EQ(DataTypeSize(type), c.size) << c.code;
    EXPECT_EQ(Exact(DataTypeName(type)), c.name);
    EXPECT_EQ(Exact(DataTypeSequenceName(type)), c.sequence);
    EXPECT_EQ(Exact(DataTypeAttributeName(type)), c.attribute);
    EXPECT_EQ(DataTypeFromAttributeName(c.attribute), *c.attribute ? type : DataType::Unknown);
  }
  EXPECT_EQ(DataTypeSequenceKind(DataType{15}), DataType{15});
}

TEST(DataType, NamesAreReadExactly) {
  const std::pair<const wchar_t*, uint32_t> cases[] = {
      {L"DT_LONG", 3},    {L"DT_LONGLONG", 4}, {L"DT_BOOLEAN", 2},
      {L"DT_COMPLEX", 5}, {L"DT_DCOMPLEX", 6}, {L"DT_BYTESTR", 1},
      {L"DT_ENUM", 8},    {L"DT_ID", 9},       {L"DT_EXTERNALREFERENCE", 8},
      {L"dt_byte", 0},    {L"DT_BYTE ", 0},    {L"DT_UNKNOWN", 0},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(DataTypeFromName(name), DataType{code}) << name;
  for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L"Long_attribute",
                              L"long_attribute ", L"long_attributes"}) {
    EXPECT_EQ(DataTypeFromAttributeName(name), DataType::Unknown) << (name ? name : L"null");
  }
}

}  // namespace
}  // namespace DataCache
