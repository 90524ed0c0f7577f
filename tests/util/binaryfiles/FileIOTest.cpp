/*
 * Checks the layers beneath the channels: FileWin32IO, which talks to the system, FileBase, which
 * keeps a logical size on top of it, and the buffers and temporary files they use. The nothrow
 * forms of operator new are replaced for the whole program and obey two variables, so a test can
 * make memory run out at a chosen point. A test that changes one of them has to put it back before
 * it ends, or later tests fail for want of memory.
 */
#include <new>

#include "tests/util/binaryfiles/Fixture.h"
#include "util/binaryfiles/ByteBuffer.h"
#include "util/binaryfiles/FileTemp.h"

namespace {
// The largest array in bytes that the nothrow form grants.
size_t largestArray = SIZE_MAX;
bool refuseObjects = false;
}  // namespace

// Takes its memory from the throwing form, so the usual delete[] fits, and turns bad_alloc into
// null as callers of the nothrow form expect. The throwing form itself is not limited, so vectors
// keep working.
void* operator new[](size_t size, const std::nothrow_t&) noexcept try {
  return size <= largestArray ? operator new[](size) : nullptr;
} catch (const std::bad_alloc&) {
  return nullptr;
}

void* operator new(size_t size, const std::nothrow_t&) noexcept try {
  return refuseObjects ? nullptr : operator new(size);
} catch (const std::bad_alloc&) {
  return nullptr;
}

namespace ky::util::file {
namespace {

// What follows `lead` is in the language of the system.
auto SystemMessage(const WideString& lead) {
  return testing::Truly([lead = Exact(lead)](const std::wstring& text) {
    return text.starts_with(lead) && text.ends_with(L".)");
  });
}

TEST(FileWin32IO, AFailedOpenNamesTheFileAndTheReason) {
  const TempPath path;
  EXPECT_THAT([&] { FileWin32IO::Create(path.name, true)->Open(false); },
              Fails(-4, SystemMessage(L"Unable to open \"" + path.name + L"\" to read! (")));
  EXPECT_THAT([&] { FileWin32IO::Create(path.name, false)->Open(true); }, Fails(-4));
  // A directory exists but cannot be opened as a file, which Windows reports as denied access and
  // not as a missing file.
  EXPECT_THAT(
      [] { FileWin32IO::Create(L"C:\\windows", false)->Open(true); },
      Fails(-17, SystemMessage(L"No access rights to open \"C:\\windows\" to read & write! (")));
}

TEST(FileWin32IO, OpensOnDemandAndEmptiesOnlyWhenAsked) {
  const TempPath path;
  const auto io = FileWin32IO::Create(path.name, false);
  EXPECT_FALSE(Exists(path.name));
  io->WriteByteAt(4, 7);
  // The write has already opened the file, so this must not empty it; the 7 is still there below.
  io->Open(false);
  EXPECT_THAT([&] { FileWin32IO::Create(path.name, true)->Open(true); }, Fails(-4));
  io->Close();
  EXPECT_EQ(io->ReadByteAt(4), 7);

  io->Resize(9);
  EXPECT_EQ(io->GetSize(), 9u);
  io->Close();
  // After a Close the same call does empty the file.
  io->Open(false);
  EXPECT_EQ(io->GetSize(), 0u);

  io->Delete();
  EXPECT_FALSE(Exists(path.name));
  EXPECT_THAT([&] { io->Delete(); }, Fails(-16, L"unable to delete file!"));
}

TEST(FileWin32IO, ShortAndRefusedTransfersFail) {
  const TempPath path;
  Bytes bytes = Ramp(8);
  FileWin32IO::Create(path.name, false)->Write(5, bytes.data());

  const auto io = FileWin32IO::Create(path.name, true);
  uint64_t read = 0;
  io->ReadSome(8, bytes.data(), read);
  EXPECT_EQ(read, 5u);
  const auto shortRead = Fails(-14, L"Not enough bytes read from file!");
  EXPECT_THAT([&] { io->ReadAt(1, 5, bytes.data()); }, shortRead);
  // Cut to 32 bits this size would be 1, and the read would wrongly succeed.
  EXPECT_THAT([&] { io->ReadAt(0, 0x1'0000'0001, bytes.data()); }, shortRead);
  EXPECT_THAT([&] { io->Write(1, bytes.data()); },
              Fails(-15, L"Writing data to file produced error!"));
  EXPECT_THAT([&] { io->Resize(1); },
              Fails(-5, SystemMessage(L"Unable to resize \"" + path.name + L"\"! (")));
  // A valid position, although SetFilePointer also uses this value to signal failure.
  io->Seek(0xFFFFFFFF);
  EXPECT_THAT([&] { io->Seek(UINT64_MAX); }, Fails(-18, L"unable to move the file pointer!"));

  io->Close();
  EXPECT_THAT([&] { FileWin32IO::Create(path.name, false)->Write(0x1'0000'0001, bytes.data()); },
              Fails(-15, L"Not enough bytes written to file!"));
}

// The factory and the two classes that open a file by its name, the temporary file of a compaction
// among them, each say it their own way.
TEST(FileWin32IO, WithoutMemoryForTheObjectNoFileIsMade) {
  const TempPath path, compacted;
  const ComPtr<bin::IFile> file =
      bin::CreateFileInstance(compacted.name, bin::ByteOrder::AsStored, false, false);
  bin::IChannel& gap = bin::AddBytes(*file.Get(), Ramp(10));
  bin::IChannel& kept = bin::AddBytes(*file.Get(), Ramp(10, 10));
  gap.Delete();
  // Set only now, since the file and channels above need objects of their own.
  refuseObjects = true;
  EXPECT_THAT([&] { FileWin32IO::Create(path.name, false); },
              Fails(-1, L"Unable to create IFileIO interface!"));
  const auto noObject = Fails(-1, L"Unable to create IFileIO interrface!");
  EXPECT_THAT([&] { FileBase(path.name, false, false); }, noObject);
  EXPECT_THAT([&] { FileTemp(path.name, FileWin32IO::TryCreate); }, noObject);
  EXPECT_THAT([&] { file->Compact(0); }, noObject);  // its temporary file
  refuseObjects = false;
  EXPECT_FALSE(Exists(path.name));
  EXPECT_FALSE(Exists(compacted.sibling));
  EXPECT_EQ(bin::ReadBytes(kept), Ramp(10, 10));
}

TEST(FileBase, CopiesAndFillsInWhateverBufferItCanGet) {
  const TempPath path;
  FileBase base(path.name, false, false);
  Bytes expected = Ramp(100);
  EXPECT_EQ(base.Append(100, expected.data()), 0u);

  largestArray = 20;
  // A buffer that may shrink is halved until it is granted: 1000, 500, 250, 125, 62, 31, 15. One
  // that may not shrink fails at 21.
  EXPECT_EQ(ByteBuffer(true, 1000).Size(), 15u);
  const auto noMemory = Fails(-1, L"Unable to allocate memory for block mode operation!");
  EXPECT_THAT([] { ByteBuffer(false, 21); }, noMemory);
  base.Fill(100, 50, 9);
  base.Copy(0, 100, 150);
  largestArray = 0;
  // With no buffer at all the append fails, and the size of 250 compared below shows that it added
  // nothing.
  EXPECT_THAT([&] { base.AppendZeros(100); }, noMemory);
  largestArray = SIZE_MAX;

  expected.resize(150, 9);
  for (const uint8_t byte : Ramp(100)) expected.push_back(byte);
  Bytes actual(base.GetSize());
  base.ReadAt(0, actual.size(), actual.data());
  EXPECT_EQ(actual, expected);
}

TEST(FileBase, TheLogicalSizeIsNotTheSizeOnDisk) {
  const TempPath path;
  FileBase base(path.name, false, false);
  base.Fill(0, 10, 3);
  base.SetSize(4);
  // Appending goes by the logical size, so the zero replaces the byte at 4 and the file on disk
  // keeps its ten bytes. Reopen takes the size from the disk again.
  EXPECT_EQ(base.AppendZeros(1), 4u);
  base.Reopen();
  EXPECT_EQ(base.GetSize(), 10u);
  base.Seek(3);
  EXPECT_EQ(base.ReadByte(), 3);
  EXPECT_EQ(base.ReadByte(), 0);

  base.CloseAndDelete();
  EXPECT_EQ(base.GetSize(), 0u);
  EXPECT_FALSE(Exists(path.name));
  EXPECT_THAT([] { FileBase(nullptr, false); }, Fails(-21, L"FileIO invalid!"));
}

}  // namespace
}  // namespace ky::util::file
