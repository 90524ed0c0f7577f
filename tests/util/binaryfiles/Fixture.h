// A channel file on disk, and short ways to look at it.

#pragma once

#include <gmock/gmock.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/Matchers.h"
#include "tests/TempName.h"
#include "util/binaryfiles/FileImp.h"
#include "util/binaryfiles/FileWin32IO.h"

namespace ky::util::file {

// gtest calls this overload to print an Exception, so a failed match shows its number and message.
inline void PrintTo(const Exception& error, std::ostream* out) {
  *out << static_cast<int32_t>(error.Code()) << ' ' << testing::PrintToString(error.Message());
}

// Matches a function that throws the library's exception with this number and exact text.
inline auto Fails(int32_t code, const testing::Matcher<std::wstring>& text = testing::_) {
  // The exception type and number must match in either case; with the default matcher any text
  // will do.
  return testing::Throws<Exception>(testing::AllOf(
      testing::Property(&Exception::Code, static_cast<ErrorCode>(code)),
      testing::ResultOf([](const Exception& error) { return Exact(error.Message()); }, text)));
}

inline auto Fails(int32_t code, const wchar_t* text) { return Fails(code, testing::StrEq(text)); }

using Bytes = std::vector<uint8_t>;

// Values wrap after 255, so Ramp(4, 254) gives 254, 255, 0, 1.
inline Bytes Ramp(size_t count, uint8_t first = 0) {
  Bytes bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

// A directory of that name counts too, and any failure of the query reads as absent.
inline bool Exists(const WideString& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A file name of this process alone, which no ANSI code page can spell, and that of its sibling.
class TempPath {
 public:
  TempPath() {
    const std::filesystem::path path = standins::UniqueTempPath(L"vxr-\u0416\u4E2D-", L".bin");
    name = path.c_str();
    sibling = (path.parent_path() / (L'~' + path.filename().native())).c_str();
  }
  // A copy would delete the same file a second time from its own destructor.
  TempPath(const TempPath&) = delete;
  TempPath& operator=(const TempPath&) = delete;
  // Only name is deleted here, not sibling.
  ~TempPath() { DeleteFileW(name.c_str()); }

  WideString name;
  WideString sibling;
};

namespace bin {

inline constexpr ValueType kByte = ValueType::UInt8;

inline ComPtr<FileImp> FileOver(IFileIO* io, FileIOFactory tempFactory = FileWin32IO::Create) {
  return lum::osdep::Adopt(new FileImp(FileBase(io, false), ByteOrder::AsStored, tempFactory));
}

inline IChannel& AddBytes(IFile& file, const Bytes& bytes) {
  return *file.CreateChannelWithData(kByte, bytes.size(), bytes.data(), ByteOrder::FileDefault);
}

// Returns fewer bytes than asked when the channel ends first. The buffer is sized by the clipped
// count, but Read gets the unclipped one and reports in read how many values it delivered. From
// start 8 in a channel of 10 bytes, the buffer holds 10 and the result is cut to 2.
inline Bytes ReadBytes(IChannel& channel, uint64_t start = 0, uint64_t count = UINT64_MAX) {
  const ChannelInfo& info = channel.GetInfo();
  Bytes bytes(info.BytesOf(std::min(count, channel.GetCount())));
  uint64_t read = 0;
  channel.Read(info.type, start, count, read, bytes.data());
  bytes.resize(info.BytesOf(read));
  return bytes;
}

inline FileStatistics StatisticsOf(const IFile& file) {
  FileStatistics statistics;
  file.GetStatistics(statistics);
  return statistics;
}

class FileFixture : public testing::Test {
 protected:
  IChannel& Add(const Bytes& bytes) { return AddBytes(*file.Get(), bytes); }
  IChannel& Over(ChannelInfo info) {
    info.fileName = path.name;
    return *file->CreateChannel(info);
  }
  FileStatistics Statistics() const { return StatisticsOf(*file.Get()); }

  // The order of these three matters: io needs path.name, and file needs io. Destruction runs
  // backwards, so file and io let go before TempPath deletes the file, which an open handle could
  // prevent.
  TempPath path;
  ComPtr<IFileIO> io = FileWin32IO::Create(path.name, false);
  ComPtr<FileImp> file = FileOver(io.Get());
};

}  // namespace bin
}  // namespace ky::util::file
