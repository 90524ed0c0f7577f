#include <cstdlib>
#include <fstream>
#include <new>
#include <numeric>
#include <set>
#include <string>

#include "plugins/util/vxr_1_0_64_plugin/cache/AttributeCacheExternal.h"
#include "standins/Guards.h"
#include "tests/plugins/WritableDriver.h"

namespace {
// Refuses requests to the heap of this program, which the driver shares.
standins::FailurePlan heapFailures;
}  // namespace

// The runtime's operator delete frees what this takes.

void* operator new(size_t size) {
  void* block = heapFailures.Next() ? nullptr : std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  return block;
}

namespace standins {
namespace {

using testing::ElementsAre;
using testing::Pair;
using vxr_1_0_64::ExternalCache;
using TempFile = WritableTest;

auto ThrowsMessageWithCode(int32_t code) {
  return testing::Throws<ToIntMsgVy>(testing::Property(&ToIntMsgVy::Code, cErrCodeVy{code}));
}

// The text that a failed open of the file starts with.
auto ThrowsOpenFailure(const std::filesystem::path& file) {
  return testing::Throws<ToIntMsgVy>(testing::AllOf(
      testing::Property(&ToIntMsgVy::Code, cErrCodeVy{80}),
      testing::ResultOf(
          [](const ToIntMsgVy& error) { return Exact(error.Text()); },
          testing::StartsWith(L"Unable to open \"" + file.native() + L"\" to read & write! ("))));
}

TEST_F(TempFile, ALongSequenceWaitsThereAndArrivesOneBlockAtATime) {
  OpenWithTempFile();
  const NewChannel made = AddChannel(OldGroup(), L"long");
  std::vector<double> all(600'000);
  std::iota(all.begin(), all.end(), 0.5);
  for (int32_t done = 0; done < 600'000; done += 100'000) {
    driver_.Write(made.sequence, L"values", {DataType::Double, 100'000, all.data() + done},
                  done + 1);
  }
  EXPECT_EQ(std::filesystem::file_size(TempPath()), 600'000 * sizeof(double));
  EXPECT_LT(hostAllocator_.LiveBytes(), 1000u);
  EXPECT_EQ(driver_.Read(made.sequence, L"values", 599'999, UINT32_MAX),
            Of({599'998.5, 599'999.5}));

  // Apart from what the source has taken, a write finds just its own block in memory.
  source_.beforeWrite = [&](std::string_view call) {
    if (call != "SetValues") return;
    const size_t taken = source_.groups[0].channels[1].GetValueCount() * sizeof(double);
    EXPECT_LT(hostAllocator_.LiveBytes() - taken, 262'144 * sizeof(double) + 1000);
  };
  driver_->Save();
  const MemoryChannel& saved = source_.groups[0].channels[1];
  EXPECT_THAT(saved.writes,
              ElementsAre(Pair(0, 262'144), Pair(262'144, 262'144), Pair(524'288, 75'712)));
  EXPECT_TRUE(Contents<double>(saved.values) == all);
}

TEST_F(TempFile, ABlockSizeOfNothingCountsAsOne) {
  source_.valuesPerBlock = 0;
  OpenWithTempFile();
  const NewChannel made = AddChannel(OldGroup(), L"a");
  driver_.Write(made.sequence, L"values", Of({1.0, 2.0}));
  driver_.Write(made.column, L"flags", Of<int16_t>({15, 0}));
  driver_->Save();
  EXPECT_THAT(source_.groups[0].channels[1].writes, ElementsAre(Pair(0, 1), Pair(1, 1)));
  EXPECT_EQ(source_.groups[0].channels[1].flags, Of<int16_t>({15, 0}));
}

TEST_F(TempFile, IsNotMadeForAReadOnlySource) {
  source_.readOnly = true;
  OpenWithTempFile();
  driver_.Write(driver_.Create(L"double_sequence"), L"values", Of({1.0}));
  EXPECT_FALSE(std::filesystem::exists(TempPath()));
}

TEST_F(TempFile, EveryTypeComesBackAsItWent) {
  OpenWithTempFile();
  for (const ValueArray& values :
       {Of<int8_t>({-1, 2}), Of<uint8_t>({1, 2}), Of<int16_t>({-1, 2}), Of<uint16_t>({1, 2}),
        Of({-1, 2}), Of({1u, 2u}), Of<int64_t>({-1, 2}), Of<uint64_t>({1, 2}), Of({1.5f, 2.0f}),
        Of({TimeValue(1.5), TimeValue()})}) {
    const Handle sequence = driver_.Create(L"double_sequence");
    driver_.Write(sequence, L"values", values);
    EXPECT_EQ(driver_.Read(sequence, L"values"), values);
  }
  const Handle texts = driver_.Create(L"string_sequence");
  driver_.Write(texts, L"values", OfTexts({L"in memory"}));
  EXPECT_EQ(driver_.Text(texts, L"values"), L"in memory");
}

TEST_F(TempFile, AColumnLeavesNoGapAndKeepsItsType) {
  OpenWithTempFile();
  const Handle sequence = driver_.Create(L"double_sequence");
  const auto writing = [&](const ValueArray& values, int32_t start = 1) {
    return [=, this] { driver_.Write(sequence, L"values", values, start); };
  };
  writing({})();
  EXPECT_THAT(
      writing(Of({1.0}), 2),
      ThrowsText(14,
                 L"VyAttributeCacheExternal(131): ERROR(14): Illegal number of values to skip!"));
  EXPECT_THAT(writing(OfTexts({L"a"})), ThrowsMessageWithCode(20));
  EXPECT_THAT(writing(Of<IUnknown*>({nullptr})), ThrowsCode(20));

  writing(Of({1.0, 2.0}))();
  writing(Of({8.0, 9.0}), 2)();
  for (const ValueArray& values : {Of({1.0}), ValueArray()}) {
    EXPECT_THAT(writing(values, 5),
                ThrowsText(14, L"ExternalCache(90): ERROR(14): More to skip than exists!"));
  }
  EXPECT_THAT(writing(Of<uint8_t>({1})), ThrowsText(20, L"Value type differs"));
  EXPECT_EQ(driver_.Read(sequence, L"values", 4).Count(), 0);  // skips all three
  EXPECT_THAT(
      [&] { driver_.Read(sequence, L"values", 5); },
      ThrowsText(
          14, L"VyAttributeCacheExternal(44): ERROR(14): Should skip more values than available!"));
  EXPECT_THAT([&] { Truncate(sequence, L"values", -1); }, ThrowsCode(14));
  EXPECT_EQ(driver_.Read(sequence, L"values"), Of({1.0, 8.0, 9.0}));
  Truncate(sequence, L"values", 1);
  EXPECT_EQ(driver_.Read(sequence, L"values"), Of({1.0}));
}

// Wherever the values wait, the source gets those that the host wrote: a truncation only shortens.
TEST_F(TempFile, ATruncationNeverLengthensEitherCache) {
  const std::vector written = {1.0, 2.0, 3.0, 4.0};
  for (const bool inTheFile : {false, true}) {
    for (const int32_t n : {4, 5, 1'000'000, 0}) {
      SCOPED_TRACE(std::string(inTheFile ? "in the file" : "in memory") + ", truncated to " +
                   std::to_string(n));
      WritableDriver writable;
      inTheFile ? writable.OpenWithTempFile() : writable.Open();
      const NewChannel made = writable.AddChannel(writable.OldGroup(), L"new");
      writable.driver_.Write(made.sequence, L"values", Of({1.0, 2.0, 3.0, 4.0}));
      EXPECT_EQ(std::filesystem::exists(writable.TempPath()), inTheFile);
      writable.Truncate(made.sequence, L"values", n);
      const std::vector kept(written.begin(), written.begin() + std::min(n, 4));
      EXPECT_EQ(Contents<double>(writable.driver_.Read(made.sequence, L"values")), kept);

      writable.driver_->Save();
      const MemoryChannel& saved = writable.source_.groups[0].channels.at(1);
      EXPECT_EQ(Contents<double>(saved.values), kept);
      uint32_t offered = 0;
      for (const auto& [start, count] : saved.writes) offered += count;
      EXPECT_EQ(offered, kept.size());
    }
  }
}

TEST_F(TempFile, FailuresOfTheFileComeAsTheHostsErrors) {
  ExternalCache file;
  EXPECT_THAT(
      [&] { file.OpenFile(); },
      ThrowsText(80, L"ExternalCache(113): ERROR(80): No filename was set for temporary file!"));
  file.SetFileName(L"C:\\no such folder\\file");
  EXPECT_THAT([&] { file.CanStore(DataType::Double); },
              ThrowsOpenFailure(L"C:\\no such folder\\file"));

  // Every code that the file library has, and a few that it has not.
  constexpr std::pair<int32_t, int32_t> kCodes[] = {
      {0, 0},    {-1, 81},   {-2, 20},  {-3, 65},    {-4, 80},  {-5, 14},  {-6, 20},
      {-7, 65},  {-8, 14},   {-9, 65},  {-10, 65},   {-11, 62}, {-12, 83}, {-13, 14},
      {-14, 68}, {-15, 69},  {-16, 80}, {-17, 83},   {-18, 14}, {-19, 65}, {-20, 65},
      {-21, 65}, {-3000, 1}, {-22, 65}, {-2999, 65}, {1, 65},
  };
  for (const auto& [fileCode, hostCode] : kCodes) {
    const ky::util::file::Exception error(ky::util::file::ErrorCode{fileCode}, L"text");
    EXPECT_THAT([&] { ExternalCache::ThrowFileError(error); }, ThrowsText(hostCode, L"text"))
        << fileCode;
  }
}

// Whatever has the name already stays as it is, also after the model is gone.
TEST_F(TempFile, TakesTheNextFreeNameBesideAnotherFile) {
  source_.fileName = UniqueTempPath(L"beside", L".dat");
  const std::filesystem::path theirs = TempPath(), folder = TempPath() += L"1",
                              ours = TempPath() += L"2";
  std::ofstream(theirs) << "their own";
  std::filesystem::create_directory(folder);
  Open();
  driver_.Write(driver_.Create(L"double_sequence"), L"values", Of({1.0, 2.0}));
  EXPECT_EQ(std::filesystem::file_size(ours), 2 * sizeof(double));
  EXPECT_EQ(std::filesystem::file_size(theirs), 9u);

  driver_.Close();
  EXPECT_FALSE(std::filesystem::exists(ours));
  EXPECT_EQ(std::filesystem::file_size(theirs), 9u);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove(folder);
  std::filesystem::remove(theirs);
}

TEST_F(TempFile, GivesUpWhenAHundredNamesAreTaken) {
  const std::filesystem::path base = UniqueTempPath(L"full");
  const auto name = [&](int number) {
    return std::filesystem::path(base.native() + L"~" +
                                 (number == 0 ? L"" : std::to_wstring(number)));
  };
  for (int number = 0; number <= 99; ++number) std::ofstream(name(number)) << "x";
  {
    ExternalCache file;
    file.SetFileName((base.native() + L"~").c_str());
    EXPECT_THAT([&] { file.OpenFile(); }, ThrowsOpenFailure(name(99)));
    EXPECT_TRUE(file.GetMadeName().empty());
    std::filesystem::remove(name(42));
    file.OpenFile();
    EXPECT_EQ(Exact(file.GetMadeName()), name(42).native());
  }
  EXPECT_FALSE(std::filesystem::exists(name(42)));
  for (int number = 0; number <= 99; ++number) {
    if (number == 42) continue;
    EXPECT_EQ(std::filesystem::file_size(name(number)), 1u);
    std::filesystem::remove(name(number));
  }
}

// A file that was made, but that no object could be made for, is deleted again, so that the next
// try takes its name. The host hears of each object that could not be made in the file's words.
TEST_F(TempFile, WhereTheHeapFailsNoFileIsLeftBehind) {
  int failures = 0;
  std::set<std::wstring> texts;
  for (size_t n = 1;; ++n) {
    SCOPED_TRACE("request " + std::to_string(n) + " fails");
    ASSERT_LT(n, 1000u);
    WritableDriver writable;
    writable.OpenWithTempFile();
    const Handle sequence = writable.driver_.Create(L"double_sequence");
    const auto write = [&] { writable.driver_.Write(sequence, L"values", Of({1.0, 2.0})); };
    heapFailures = FailurePlan(n);
    try {
      write();
    } catch (const std::bad_alloc&) {
      ++failures;
    } catch (const ToIntMsgVy& error) {
      EXPECT_EQ(error.Code(), cErrCodeVy{81});
      texts.insert(Exact(error.Text()));
      ++failures;
    }
    const bool touched = heapFailures.HasFailed();
    heapFailures = FailurePlan();
    if (!touched) break;

    write();
    EXPECT_EQ(writable.driver_.Read(sequence, L"values"), Of({1.0, 2.0}));
    EXPECT_TRUE(std::filesystem::exists(writable.TempPath()));
    EXPECT_FALSE(std::filesystem::exists(writable.TempPath() += L"1"));
  }
  EXPECT_GT(failures, 0);
  EXPECT_THAT(texts,
              testing::ElementsAre(L"Insufficent memory", L"Unable to create IFileIO interrface!",
                                   L"Unable to create instance of ky::util::bin::File!"));
}

// The file is opened without sharing, so the test gets at it by finding the library's own handle.
HANDLE FindOpenFile(const std::filesystem::path& path) {
  for (uintptr_t value = 4; value < 4096; value += 4) {
    const auto handle = reinterpret_cast<HANDLE>(value);
    wchar_t name[MAX_PATH] = {};
    if (GetFileType(handle) == FILE_TYPE_DISK &&
        GetFinalPathNameByHandleW(handle, name, MAX_PATH, 0) &&
        std::wstring_view(name).ends_with(path.filename().native())) {
      return handle;
    }
  }
  return nullptr;
}

TEST_F(TempFile, SoDoThoseOfReading) {
  OpenWithTempFile();
  const Handle sequence = driver_.Create(L"double_sequence");
  driver_.Write(sequence, L"values", Of({1.0, 2.0}));
  driver_.Write(driver_.Create(L"double_sequence"), L"values", Of({3.0}));
  const HANDLE file = FindOpenFile(TempPath());
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  ASSERT_TRUE(SetEndOfFile(file));

  EXPECT_THAT([&] { driver_.Read(sequence, L"values"); },
              ThrowsText(68, L"Not enough bytes read from file!"));
}

}  // namespace
}  // namespace standins
