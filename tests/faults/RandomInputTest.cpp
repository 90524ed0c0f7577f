// Seeded random and mutated input for everything that reads what comes from outside.

#include <cstring>
#include <random>

#include "marshaller/MarshallerConfig.h"
#include "marshaller/VariantConversion.h"
#include "tests/faults/FailEach.h"
#include "tests/faults/Scenarios.h"

namespace standins {
namespace {

constexpr int kRounds = 3000;

// Two pages are reserved and only the first is committed, so the byte after it cannot be read.
// Input is laid against that border. The seed is fixed, so a failing round comes again in the next
// run.
class RandomInput : public ImportTest {
 protected:
  RandomInput() { VirtualAlloc(pages_, kPage, MEM_COMMIT, PAGE_READWRITE); }
  ~RandomInput() override { VirtualFree(pages_, 0, MEM_RELEASE); }

  // Gives 0 to n - 1; n must not be 0.
  size_t Below(size_t n) { return random_() % n; }

  // A few edits: pieces of the text itself are what keeps a reader going into its deeper branches.
  template <typename String>
  String Mutated(String text) {
    for (size_t edits = Below(4); edits > 0; --edits) {
      // The position may be the very end, where an insertion appends and an erasure does nothing.
      const size_t at = Below(text.size() + 1), n = Below(12);
      // Shifting by 0 to 31 bits makes small values as likely as large ones: a shift of 25 leaves
      // 7 bits, which is a character of ASCII, while a shift of 0 can give any unit.
      const auto noise = static_cast<typename String::value_type>(random_() >> Below(32));
      switch (Below(4)) {
        case 0:
          text.erase(at, n);
          break;
        case 1:
          text.insert(at, text.substr(Below(text.size() + 1), n));
          break;
        case 2:
          text.replace(at, 1, 1, noise);
          break;
        default:
          text.insert(at, 1, noise);
      }
    }
    return text;
  }

  // A copy that ends where memory does, so that reading too far crashes.
  uint8_t* AtTheEdge(std::string_view bytes) {
    // Takes at most kPage bytes. Each call writes over the same page, so the text of an earlier
    // call does not outlive the next.
    return static_cast<uint8_t*>(
        std::memcpy(pages_ + kPage - bytes.size(), bytes.data(), bytes.size()));
  }

  // What is accepted must be the stored form of the text that it gave.
  template <typename String>
  void ReadStoredForms(const String& sample) {
    const auto stored = [](const String& text) {
      std::string bytes(text.SerializedSize(), '\0');
      auto* cursor = reinterpret_cast<uint8_t*>(bytes.data());
      text.Serialize(cursor, cursor + bytes.size());
      return bytes;
    };
    for (int round = 0; round < kRounds; ++round) {
      const std::string bytes = Mutated(stored(sample));
      const uint8_t *const first = AtTheEdge(bytes), *cursor = first;
      String text("old");
      try {
        text.Deserialize(cursor, first + bytes.size());
        // The cursor has moved past what was read, and only that part must match; bytes that the
        // edits left behind it do not count.
        ASSERT_EQ(stored(text), std::string(first, cursor));
      } catch (const ky::lum::exception::Exception&) {
        // A refusal must move neither the cursor nor the old text.
        ASSERT_TRUE(cursor == first && text.view() == String("old").view());
      }
    }
  }

  static constexpr size_t kPage = 4096;
  std::mt19937 random_{7};
  char* const pages_ =
      static_cast<char*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS));
};

TEST_F(RandomInput, ConfigurationTexts) {
  const std::wstring sample =
      L"<filename a='b c' readonly=\"yes\"> x&amp;y "
      L"</filename><dllpath>d</dllpath><progid>p</progid>"
      L"<mabo>w</mabo><model></model>";
  marshaller::MarshallerConfig config;
  config.Read(WideString(sample));
  for (int round = 0; round < kRounds; ++round) {
    const WideString text(Mutated(sample));
    driver_->SetParameters(text);
    config.Read(text);
    // The same object reads every text, after the intact sample, and no text may leave one of
    // these three empty.
    ASSERT_FALSE(config.FileName().empty() || config.DllPath().empty() || config.ProgId().empty());
  }
}

TEST_F(RandomInput, InstanceKeys) {
  FillTree(script_.tree);
  Open();
  const std::wstring samples[] = {L"<submatrix>0 1</submatrix>",
                                  driver_.Key(driver_.Create(L"submatrix"))};
  for (int round = 0; round < kRounds; ++round) {
    const std::wstring key = Mutated(samples[Below(2)]);
    const auto failure =
        FailureOf([&] { EXPECT_TRUE(driver_->IsValid(*driver_.FindByKey(key).Get())); });
    // A key either finds a valid instance or fails with one of two codes. Another code fails here,
    // and an exception that FailureOf does not catch ends the test.
    ASSERT_THAT(failure, testing::AnyOf(std::nullopt, 16, 34));
  }
}

TEST_F(RandomInput, StoredStrings) {
  // The wide sample holds half a surrogate pair, which well-formed UTF-16 never does.
  ReadStoredForms(WideString(L"aé€\xD800 text"));
  ReadStoredForms(ky::lum::LocaleString("some text"));
  ReadStoredForms(ky::lum::Utf8String("some text"));
}

// Whatever a text was read as, that time's own text must read back as itself.
TEST_F(RandomInput, TimeTexts) {
  const auto rewritten = [&](const std::string& text) {
    char digits[24];
    TimeValue(reinterpret_cast<char*>(AtTheEdge(text + '\0'))).ToText(23, digits);
    return std::string(digits);
  };
  for (int round = 0; round < kRounds; ++round) {
    // The sample is the last second of 28 February in a leap year, so that a small edit can reach
    // the 29th or carry a field out of its range.
    const std::string normal = rewritten(Mutated(std::string("20000228235959999-01 +1")));
    if (normal.substr(4, 4) != "0229") {  // a clamped year need not have that day
      ASSERT_EQ(rewritten(normal), normal);
    }
  }
}

TEST_F(RandomInput, Variants) {
  constexpr VARTYPE kFlags[] = {0, VT_ARRAY, VT_ARRAY, VT_BYREF, VT_VECTOR, VT_ARRAY | VT_BYREF};
  // 25 types and six flag entries make 150 pairs, so 30000 rounds try each about 200 times.
  for (int round = 0; round < 10 * kRounds; ++round) {
    const auto type = static_cast<VARTYPE>(Below(VT_UINT + 2));
    const auto noise = [&](size_t size) {
      std::string bytes(size, '\0');
      // A null BSTR is a legal empty string, whereas a random one would be a wild pointer. The
      // other types keep their noise, so following a pointer in it would most likely crash.
      for (char& byte : bytes) byte = type == VT_BSTR ? '\0' : static_cast<char>(random_());
      return bytes;
    };
    VARIANT value;
    std::memcpy(&value, noise(sizeof value).data(), sizeof value);
    value.vt = type | kFlags[Below(std::size(kFlags))];

    // The descriptor need not fit its type: it claims 0 to 2 dimensions but has one bound, its
    // elements take 1, 2, 4, 8 or 16 bytes, and it has 0 to 4 of them. One in eight has no data at
    // all.
    SAFEARRAY array = {static_cast<USHORT>(Below(3)),
                       FADF_STATIC,
                       1ul << Below(5),
                       0,
                       nullptr,
                       {{static_cast<ULONG>(Below(5)), static_cast<LONG>(random_())}}};
    if (Below(8) != 0)
      array.pvData = AtTheEdge(noise(array.cbElements * array.rgsabound[0].cElements));
    if (value.vt & VT_ARRAY) value.parray = &array;

    ValueVector out;
    const cErrCodeVy result = marshaller::VariantToArray(value, out);
    const ULONG count = value.vt & VT_ARRAY ? array.rgsabound[0].cElements : 1;
    // Success gives one value, or as many as the array has elements. A failure must leave nothing
    // half converted in `out`, and the empty type gives nothing even when it succeeds.
    ASSERT_EQ(static_cast<ULONG>(out.Count()),
              result == cErrCodeVy::Ok && type != VT_EMPTY ? count : 0);
  }
}

}  // namespace
}  // namespace standins
