// The data objects behind HostData. Each call that delivers one makes a new one.

#include <span>
#include <utility>

#include "standins/References.h"
#include "standins/hostdata/HostData.h"

namespace standins {
namespace {

using namespace ky::zel;
using ky::lum::osdep::Adopt;

// Base of all the data objects. It hands the counter `liveObjects` to Tracked, and ~HostData
// requires that counter to be back at zero. Calls pass through Enter, which asks `intercept`
// whether to go wrong.
template <typename Derived, typename Interface>
class HostObject : public ky::lum::osdep::AtomicRefCounted<Derived, Interface>, public Tracked {
 public:
  explicit HostObject(HostData& data) : Tracked(data.liveObjects), data_(data) {}

  // Offers no interface; classes that have one to offer override this.
  HRESULT QueryInterface(REFIID, void** out) override {
    return ky::lum::osdep::AnswerQuery(nullptr, out);
  }

 protected:
  // False when the call is to deliver nothing.
  bool Enter(std::string_view call) {
    // Without an `intercept` no call has a fault. Whatever `intercept` throws itself passes
    // straight to the caller.
    const Fault fault = data_.intercept ? data_.intercept(call) : Fault::None;
    if (fault == Fault::Throw) throw Exception(L"as ordered", -1);
    return fault == Fault::None;
  }

  // Ignores the result of Enter, as a plain number has no null to stand for nothing. Only a
  // throwing fault has an effect here.
  template <typename T>
  T Answer(std::string_view call, T answer) {
    Enter(call);
    return answer;
  }

  // Asks for the fault first, so that no object is made when the call fails. The arguments arrive
  // by reference: a class that keeps a reference must be given something from the HostData tree,
  // and only one that copies may be given a temporary.
  template <typename Object, typename... Arguments>
  Object* Deliver(std::string_view call, const Arguments&... arguments) {
    return Enter(call) ? new Object(data_, arguments...) : nullptr;
  }

  // Must outlive the object, which reads it at each call.
  HostData& data_;
};

// An array of values of one type. Reading it as another type is an error of the caller's and not a
// fault to be simulated, so it ends in Require.
class Values final : public HostObject<Values, IZelValues> {
 public:
  Values(HostData& data, const HostValues& values) : HostObject(data), values_(values) {}

  uint32_t GetCount() override {
    return Answer("Values.GetCount", static_cast<uint32_t>(values_.count));
  }
  ZelValueType GetDataType() override { return Answer("Values.GetDataType", values_.type); }

  // All the single-value getters report as "Values.GetFirst", whatever their type, so one fault
  // hits them all.
  int16_t GetInt16() override { return First<int16_t>(); }
  int32_t GetInt32() override { return First<int32_t>(); }
  float GetFloat() override { return First<float>(); }
  double GetDouble() override { return First<double>(); }
  WideString& GetString(WideString& out) override { return out = First<WideString>(); }
  TimeValue& GetDate(TimeValue& out) override { return out = First<TimeValue>(); }

  // The array getters share the name "Values.GetArray". They point at the shared elements
  // themselves, which are sure to live as long as this object.
  const uint8_t* GetUInt8Array() override { return Array<uint8_t>(); }
  const int16_t* GetInt16Array() override { return Array<int16_t>(); }
  const int32_t* GetInt32Array() override { return Array<int32_t>(); }
  const int64_t* GetInt64Array() override { return Array<int64_t>(); }
  const float* GetFloatArray() override { return Array<float>(); }
  const double* GetDoubleArray() override { return Array<double>(); }
  const WideString* GetStringArray() override { return Array<WideString>(); }
  const TimeValue* GetDateArray() override { return Array<TimeValue>(); }

 private:
  template <typename T>
  const T* Elements() const {
    // Values made by default have type 0, which is no type's code here. Reading them fails even
    // though there are none, so a reader must look at the count first.
    Require(values_.type == kZelTypeOf<T>, "values were read as another type");
    return static_cast<const T*>(values_.first.get());
  }

  template <typename T>
  const T& First() {
    // The result is ignored, so a fault that delivers nothing still leaves the value readable.
    Enter("Values.GetFirst");
    Require(values_.count > 0, "the first of no values was read");
    return *Elements<T>();
  }

  template <typename T>
  const T* Array() {
    return Enter("Values.GetArray") ? Elements<T>() : nullptr;
  }

  // A copy, but one that shares the elements. This is what allows Deliver to be given temporaries
  // for this class.
  HostValues values_;
};

// Shows values that stay in the HostData tree, and makes a Values object for each request.
class Attribute final : public HostObject<Attribute, IZelAttribute> {
 public:
  Attribute(HostData& data, const HostValues& values) : HostObject(data), values_(values) {}

  uint64_t GetCount() override { return Answer("Attribute.GetCount", values_.count); }
  // Gives 1 or 0: an attribute can exist and still have no value, like the "flags" of a new
  // channel.
  uint32_t HasValue() override { return Answer("Attribute.HasValue", values_.count > 0); }
  ZelValueType GetDataType() override { return Answer("Attribute.GetDataType", values_.type); }
  IZelValues* GetValues() override { return Deliver<Values>("Attribute.GetValues", values_); }
  IZelValues* GetValueRange(uint64_t start, uint32_t count) override {
    // A range past the end is cut short and not refused. Of 10 values, start 8 and count 5 deliver
    // 2; start 10 delivers an object with count 0, not null.
    return Deliver<Values>("Attribute.GetValueRange", values_.Range(start, count));
  }

 private:
  // A reference into the tree, so the entry must stay in place while this object is in use.
  const HostValues& values_;
};

// A container or an instance.
template <typename Derived, typename Interface>
class Navigable : public HostObject<Derived, Interface> {
 public:
  Navigable(HostData& data, const HostInstance& shown)
      : HostObject<Derived, Interface>(data), instance(shown) {}

  // Defined further down, because it makes a Navigation and needs that class complete.
  HRESULT QueryInterface(REFIID iid, void** out) override;

  // Public because Sequence reads it from an instance that it is handed.
  const HostInstance& instance;
};

class Instance final : public Navigable<Instance, IZelInstance> {
 public:
  using Navigable::Navigable;

  IZelAttribute* GetAttribute(const WideString& name) override {
    const auto found = instance.attributes.find(name.c_str());
    // Thrown before `intercept` is asked, so a missing attribute looks the same whatever fault is
    // set for this call.
    if (found == instance.attributes.end()) throw Exception(L"no such attribute", -1);
    return Deliver<Attribute>("Instance.GetAttribute", found->second);
  }

  IZelAttribute* FindAttribute(const WideString& name) override {
    const auto found = instance.attributes.find(name.c_str());
    // Unlike GetAttribute, asks `intercept` first, even for a missing name, and answers null
    // instead of throwing.
    if (!Enter("Instance.FindAttribute") || found == instance.attributes.end()) return nullptr;
    return new Attribute(data_, found->second);
  }

  IZelValues* GetPropertyNames() override {
    // The names are copied into a temporary, whose elements the new Values object then shares.
    return Deliver<Values>("Instance.GetPropertyNames", ValuesOf(instance.propertyNames));
  }

  IZelSequence* GetSequence(uint16_t kind) override;
};

class Sequence final : public HostObject<Sequence, IZelSequence> {
 public:
  using HostObject::HostObject;

  IZelAttribute* GetChannelValues(IZelInstance& channel) override {
    // The cast relies on the channel being an Instance from this same set of objects. An instance
    // that is not a channel has empty `values`, so its attribute has count 0.
    return Deliver<Attribute>("Sequence.GetChannelValues",
                              static_cast<Instance&>(channel).instance.values);
  }
};

IZelSequence* Instance::GetSequence(uint16_t kind) {
  Require(kind == 2, "an unknown kind of sequence was asked for");
  return Deliver<Sequence>("Instance.GetSequence");
}

// A view of the instances in one relation. It owns none of them, so the vector behind it must not
// change meanwhile.
class List final : public HostObject<List, IZelInstanceList> {
 public:
  List(HostData& data, std::span<const HostInstance> items) : HostObject(data), items_(items) {}

  uint32_t GetCount() override {
    return Answer("List.GetCount", static_cast<uint32_t>(items_.size()));
  }

  IZelInstance* GetItem(uint32_t index) override {
    // With two items, index 2 already fails. A fault can therefore be ordered only for items that
    // exist.
    Require(index < items_.size(), "an item behind the last was asked for");
    return Deliver<Instance>("List.GetItem", items_[index]);
  }

 private:
  std::span<const HostInstance> items_;
};

// Finds what is related to one instance. It is an object of its own with its own reference count,
// made anew by each query for the interface.
class Navigation final : public HostObject<Navigation, IZelNavigation> {
 public:
  Navigation(HostData& data, const HostInstance& from) : HostObject(data), from_(from) {}

  // What is not there has no values.
  IZelValues* GetValuesByPath(const WideString& path) override {
    constexpr std::wstring_view kFirstColumn = L"local_columns[0].";
    Require(path.view().starts_with(kFirstColumn), "an unknown path was asked for");
    HostValues values;
    if (const auto columns = Related(L"local_columns"); !columns.empty()) {
      // Skips the 17 characters of the prefix: "local_columns[0].flags" looks for "flags" in the
      // first column. A missing column or attribute leaves `values` with type 0 and count 0, and
      // the caller still gets an object.
      const auto found = columns[0].attributes.find(path.c_str() + kFirstColumn.size());
      if (found != columns[0].attributes.end()) values = found->second;
    }
    return Deliver<Values>("Navigation.GetValuesByPath", values);
  }

  // The root does for the measurement of every channel.
  IZelInstance* GetRelated(const WideString& relation) override {
    Require(relation.view() == L"/##vxr_root" || relation.view() == L"measurement",
            "an unknown relation was asked for");
    return Deliver<Instance>("Navigation.GetRelated", data_.root);
  }

  IZelInstanceList* GetRelatedList(const WideString& relation) override {
    // An unknown relation gives an empty list and not null; null comes only from a fault.
    return Deliver<List>("Navigation.GetRelatedList", Related(relation.c_str()));
  }

 private:
  std::span<const HostInstance> Related(const wchar_t* relation) const {
    const auto found = from_.related.find(relation);
    // Looks the relation up with find, since a const map has no operator[] and asking must not add
    // an entry.
    if (found == from_.related.end()) return {};
    return found->second;
  }

  const HostInstance& from_;
};

template <typename Derived, typename Interface>
HRESULT Navigable<Derived, Interface>::QueryInterface(REFIID iid, void** out) {
  *out = nullptr;
  // Comes before Deliver, so that "Navigation.Query" is reported only when this interface is
  // wanted.
  if (iid != IZelNavigation::kIid) return E_NOINTERFACE;
  *out = static_cast<IZelNavigation*>(
      this->template Deliver<Navigation>("Navigation.Query", instance));
  // An ordered null becomes E_NOINTERFACE, so success always comes with a pointer.
  return *out ? S_OK : E_NOINTERFACE;
}

// The entry to the tree: it stands for the root, and the rest is reached through its Navigation.
class Container final : public Navigable<Container, IZelContainer> {
 public:
  explicit Container(HostData& data) : Navigable(data, data.root) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    // Anything but the container's own interface is left to the base class, which knows only
    // IZelNavigation. The two queries have separate names and can fail separately.
    if (iid != kIid) return Navigable::QueryInterface(iid, out);
    return ky::lum::osdep::AnswerQuery(Enter("Container.Query") ? this : nullptr, out);
  }
};

class Environment final : public HostObject<Environment, IZelEnvironment> {
 public:
  Environment(HostData& data, std::wstring fileName)
      : HostObject(data), fileName_(std::move(fileName)) {}

  IZelContainer* CreateContainer(const WideString& fileName, const WideString& format, void* a,
                                 const WideString& b, void* c) override {
    Require(format.view() == L"VXR" && !a && b.empty() && !c, "an unknown format was asked for");
    // The comparison is exact, including case. A wrong name throws as a host would, while wrong
    // values in the other arguments are refused by Require.
    if (fileName.view() != fileName_) throw Exception(L"no such file", -1);
    return Deliver<Container>("Environment.CreateContainer");
  }

 private:
  std::wstring fileName_;
};

}  // namespace

ComPtr<IZelContainer> HostData::NewContainer() {
  // The container keeps a reference to this HostData, which is why it has to be released before
  // the HostData ends.
  return Adopt<IZelContainer>(new Container(*this));
}

ComPtr<IZelEnvironment> HostData::NewEnvironment(std::wstring fileName) {
  return Adopt<IZelEnvironment>(new Environment(*this, std::move(fileName)));
}

}  // namespace standins
