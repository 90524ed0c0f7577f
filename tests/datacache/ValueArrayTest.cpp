/*
 * Exercises two containers of typed values, which may own their buffer, show a borrowed one or
 * hold one locked for writing. The typed suite runs the shared rules against both containers, and
 * the Values cases cover borrowing, comparison, conversion and what sets the two apart. A lock
 * hands out a raw buffer, and the unlock that follows settles how many values count. The fixture's
 * allocator can be told to fail and counts live buffers, so the cases also show who has to free
 * what.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "datacache/HostMemory.h"
#include "datacache/IPluginInstanceVy.h"
#include "datacache/Store.h"
#include "tests/Values.h"

namespace DataCache {
namespace {

using testing::ElementsAre;

// An instance handle that lives on the stack: Release only counts and never deletes. It starts
// with one reference, so a single release brings it to 0. IsSameAs denies everything, so handles
// that compare equal in the Equality cases were matched by their instance and entity name.
struct Handle final : IPluginInstanceVy {
  Handle(void* of, const wchar_t* entityName) : instance(of), entity(entityName) {}

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  WideString& GetText(WideString& out) override { return out; }
  void* GetInstance() override { return instance; }
  WideString& GetEntityName(WideString& out) override { return out = entity; }
  IZelEntityDef* GetEntity() override { return nullptr; }
  uint64_t Reserved7() override { return 0; }
  uint64_t GetUserData() override { return 0; }
  void SetUserData(uint64_t) override {}
  bool IsSameAs(IPluginInstanceVy&) override { return false; }

  void* instance;
  const wchar_t* entity;
  ULONG references = 1;
};

template <typename Array>
class Arrays : public LeakCheckedTest {
 protected:
  static Array Ints(std::initializer_list<int32_t> values) { return Of<int32_t, Array>(values); }

  // The two containers name this operation differently; the wrapper lets the typed cases be
  // written once.
  static void CopyRange(const Array& from, int32_t start, int32_t n, Array& to) {
    if constexpr (std::same_as<Array, ValueArray>) {
      from.CopyRange(start, n, to);
    } else {
      from.CopyRangeTo(start, n, to);
    }
  }
};

using BothArrays = testing::Types<ValueArray, ValueVector>;
// The empty last argument satisfies compilers that insist on at least one argument for a variadic
// macro.
TYPED_TEST_SUITE(Arrays, BothArrays, );

TYPED_TEST(Arrays, TheHostFindsTheFieldsInOrder) {
  TypeParam values;
  void* buffer = values.LockForWrite(DataType::Double, 3);
  // Mirrors the memory layout that the host reads: buffer, flags, type, count, capacity.
  // Reordering the members of either container breaks it.
  struct {
    void* data;
    uint32_t flags, type;
    int32_t count, capacity;
  } fields;
  // The bytes are read while the array is still locked, when the flags are 1.
  std::memcpy(&fields, static_cast<void*>(&values), sizeof fields);
  EXPECT_EQ(std::tie(fields.data, fields.flags, fields.type, fields.count, fields.capacity),
            std::tuple(buffer, 1u, 6u, 3, 3));
}

TYPED_TEST(Arrays, AnAssignmentWithoutValuesKeepsOnlyTheTypeOfAnEmptyOne) {
  const int32_t one = 1;
  TypeParam values;
  // A count of -1 stores no values but still sets the type, and the copy in the next line takes
  // that type over. A null source with a count of 2 loses even the type.
  values.Assign(-1, &one);
  EXPECT_EQ(TypeParam(values).Type(), DataType::Int32);
  values.Assign(DataType::Int16, nullptr, 2);
  EXPECT_EQ(values.Type(), DataType::Unknown);

  values = 1.5;
  // The next allocation fails. The plain assignment swallows that and ends up empty, with the old
  // 1.5 gone, while Store reports it with 81.
  this->hostAllocator_.FailNth(1);
  values = one;
  EXPECT_EQ(values, TypeParam());
  this->hostAllocator_.FailNth(1);
  EXPECT_THAT([&] { Store(values, one); }, ThrowsCode(81));
}

TYPED_TEST(Arrays, TheSourceOfAnAssignmentMayLieInTheArrayItself) {
  TypeParam texts = Of<WideString, TypeParam>({L"a", L"b", L"c"});
  // The source is the array's own second text. The values must be taken over before the old ones
  // are overwritten or freed, or b and c would be lost.
  texts.Assign(2, texts.template Span<WideString>().data() + 1);
  EXPECT_THAT(Texts(texts), ElementsAre(L"b", L"c"));

  // The second integer is read as two 16-bit values. The low half comes first in memory, so
  // 0x00030002 gives 2 and then 3.
  TypeParam numbers = this->Ints({1, 0x00030002});
  numbers.Assign(DataType::Int16, numbers.ElementPtr(1), 2);
  EXPECT_THAT(Contents<int16_t>(numbers), ElementsAre(2, 3));
}

TYPED_TEST(Arrays, TextsBecomeOneString) {
  TypeParam values;
  // A narrow literal is widened into one text, not six characters, and a null string becomes one
  // empty text rather than an array without values.
  EXPECT_THAT(Texts(values = "narrow"), ElementsAre(L"narrow"));
  EXPECT_THAT(Texts(values = static_cast<const wchar_t*>(nullptr)), ElementsAre(L""));
}

TYPED_TEST(Arrays, ALockedArrayLooksEmptyAndRefusesChanges) {
  TypeParam values, other = this->Ints({9});
  // Asking for no values gives no buffer and sets no lock, so the next call can still lock.
  EXPECT_EQ(values.LockForWrite(DataType::Int32, 0), nullptr);
  auto* buffer = static_cast<int32_t*>(values.LockForWrite(DataType::Int32, 3));
  std::fill_n(buffer, 3, 7);

  // Under the lock a copy comes out empty and Data gives null, yet the single getters still read
  // the buffer.
  EXPECT_EQ(TypeParam(values), TypeParam());
  EXPECT_EQ(values.Data(), nullptr);
  EXPECT_EQ(values.Int32At(2), 7);
  EXPECT_EQ(values.LockForWrite(DataType::Int32, 1), nullptr);
  EXPECT_FALSE(values.Detach());
  // Assignment and Release are silently ignored under a lock. The operations after them throw 65
  // instead, whether the locked array is the source or the target.
  values = other;
  values.Release();
  EXPECT_THAT([&] { values.Truncate(1); }, ThrowsCode(65));
  EXPECT_THAT([&] { values.Insert(0, other); }, ThrowsCode(65));
  EXPECT_THAT([&] { this->CopyRange(values, 0, 1, other); }, ThrowsCode(65));
  EXPECT_THAT([&] { this->CopyRange(other, 0, 1, values); }, ThrowsCode(65));
  // With nothing to copy, the locked target is not refused: first the count is 0, then the start
  // lies at the end of the one value.
  this->CopyRange(other, 0, 0, values);
  this->CopyRange(other, 1, 1, values);

  // Five is more than the three values locked, so the count stays at 3.
  values.Unlock(5);
  values.Unlock(1);  // no longer locked
  EXPECT_THAT(Contents<int32_t>(values), ElementsAre(7, 7, 7));
  // Unlocking with fewer values than were locked shortens the array, here from 3 to 2.
  values.LockForWrite(DataType::Int32, 3);
  values.Unlock(2);
  EXPECT_EQ(values.Count(), 2);
  values.LockForWrite(DataType::Int32, 9);
  values.UnlockAndRelease();
  // The one buffer left belongs to the other array; the nine locked integers were freed without
  // ever becoming values.
  EXPECT_EQ(this->hostAllocator_.LiveBuffers(), 1u);
}

TYPED_TEST(Arrays, OnlyReleaseAllTouchesReferencesAndNotWhileLocked) {
  Handle handle(nullptr, L"");
  TypeParam values;
  auto* buffer = static_cast<IUnknown**>(values.LockForWrite(DataType::Id, 2));
  // The null entry makes sure that releasing skips empty places.
  buffer[0] = nullptr;
  buffer[1] = &handle;
  // Still locked, so this call must leave the handle's reference alone.
  values.ReleaseAll();
  values.Unlock(2);
  // The copy shares the pointer without taking a reference, and its end gives none back, so the
  // count stays at 1.
  EXPECT_EQ(TypeParam(values).IdAt(1), &handle);
  EXPECT_EQ(handle.references, 1u);
  values.ReleaseAll();
  EXPECT_EQ(handle.references, 0u);
  EXPECT_EQ(values.Count(), 0);
}

TYPED_TEST(Arrays, ADetachedBufferIsTheCallersToFree) {
  TypeParam values = this->Ints({1});
  void* buffer = values.Data();
  EXPECT_TRUE(values.Detach());
  // After the first Detach the array no longer owns the buffer, so there is nothing more to hand
  // over. The assignment that follows must leave that buffer to the caller, who frees it under the
  // type it was made with.
  EXPECT_FALSE(values.Detach());
  values = 2.0;
  VyDelete(DataType::Int32, buffer);
}

TYPED_TEST(Arrays, RangesAreCutToWhatIsThere) {
  TypeParam values = this->Ints({1, 2, 3}), range;
  // Nine values are asked for from index 1, but just two are there. A start equal to the count
  // gives an empty range, while a start beyond it throws 14 even for no values.
  this->CopyRange(values, 1, 9, range);
  EXPECT_THAT(Contents<int32_t>(range), ElementsAre(2, 3));
  this->CopyRange(values, 3, 9, range);
  EXPECT_EQ(range, TypeParam());
  EXPECT_THAT([&] { this->CopyRange(values, 4, 0, range); }, ThrowsCode(14));
  EXPECT_THAT([&] { this->CopyRange(values, -1, 1, range); }, ThrowsCode(14));
  EXPECT_THAT([&] { this->CopyRange(values, 0, 1, values); }, ThrowsCode(65));
  this->hostAllocator_.FailNth(1);
  EXPECT_THAT([&] { this->CopyRange(values, 0, 1, range); }, ThrowsCode(81));
}

TYPED_TEST(Arrays, InsertOverwritesAndExtends) {
  TypeParam values = this->Ints({1, 2, 3});
  // Values from the index on are overwritten, not moved: 1 2 3 becomes 1 8 3, then 1 8 9 9 with
  // one value past the old end, then 1 8 9 9 5 by writing at the count itself.
  values.Insert(1, this->Ints({8}));
  values.Insert(2, this->Ints({9, 9}));
  values.Insert(4, this->Ints({5}));
  values.Insert(0, TypeParam());

  const TypeParam texts = Of<WideString, TypeParam>({L"a", L"b"}), more = this->Ints({6});
  EXPECT_THAT([&] { values.Insert(6, more); }, ThrowsCode(14));
  EXPECT_THAT([&] { values.Insert(0, texts); }, ThrowsCode(23));
  EXPECT_THAT([&] { values.Insert(0, values); }, ThrowsCode(65));
  // Growing needs a new buffer here. When that fails, the five old values must still be in place.
  this->hostAllocator_.FailNth(1);
  EXPECT_THAT([&] { values.Insert(5, more); }, ThrowsCode(81));
  EXPECT_THAT(Contents<int32_t>(values), ElementsAre(1, 8, 9, 9, 5));

  values.Truncate(0);  // the buffer for five integers stays
  // An array without values takes the type of what is inserted, where the same texts were refused
  // with 23 before.
  values.Insert(0, texts);
  EXPECT_THAT(Texts(values), ElementsAre(L"a", L"b"));
}

// The host may hand over such an array; the getters answer it with 21 or 26.
TYPED_TEST(Arrays, ACountWithoutABufferIsRefusedRatherThanRead) {
  // Makes an array that claims two integers but has a null buffer, by the means each container
  // offers.
  TypeParam hollow, values = this->Ints({1, 2}), range;
  if constexpr (std::same_as<TypeParam, ValueArray>) {
    hollow.Borrow(DataType::Int32, 2, nullptr);
  } else {
    hollow.Adopt(DataType::Int32, 2, 2, nullptr, true);
  }
  EXPECT_THAT([&] { this->CopyRange(hollow, 0, 1, range); }, ThrowsCode(26));
  EXPECT_THAT([&] { values.Insert(1, hollow); }, ThrowsCode(26));
  EXPECT_THAT([&] { hollow.Insert(1, values); }, ThrowsCode(26));
  EXPECT_THAT(Contents<int32_t>(values), ElementsAre(1, 2));
  // The element pointer stays null instead of becoming an offset from null.
  EXPECT_EQ(hollow.ElementPtr(1), nullptr);
  EXPECT_NE(hollow, values);
}

using Values = LeakCheckedTest;

TEST_F(Values, OnlyAVectorReusesItsBuffer) {
  const double three[] = {1, 2, 3};
  // Five values give the vector room for five, and none of the next three calls needs more, so the
  // buffer stays the same.
  ValueVector vector = Of<double, ValueVector>({0, 0, 0, 0, 0});
  void* buffer = vector.Data();
  vector.Assign(3, three);
  vector.Insert(3, Of<double, ValueVector>({4, 5}));
  // Overwrites the 4 and 5 just inserted with 1 and 2. A range must end within the count: three
  // values from index 3 would end at 6 of 5, which throws 14.
  vector.SetRange(3, DataType::Double, 2, three);
  EXPECT_THAT(Contents<double>(vector), ElementsAre(1, 2, 3, 1, 2));
  EXPECT_THAT([&] { vector.SetRange(3, DataType::Double, 3, three); }, ThrowsCode(14));
  EXPECT_THAT([&] { vector.SetRange(0, DataType::Int64, 1, three); }, ThrowsCode(23));
  ValueVector hollow(DataType::Double, 2, 2, nullptr, true);
  EXPECT_THAT([&] { hollow.SetRange(0, DataType::Double, 1, three); }, ThrowsCode(26));
  EXPECT_EQ(vector.LockForWrite(DataType::Double, 2), buffer);
  vector.Unlock(2);

  // The spare room is forgotten on the way through an array.
  ValueArray array;
  vector.Swap(array);
  EXPECT_EQ(array.ElementAt(0), buffer);
  // The array knows of two elements only. Once swapped back, the vector has forgotten its room for
  // five and needs a new buffer for three.
  EXPECT_EQ(array.ElementAt(2), nullptr);
  vector.Swap(array);
  EXPECT_NE(vector.LockForWrite(DataType::Double, 3), buffer);
}

TEST_F(Values, BuffersCanBeLentAndHandedOver) {
  int32_t mine[] = {1, 2, 3};
  // One value is shown, but the lent memory has room for three. The assignment of 7 and 8
  // therefore writes into it, and the 3 behind them stays.
  ValueVector vector(DataType::Int32, 1, 3, mine, true);
  vector = Of<int32_t, ValueVector>({7, 8});
  ValueArray view;
  EXPECT_TRUE(view.Borrow(DataType::Int32, 3, mine));
  EXPECT_THAT(Contents<int32_t>(view), ElementsAre(7, 8, 3));
  view.Release();
  EXPECT_EQ(view, ValueArray());
  EXPECT_TRUE(view.Detach());  // so the borrowed mark went with the buffer
  // The last argument means the opposite in the two constructors: here true makes the array own
  // the buffer and free it, while for the vector above it marks the memory as borrowed.
  const ValueArray owner(DataType::Int32, 1, VyNew(DataType::Int32, 1), true);
}

// Freeing the buffer first would leave the array showing freed memory, and free it again later.
TEST_F(Values, AnArrayBorrowingTheBufferItHoldsStaysAsItWas) {
  ValueArray array = Of({1, 2});
  // The call succeeds but changes nothing: the array keeps both values, not the one asked for, and
  // still owns the buffer.
  EXPECT_TRUE(array.Borrow(DataType::Int32, 1, array.Data()));
  EXPECT_EQ(hostAllocator_.LiveBuffers(), 1u);
  EXPECT_THAT(Contents<int32_t>(array), ElementsAre(1, 2));

  int32_t mine[] = {3};
  array.Borrow(DataType::Int32, 1, mine);
  // Borrowing the same foreign memory again must not turn it into the array's own, or Release
  // would free a local variable.
  EXPECT_TRUE(array.Borrow(DataType::Int32, 1, mine));
  array.Release();
  EXPECT_THAT(mine, ElementsAre(3));
}

// The fixture sees the buffer freed once, at the end.
TEST_F(Values, AVectorAdoptingTheBufferItHoldsTakesItAsGiven) {
  ValueVector vector = Of<int32_t, ValueVector>({1, 2});
  void* buffer = vector.Data();
  // Gives up ownership first. Adopting with false as the last argument then makes the vector the
  // owner again.
  ASSERT_TRUE(vector.Detach());
  EXPECT_TRUE(vector.Adopt(DataType::Int32, 2, 2, buffer, false));
  EXPECT_TRUE(vector.Detach());  // so it is the vector's own again

  // The same eight bytes are shown as four 16-bit values, low halves first, and now count as
  // borrowed, so Detach has nothing to hand over.
  EXPECT_TRUE(vector.Adopt(DataType::Int16, 4, 4, buffer, true));
  EXPECT_THAT(Contents<int16_t>(vector), ElementsAre(1, 0, 2, 0));
  EXPECT_FALSE(vector.Detach());
  // Takes the buffer back with one value and room for two, which is why locking two values needs
  // no new buffer.
  EXPECT_TRUE(vector.Adopt(DataType::Int32, 1, 2, buffer, false));
  EXPECT_THAT(Contents<int32_t>(vector), ElementsAre(1));
  EXPECT_EQ(vector.LockForWrite(DataType::Int32, 2), buffer);
  vector.Unlock(2);
  EXPECT_EQ(hostAllocator_.LiveBuffers(), 1u);

  // Lent from its own buffer under another type, and taken back.
  EXPECT_TRUE(vector.Adopt(DataType::Int16, 4, 4, buffer, true));
  ASSERT_EQ(hostAllocator_.LiveBuffers(), 1u);
  // Without this last call the buffer would stay marked as borrowed, and nothing would free it.
  EXPECT_TRUE(vector.Adopt(DataType::Int32, 2, 2, buffer, false));
}

// Taking such a pointer would free the buffer and then show it.
TEST_F(Values, APointerIntoTheBufferHeldPastItsStartIsRefused) {
  ValueVector vector = Of<int32_t, ValueVector>({1, 2, 3, 4});
  // The count falls to 2 but the buffer still has room for 4. Index 3 below is thus past the
  // values and still inside the block.
  vector.Truncate(2);
  ValueArray array = Of({5, 6, 7});
  for (const int32_t i : {1, 3}) {
    EXPECT_FALSE(vector.Adopt(DataType::Int32, 2, 2, vector.ElementPtr(i), true)) << i;
  }
  EXPECT_FALSE(vector.Adopt(DataType::Int8, 1, 1, static_cast<char*>(vector.Data()) + 1, false));
  EXPECT_FALSE(array.Borrow(DataType::Int32, 1, array.ElementPtr(2)));
  // Three 32-bit integers take 12 bytes, so offset 11 is the last byte of the block.
  EXPECT_FALSE(array.Borrow(DataType::Int8, 1, static_cast<char*>(array.Data()) + 11));
  EXPECT_EQ(hostAllocator_.LiveBuffers(), 2u);
  EXPECT_THAT(Contents<int32_t>(vector), ElementsAre(1, 2));
  EXPECT_THAT(Contents<int32_t>(array), ElementsAre(5, 6, 7));

  // A pointer at the end of the block is not in it. A vector's block reaches to its capacity, an
  // array's to its count.
  EXPECT_TRUE(vector.Adopt(DataType::Int32, 0, 0, vector.ElementPtr(4), true));
  EXPECT_TRUE(array.Borrow(DataType::Int32, 0, array.ElementPtr(3)));
  // Both calls were accepted and freed the old buffers, and the new pointers are only borrowed.
  EXPECT_EQ(hostAllocator_.LiveBuffers(), 0u);
}

// A borrowed buffer is no one's here to free, so a window may move along it.
TEST_F(Values, AWindowOnABorrowedBufferTakesWhatItIsGiven) {
  const ValueVector owner = Of<int32_t, ValueVector>({1, 2, 3, 4, 5, 6, 7, 8});
  auto* foreign = static_cast<int32_t*>(owner.Data());

  ValueVector vector(DataType::Int32, 4, 4, foreign, true);
  // The window moves two integers along and shows 3 to 6. Nothing is freed on the way, since the
  // buffer belongs to the owner alone.
  EXPECT_TRUE(vector.Adopt(DataType::Int32, 4, 4, foreign + 2, true));
  EXPECT_THAT(Contents<int32_t>(vector), ElementsAre(3, 4, 5, 6));
  EXPECT_FALSE(vector.Detach());

  ValueArray array;
  ASSERT_TRUE(array.Borrow(DataType::Int32, 4, foreign));
  EXPECT_TRUE(array.Borrow(DataType::Int32, 3, foreign + 1));
  EXPECT_THAT(Contents<int32_t>(array), ElementsAre(2, 3, 4));
  EXPECT_TRUE(array.Borrow(DataType::Int32, 4, foreign));
  EXPECT_TRUE(array.Borrow(DataType::Int32, 2, foreign));
  EXPECT_THAT(Contents<int32_t>(array), ElementsAre(1, 2));
  // Four 32-bit integers seen as eight 16-bit ones: each low half is followed by a zero high half.
  EXPECT_TRUE(array.Borrow(DataType::Int16, 8, foreign));
  EXPECT_THAT(Contents<int16_t>(array), ElementsAre(1, 0, 2, 0, 3, 0, 4, 0));

  array.Release();
  vector.Release();
  EXPECT_EQ(hostAllocator_.LiveBuffers(), 1u);
  EXPECT_THAT(Contents<int32_t>(owner), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST_F(Values, BlobsAreNeverCopied) {
  char bytes[1] = {};
  ValueArray blob, other = Of({1});
  // A blob can be borrowed, but a copy of it is empty and untyped, assigning it leaves the
  // target's old value, and two arrays lending the same bytes are not equal.
  blob.Borrow(DataType::Blob, 1, bytes);
  EXPECT_EQ(ValueArray(blob).Type(), DataType::Unknown);
  EXPECT_THAT(Contents<int32_t>(other = blob), ElementsAre(1));
  other.Borrow(DataType::Blob, 1, bytes);
  EXPECT_NE(blob, other);

  ValueVector vector = Of<int32_t, ValueVector>({1});
  // The refusal comes after the old value is gone, so the vector ends without a buffer.
  EXPECT_THAT([&] { vector.Assign(DataType::Blob, bytes, 1); }, ThrowsCode(20));
  EXPECT_EQ(vector.Data(), nullptr);
}

TEST_F(Values, Equality) {
  using Limits = std::numeric_limits<double>;
  int instance = 0;
  Handle a(&instance, L"x"), sameAsA(&instance, L"x"), otherEntity(&instance, L"X");
  // Reals may differ by a tiny step: 1 equals 1 plus one epsilon, but not plus two. Zeros of
  // different sign differ, as do a quiet and a signaling NaN, while the sign of a NaN does not
  // matter. The smallest normal double differs even from its direct neighbour, which is subnormal.
  // Empty arrays still compare by type.
  const std::tuple<ValueArray, ValueArray, bool> cases[] = {
      {Of({1.0}), Of({1 + Limits::epsilon()}), true},
      {Of({1.0}), Of({1 + 2 * Limits::epsilon()}), false},
      {Of({1.0f}), Of({std::nextafter(1.0f, 2.0f)}), true},
      {Of({0.0}), Of({-0.0}), false},
      {Of({Limits::infinity()}), Of({Limits::infinity()}), true},
      {Of({Limits::quiet_NaN()}), Of({-Limits::quiet_NaN()}), true},
      {Of({Limits::quiet_NaN()}), Of({Limits::signaling_NaN()}), false},
      {Of({Limits::min()}), Of({Limits::min() - Limits::denorm_min()}), false},
      {Of({1, 2}), Of({1, 3}), false},
      {Of({1}), Of({1u}), false},
      {Of<int32_t>({}), Of<float>({}), false},
      {Of({TimeValue(1.5)}), Of({TimeValue(1.25)}), false},
      {OfTexts({L"a"}), OfTexts({L"a"}), true},
      {OfTexts({L"a"}), OfTexts({L"A"}), false},
      {Of<IUnknown*>({&a, nullptr}), Of<IUnknown*>({&sameAsA, nullptr}), true},
      {Of<IUnknown*>({&a}), Of<IUnknown*>({&otherEntity}), false},
      {Of<IUnknown*>({&a}), Of<IUnknown*>({nullptr}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::get<0>(c) == std::get<1>(c), std::get<2>(c)) << "case " << &c - cases;
  }
}

TEST_F(Values, NumbersConvert) {
  const ValueArray minusTwo = Of<int16_t>({-2});
  // Integers wrap around: -2 becomes 4294967296 - 2 as 32 bits and 256 - 2 as 8 bits.
  EXPECT_EQ(minusTwo.UInt32Value(), 4294967294u);
  EXPECT_EQ(minusTwo.UInt8Value(), 254);
  EXPECT_EQ(minusTwo.DoubleValue(), -2.0);
  EXPECT_EQ(Of({4000000000u}).Int32Value(), -294967296);
  EXPECT_EQ(Of({uint64_t{1} << 63}).DoubleValue(), 0x1p63);
  // A float cannot hold the largest 64-bit integer and rounds it up to 2 to the power of 64.
  EXPECT_EQ(Of({UINT64_MAX}).FloatValue(), 0x1p64f);

  const ValueArray reals = Of<double>({-3.9, 300.7, 1e10, 1e19, 1e30, NAN});
  EXPECT_EQ(reals.Int8At(0), -3);
  // The fraction is cut first, then -3 wraps around. In the same way 300.7 becomes 300 and, less
  // 256, 44.
  EXPECT_EQ(reals.UInt64At(0), UINT64_MAX - 2);
  EXPECT_EQ(reals.UInt8At(1), 44);
  // 1e10 does not fit into 32 bits and gives the smallest integer. The signed 16-bit getter
  // returns that number's low half, 0, but the unsigned one returns the low half of 1e10 itself,
  // which is 0x2540BE400.
  EXPECT_EQ(reals.Int32At(2), INT32_MIN);
  EXPECT_EQ(reals.Int16At(2), 0);
  EXPECT_EQ(reals.UInt16At(2), 0xE400);
  EXPECT_EQ(reals.Int64At(3), INT64_MIN);
  // 1e19 is too large for a signed 64-bit integer but still fits the unsigned one; 1e30 fits
  // neither and gives 0.
  EXPECT_EQ(reals.UInt64At(3), 10000000000000000000u);
  EXPECT_EQ(reals.UInt64At(4), 0u);
  EXPECT_EQ(reals.Int32At(5), INT32_MIN);
}

TEST_F(Values, GettersCheckInTheirOwnOrder) {
  const ValueArray text = OfTexts({L"1"}), hollow(DataType::Time, 1, nullptr, true);
  // The integer getter looks at the index before the type: a text at a bad index gives 14, not 23.
  EXPECT_THAT([&] { text.Int32At(1); }, ThrowsCode(14));
  EXPECT_THAT([&] { text.Int32At(-1); }, ThrowsCode(14));
  EXPECT_THAT([&] { hollow.Int32Value(); }, ThrowsCode(21));
  EXPECT_THAT([&] { text.Int32Value(); }, ThrowsCode(23));
  // The date getter goes by type, then index, then buffer, so the three calls give 23, 14 and 26.
  // A missing buffer has its own code here, 26 where the integer getter gives 21.
  EXPECT_THAT([&] { text.DateAt(1); }, ThrowsCode(23));
  EXPECT_THAT([&] { hollow.DateAt(1); }, ThrowsCode(14));
  EXPECT_THAT([&] { hollow.DateValue(); }, ThrowsCode(26));
}

}  // namespace
}  // namespace DataCache
