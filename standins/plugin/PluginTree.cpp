/*
 * Serves the script's tree through the Korvex interfaces. Each request for a group or a channel
 * makes a new object that refers to its node in the script, so no data is copied and the tree's
 * vectors must not change while such objects live. Methods go through Call, which lets the
 * script's intercept answer first; otherwise Get and Give turn a field of the node into an out
 * value and an HRESULT. The objects hand the script's liveObjects to Tracked, and the script
 * checks that counter when it is destroyed.
 */
#include "standins/plugin/PluginTree.h"

#include <new>
#include <stdexcept>

#include "lum/osdep/Com.h"
#include "standins/References.h"

namespace standins {
namespace {

using namespace ky::korvex;
using ky::lum::osdep::AnswerQuery;

// An absent text gives S_FALSE and leaves `out` alone. A plain wstring, such as a node's name,
// converts to an optional that is present, so it gives S_OK even when empty.
HRESULT Give(const std::optional<std::wstring>& text, BSTR* out) {
  if (!text) return S_FALSE;
  *out = SysAllocString(text->c_str());
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT Give(const std::optional<double>& number, double* out) {
  if (number) *out = *number;
  return number ? S_OK : S_FALSE;
}

// Takes counts, types and flags alike: true becomes 1, and a size_t is narrowed to what the
// interface asks for.
template <std::integral T, std::integral Out>
HRESULT Give(T number, Out* out) {
  *out = static_cast<Out>(number);
  return S_OK;
}

// The base of all the plug-in's objects. Derived must have a kLevel, the part before the dot in
// the names that the intercept sees.
template <typename Derived, typename Interface>
class Scripted : public ky::lum::osdep::AtomicRefCounted<Derived, Interface>, public Tracked {
 public:
  explicit Scripted(PluginScript& script) : Tracked(script.liveObjects), script_(script) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    return AnswerQuery(iid == Interface::kIid || iid == IID_IUnknown ? this : nullptr, out);
  }

 protected:
  template <typename Body>
  HRESULT Call(const char* method, Body body) {
    // An intercepted call skips the body, so its out values stay as they were unless the method
    // set them beforehand.
    if (script_.intercept) {
      if (const auto result = script_.intercept(std::string(Derived::kLevel) + '.' + method)) {
        return *result;
      }
    }
    return body();
  }

  // Capturing by reference is enough, since Call runs the body before it returns; even a temporary
  // passed as `value` lives that long.
  template <typename T, typename Out>
  HRESULT Get(const char* method, const T& value, Out* out) {
    return Call(method, [&] { return Give(value, out); });
  }

  PluginScript& script_;
};

template <typename Derived, typename Interface, typename NodeType>
class ScriptedNode : public Scripted<Derived, Interface> {
 public:
  ScriptedNode(PluginScript& script, const NodeType& node)
      : Scripted<Derived, Interface>(script), node_(node) {}

  HRESULT GetName(BSTR* out) override { return this->Get("GetName", node_.name, out); }

  HRESULT GetDescription(BSTR* out) override {
    return this->Get("GetDescription", node_.description, out);
  }

  HRESULT GetPropertyCount(uint32_t* out) override {
    // Only the count is overridden, while GetProperty goes by the real list. With 2 properties and
    // 5 announced, indexes 2 to 4 give S_FALSE, or S_OK with endlessProperties, and fill in
    // nothing.
    return this->Get("GetPropertyCount",
                     node_.announcedPropertyCount.value_or(node_.properties.size()), out);
  }

  HRESULT GetProperty(uint32_t index, BSTR* name, VARIANT* value) override {
    return this->Call("GetProperty", [&] {
      if (index >= node_.properties.size()) return node_.endlessProperties ? S_OK : S_FALSE;
      // The name is given first, so it is already out when the value fails. On success the value's
      // own result is the answer.
      const HRESULT result = Give(node_.properties[index].name, name);
      return FAILED(result) ? result : node_.properties[index].value(value);
    });
  }

 protected:
  // Clears `out` ahead of Call, so that an intercepted or failed request leaves null. An index
  // past the end is a failure here, whereas GetProperty answers it with a success code.
  template <typename Child, typename Children, typename ChildInterface>
  HRESULT GetChild(const char* method, const Children& children, uint32_t index,
                   ChildInterface** out) {
    *out = nullptr;
    return this->Call(method, [&] {
      if (index >= children.size()) return E_FAIL;
      *out = new Child(this->script_, children[index]);
      return S_OK;
    });
  }

  const NodeType& node_;
};

class PluginChannel final : public ScriptedNode<PluginChannel, IChannel, Channel> {
 public:
  static constexpr char kLevel[] = "Channel";
  using ScriptedNode::ScriptedNode;

  // The count and the type come from the fields of the Series and not from its `read`, so a script
  // can announce something other than what it serves.
  HRESULT GetValueCount(uint64_t* out) override {
    return Get("GetValueCount", node_.values.count, out);
  }
  HRESULT GetDataType(VARTYPE* out) override { return Get("GetDataType", node_.values.type, out); }
  HRESULT GetUnit(BSTR* out) override { return Get("GetUnit", node_.unit, out); }
  HRESULT GetMinimum(double* out) override { return Get("GetMinimum", node_.minimum, out); }
  HRESULT GetMaximum(double* out) override { return Get("GetMaximum", node_.maximum, out); }
  HRESULT IsImplicit(uint32_t* out) override { return Get("IsImplicit", node_.implicit, out); }
  HRESULT GetFlagCount(uint64_t* out) override {
    return Get("GetFlagCount", node_.flags.count, out);
  }

  HRESULT GetValues(uint64_t start, uint32_t count, VARIANT* out) override {
    // A channel without a `read` answers S_OK and leaves the VARIANT untouched.
    return Call("GetValues",
                [&] { return node_.values.read ? node_.values.read(start, count, out) : S_OK; });
  }

  HRESULT GetFlags(uint64_t start, uint32_t count, VARIANT* out) override {
    return Call("GetFlags", [&] {
      // Without scripted flags the interface's own default answers, as it does for a missing
      // scaling.
      return node_.flags.read ? node_.flags.read(start, count, out)
                              : IChannel::GetFlags(start, count, out);
    });
  }

  HRESULT GetScaling(uint32_t* kind, double* offset, double* factor) override {
    return Call("GetScaling", [&] {
      if (!node_.scaling) return IChannel::GetScaling(kind, offset, factor);
      std::tie(*offset, *factor) = *node_.scaling;
      return Give(1, kind);
    });
  }
};

class PluginGroup final : public ScriptedNode<PluginGroup, IGroup, Group> {
 public:
  static constexpr char kLevel[] = "Group";
  using ScriptedNode::ScriptedNode;

  HRESULT GetChannelCount(uint32_t* out) override {
    return Get("GetChannelCount", node_.channels.size(), out);
  }

  HRESULT GetChannel(uint32_t index, IChannel** out) override {
    return GetChild<PluginChannel>("GetChannel", node_.channels, index, out);
  }
};

class ErrorSource final : public Scripted<ErrorSource, IErrorSource> {
 public:
  static constexpr char kLevel[] = "ErrorSource";
  using Scripted::Scripted;

  // Reads the script's text at the time of the call, not as it was when the object was made.
  HRESULT GetErrorText(BSTR* out) override { return Get("GetErrorText", script_.errorText, out); }
};

class PluginRoot final : public ScriptedNode<PluginRoot, IRoot, Tree> {
 public:
  static constexpr char kLevel[] = "Root";
  using ScriptedNode::ScriptedNode;

  // IErrorSource is a separate object with its own reference count, made anew for each query, and
  // it is offered only while the script has an error text.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (iid != IErrorSource::kIid || !script_.errorText) return Scripted::QueryInterface(iid, out);
    *out = static_cast<IErrorSource*>(new ErrorSource(script_));
    return S_OK;
  }

  HRESULT Open(const BSTR* fileName) override { return Receive("Open", *fileName); }
  HRESULT SetParameters(const BSTR* text) override { return Receive("SetParameters", *text); }
  HRESULT SetOption(const uint32_t* value) override {
    return Receive("SetOption", std::to_wstring(*value));
  }

  HRESULT GetTitle(BSTR* out) override { return Get("GetTitle", node_.title, out); }
  HRESULT GetAuthor(BSTR* out) override { return Get("GetAuthor", node_.author, out); }
  HRESULT GetDateTime(double* out) override { return Get("GetDateTime", node_.dateTime, out); }
  HRESULT GetGroupCount(uint32_t* out) override {
    return Get("GetGroupCount", node_.groups.size(), out);
  }

  HRESULT GetGroup(uint32_t index, IGroup** out) override {
    return GetChild<PluginGroup>("GetGroup", node_.groups, index, out);
  }

 private:
  // Notes the call only when it is not intercepted: SetOption with 3 adds "SetOption 3". `method`
  // must end in a null, as the literals passed here do, because Call gets its bare pointer.
  HRESULT Receive(std::string_view method, const std::wstring& argument) {
    return Call(method.data(), [&] {
      const std::lock_guard lock(script_.receivedMutex);
      script_.received.push_back(std::wstring(method.begin(), method.end()) + L' ' + argument);
      return S_OK;
    });
  }
};

class PluginMarshaller final : public Scripted<PluginMarshaller, IVxrMarshaller> {
 public:
  static constexpr char kLevel[] = "Marshaller";
  using Scripted::Scripted;

  HRESULT Marshal(BSTR* first, BSTR* second, IRoot* root, BSTR* errorText) override {
    // The scripted exceptions come before Call, so the intercept is not asked about
    // "Marshaller.Marshal" when one is set.
    if (script_.throwInMarshal == PluginScript::Throw::BadAlloc) throw std::bad_alloc();
    if (script_.throwInMarshal == PluginScript::Throw::RuntimeError)
      throw std::runtime_error("from the plug-in");
    // The script must have set `marshal` by now, since calling an empty std::function throws.
    return Call("Marshal", [&] { return script_.marshal(first, second, root, errorText); });
  }
};

}  // namespace

// The root refers to script.tree itself, so a change to a field shows in the next call.
IRoot* NewPluginRoot(PluginScript& script) { return new PluginRoot(script, script.tree); }

IVxrMarshaller* NewPluginMarshaller(PluginScript& script) { return new PluginMarshaller(script); }

}  // namespace standins
