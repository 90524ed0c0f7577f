/*
 * Checks the string classes in their wide, UTF-8, ASCII and locale forms: memory layout, capacity,
 * editing, searching and the stored form. The fixture holds an allocator spy, which counts live
 * blocks and can refuse requests, so that leaks and the paths without memory can be tested. A
 * recurring rule is that an edit or read that fails leaves the string as it was.
 */
#include "lum/StringBase.h"

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "lum/Serialization.h"
#include "standins/TaskAllocatorSpy.h"
#include "tests/Matchers.h"

namespace ky::lum {
namespace {

using namespace std::literals;
using exception::OutOfRange;
using exception::OutOfRange2;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t npos = WideString::npos;

class Strings : public testing::Test {
 protected:
  // Runs after the test's own strings are destroyed, so a block still live here was leaked.
  void TearDown() override { EXPECT_EQ(spy_.LiveBlocks(), 0u); }

  static WideString WithCapacity(const wchar_t* text, uint32_t capacity) {
    WideString s(text);
    s.reserve(capacity);
    return s;
  }

  standins::TaskAllocatorSpy spy_;
};

TEST_F(Strings, TheHostFindsThreePointersInOrder) {
  const WideString s = WithCapacity(L"abc", 8);
  const wchar_t* fields[3];
  // Copies the raw start of the object: the text, its end and the end of its capacity have to come
  // first, in this order. A new field or a virtual function in front would shift them.
  std::memcpy(fields, static_cast<const void*>(&s), sizeof fields);
  EXPECT_THAT(fields, testing::ElementsAre(s.c_str(), s.c_str() + 3, s.c_str() + 8));
}

TEST_F(Strings, ConstructorsAllocateExactly) {
  const WideString source(L"abcde");
  const std::pair<WideString, std::wstring> cases[] = {
      {WideString(), L""},
      {WideString(static_cast<const wchar_t*>(nullptr)), L""},
      {WideString(static_cast<const char*>(nullptr)), L""},
      {WideString(source, 2, npos), L"cde"},
      {WideString(source, 5, 1), L""},
      {WideString(source, L"f"), L"abcdef"},
      {WideString(3, L'x'), L"xxx"},
      {WideString(source.begin() + 1, source.end()), L"bcde"},
      {WideString(L"a\0b", 3), L"a\0b"s},
      {WideString("a\0b", 3), L"a\0b"s},
      {L"<" + source, L"<abcde"},
  };
  for (const auto& [actual, expected] : cases) {
    EXPECT_EQ(Exact(actual), expected);
    EXPECT_EQ(actual.capacity(), expected.size());
    // The terminator is there even at capacity 0, so the capacity does not count it.
    EXPECT_EQ(*actual.end(), 0);
  }
}

TEST_F(Strings, CapacityFollowsTheFitAndGrowthRules) {
  // Appending, or growing by resize, takes double the length needed: 6 units get 12. Assigning and
  // replacing take the exact size. A block is kept if it is at most twice the new length, so for
  // 10 units 20 stays and 21 shrinks to 10, but assigned narrow text gets an exact block even
  // then. Erasing follows the same rule unless its third argument is 0, resizing to the present
  // length changes nothing, and reserve does not shrink.
  const struct {
    uint32_t before;
    std::function<void(WideString&)> change;
    uint32_t after;
  } cases[] = {
      {20, [](auto& s) { s = L"0123456789"; }, 20},
      {21, [](auto& s) { s = L"0123456789"; }, 10},
      {5, [](auto& s) { s = L"0123456789"; }, 10},
      {20, [](auto& s) { s = "0123456789"; }, 10},
      {5, [](auto& s) { s += L'x'; }, 12},
      {5, [](auto& s) { s += "x"; }, 12},
      {6, [](auto& s) { s += L"x"; }, 6},
      {5, [](auto& s) { s.resize(7, L'x'); }, 14},
      {5, [](auto& s) { s.resize(2, L'x'); }, 2},
      {20, [](auto& s) { s.resize(5, L'x'); }, 20},
      {20, [](auto& s) { s.erase(0, 1); }, 4},
      {20, [](auto& s) { s.erase(0, 1, 0); }, 20},
      {5, [](auto& s) { s.replace(1, 1, L"XYZ"); }, 7},
      {20, [](auto& s) { s.replace(1, 1, L"X"); }, 20},
      {20, [](auto& s) { s.reserve(7); }, 20},
  };
  for (const auto& c : cases) {
    WideString s = WithCapacity(L"abcde", c.before);
    c.change(s);
    EXPECT_EQ(s.capacity(), c.after) << "case " << &c - cases;
  }
}

TEST_F(Strings, GrowthTakesTheExactSizeWhenTheGenerousOneIsRefused) {
  WideString s(L"abcde");
  // Refuses the request for 12 units, so that the one for 6 has to serve.
  spy_.FailNth(1);
  s += L'f';
  EXPECT_EQ(Exact(s), L"abcdef");
  EXPECT_EQ(s.capacity(), 6u);
}

TEST_F(Strings, WithoutMemoryTheTextStays) {
  const WideString other(L"a longer text");
  const std::function<void(WideString&)> changes[] = {
      [&](auto& s) { s = other; },        [&](auto& s) { s += other; },
      [](auto& s) { s = "narrow"; },      [](auto& s) { s += "narrow"; },
      [](auto& s) { s.erase(0, 4); },     [&](auto& s) { s.replace(1, 1, other); },
      [](auto& s) { s.resize(9, L'x'); },
  };
  for (const auto& change : changes) {
    WideString s(L"abcde");
    // Refuses each request from here on, since growth tries a second time with the exact size.
    // Erasing four of five units fails too, because it moves the rest to a smaller block.
    spy_.FailNth(1, SIZE_MAX);
    EXPECT_THROW(change(s), std::bad_alloc);
    spy_.FailNth(0);
    EXPECT_STREQ(s.c_str(), L"abcde");
  }
}

// The sources lie in the string itself, which is where a buffer that moves does harm.
template <typename String>
void EditLikeTheStandardString() {
  // The fixed seed gives the same edits on each run, so a reported step can be reproduced.
  std::mt19937 random(1);
  // Includes n itself, so positions can equal the length and the default case of the switch is
  // reached.
  const auto upTo = [&](size_t n) { return static_cast<uint32_t>(random() % (n + 1)); };
  String s;
  std::basic_string<typename String::Unit> model;
  for (int step = 0; step < 5000; ++step) {
    const auto ch = static_cast<typename String::Unit>('a' + upTo(2));
    const uint32_t pos = upTo(model.size()), count = upTo(8), from = upTo(model.size());
    const auto part = model.substr(from, count);
    switch (upTo(6)) {
      case 0:
        s.append(count, ch), model.append(count, ch);
        break;
      case 1:
        s.append(s, from, count), model += part;
        break;
      case 2:
        s.erase(pos, count), model.erase(pos, count);
        break;
      case 3:
        s.replace(pos, 3, s, from, count), model.replace(pos, 3, part);
        break;
      case 4:
        s.resize(pos + count, ch), model.resize(pos + count, ch);
        break;
      case 5:
        s += s, model += model;
        break;
      default:
        // The temporary clips the count to the text left after from, which a bare pointer and
        // length would not do.
        s.assign(s.begin() + from, String(s, from, count).size()), model = part;
    }
    ASSERT_EQ(Exact(s), model) << "step " << step;
    ASSERT_EQ(*s.end(), 0);
  }
}

TEST_F(Strings, EditingMatchesTheStandardString) {
  EditLikeTheStandardString<WideString>();
  EditLikeTheStandardString<Utf8String>();
}

TEST_F(Strings, AssigningItsOwnStartKeepsThatMany) {
  WideString s = WithCapacity(L"abc", 8);
  EXPECT_EQ(Exact(s.assign(s.c_str(), 3)), L"abc");
  // By the fit rule 8 units would be too many for 3, yet assigning from the string's own start
  // leaves the block in place.
  EXPECT_EQ(s.capacity(), 8u);
  EXPECT_EQ(Exact(s.assign(s.c_str(), 1)), L"a");
  LocaleString narrow("abc");
  EXPECT_EQ(Exact(narrow.assign(narrow.c_str(), 2)), "ab");
}

TEST_F(Strings, PartsAreCutCopiedAndErased) {
  WideString s(L"abcde");
  EXPECT_EQ(Exact(s.substr(1, 2)), L"bc");
  EXPECT_EQ(Exact(s.substr(3, 9)), L"de");
  wchar_t buffer[] = L"....";
  EXPECT_EQ(s.copy(buffer, 9, 3), 2u);
  EXPECT_STREQ(buffer, L"de..");
  // The result points into the text after the edit, as the old positions may be gone with the old
  // block.
  EXPECT_STREQ(s.erase(s.begin() + 1, s.begin() + 4), L"e");
  EXPECT_EQ(Exact(s), L"ae");
}

TEST_F(Strings, BadPositionsAndSizesNameTheirSite) {
  WideString s(L"abcde");
  wchar_t unit;
  EXPECT_THAT([&] { WideString(s, 6, 1); }, ThrowsAt<OutOfRange2>("StringBase", 699));
  EXPECT_THAT([&] { s.CompareNoCase(6, 1, L"", 0); }, ThrowsAt<OutOfRange2>("StringBase", 699));
  EXPECT_THAT([&] { s.copy(&unit, 1, 6); }, ThrowsAt<OutOfRange2>("StringBase", 1183));
  EXPECT_THAT([&] { s.erase(6, 1); }, ThrowsAt<OutOfRange2>("StringBase", 1355));
  EXPECT_THAT([&] { s.replace(6, 1, L""); }, ThrowsAt<OutOfRange2>("StringBase", 1391));
  EXPECT_THAT([&] { s.replace(0, 1, L"x", 2); }, ThrowsAt<OutOfRange2>("StringBase", 1391));
  EXPECT_THAT([&] { s.substr(2, npos - 1); }, ThrowsAt<OutOfRange>("SafeInteger", 125));
  EXPECT_THAT([&] { s.append(npos, L'x'); }, ThrowsAt<OutOfRange>("SafeInteger", 125));
  // One more unit for the terminator makes 0x80000000, and doubling that to get bytes no longer
  // fits 32 bits.
  EXPECT_THAT([&] { s.reserve(0x7FFFFFFF); }, ThrowsAt<OutOfRange>("SafeInteger", 194));
  EXPECT_THAT([&] { s.append(LocaleString("x"), 2, 1); },
              testing::ThrowsMessage<OutOfRange2>(
                  testing::StrEq("Out of range: String offset out of range")));
  EXPECT_EQ(Exact(s), L"abcde");
}

TEST_F(Strings, Searches) {
  const WideString s(L"abcb "), none;
  // An empty needle is found at a start inside the text but not at its end, where std::wstring
  // would return 5; searching backwards does return 5.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {s.find(L"cb"), 2},
      {s.find(L"B"), npos},
      {s.find(none, 1), 1},
      {s.find(none, 5), npos},
      {s.find(L'b', 2), 3},
      {s.rfind(L'b'), 3},
      {s.rfind(L'b', 2), 1},
      {s.rfind(none), 5},
      {s.rfind(L"abcb  "), npos},
      {s.find_first_of(L"xc"), 2},
      {s.find_first_of(none), npos},
      {s.find_first_not_of(L"ba"), 2},
      {s.find_first_not_of(none, 1), 1},
      {s.find_last_of(L"ac"), 2},
      {s.find_last_of(L'a'), 0},
      {s.find_last_not_of(L' '), 3},
      {s.find_last_not_of(none), 4},
      {none.find_last_not_of(none), npos},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first, c.second) << "case " << &c - cases;
  EXPECT_FALSE(s.HasEmbeddedNul());
  EXPECT_TRUE(WideString(L"a\0b", 3).HasEmbeddedNul());
}

template <typename String>
void ExpectStoredAs(const String& text, const Bytes& form) {
  ASSERT_EQ(text.SerializedSize(), form.size());
  Bytes buffer(form.size());
  uint8_t* out = buffer.data();
  // One byte short. The cursor is used again below, so a refused write has to leave it at the
  // start.
  EXPECT_THROW(text.Serialize(out, &buffer.back()), exception::BufferOverflow);
  text.Serialize(out, buffer.data() + buffer.size());
  EXPECT_EQ(buffer, form);
  EXPECT_EQ(out, buffer.data() + buffer.size());

  String read("old text");
  const uint8_t* in = form.data();
  EXPECT_THROW(read.Deserialize(in, &form.back()), exception::DeserializationError);
  EXPECT_EQ(read.Deserialize(in, in + form.size()), form.data() + form.size());
  EXPECT_EQ(Exact(read), Exact(text));
  EXPECT_EQ(read.capacity(), text.length());
}

TEST_F(Strings, StoredForms) {
  // The count is four bytes, low byte first. Locale and ASCII text count and store their
  // terminator, so ab gives 3; UTF-8 text does not and gives 2. Wide text is stored as UTF-8 and
  // counts bytes: one for the a, three for the lone surrogate.
  ExpectStoredAs(LocaleString("ab"), {3, 0, 0, 0, 'a', 'b', 0});
  ExpectStoredAs(AsciiString("a\0", 2), {3, 0, 0, 0, 'a', 0, 0});
  ExpectStoredAs(Utf8String("ab"), {2, 0, 0, 0, 'a', 'b'});
  ExpectStoredAs(WideString(L"a\xD800"), {4, 0, 0, 0, 'a', 0xED, 0xA0, 0x80});
  ExpectStoredAs(WideString(), {0, 0, 0, 0});
}

TEST_F(Strings, ABadStoredFormChangesNeitherTextNorCursor) {
  const auto read = [](auto text, Bytes form) {
    return [=] {
      auto s = text;
      const uint8_t* cursor = form.data();
      try {
        s.Deserialize(cursor, cursor + form.size());
      } catch (...) {
        EXPECT_EQ(Exact(s), Exact(text));
        EXPECT_EQ(cursor, form.data());
        // Rethrows so that the matcher still sees the exception and its site.
        throw;
      }
    };
  };
  const auto unterminated = ThrowsAt<exception::DeserializationError>("StringBase", 1660);
  EXPECT_THAT(read(LocaleString("x"), {2, 0, 0, 0, 'a', 'b'}), unterminated);
  // A count of 0 leaves no place for the terminator that this form needs, though it is valid for
  // wide text.
  EXPECT_THAT(read(LocaleString("x"), {0, 0, 0, 0}), unterminated);
  EXPECT_THAT(read(WideString(L"x"), {2, 0, 0, 0, 'a', 0x80}),
              ThrowsAt<exception::InvalidSequence>("Utf8ToWide", 61));
}

TEST(Serialization, ACursorPastTheEndHasNoRoom) {
  uint8_t buffer[8] = {};
  uint8_t* cursor = buffer;
  WriteByte(cursor, buffer + 1, 7);
  EXPECT_EQ(buffer[0], 7);
  EXPECT_THROW(WriteByte(cursor, buffer + 1, 7), exception::BufferOverflow);
  // The cursor is now one past this end; the difference of -1, taken as unsigned, would look like
  // plenty of room.
  EXPECT_THROW(WriteByte(cursor, buffer, 7), exception::BufferOverflow);
}

}  // namespace
}  // namespace ky::lum
