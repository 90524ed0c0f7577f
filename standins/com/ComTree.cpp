#include "standins/com/ComTree.h"

#include "lum/osdep/Com.h"
#include "marshaller/ComImpl/ComInterfaces.h"
#include "standins/References.h"
#include "standins/plugin/PluginTree.h"

namespace standins {
namespace {

using namespace ComImpl;
using namespace ky::korvex;
using ky::lum::osdep::Adopt;
using ky::lum::osdep::AnswerQuery;
using ky::lum::osdep::ComPtr;

std::atomic<int> liveObjects = 0;

// Good only for comparing.
HANDLE ActiveContext() {
  HANDLE context = nullptr;
  if (GetCurrentActCtx(&context) && context) ReleaseActCtx(context);
  return context;
}

void DescribeFailure(std::wstring text) {
  ComPtr<ICreateErrorInfo> draft;
  ComPtr<IErrorInfo> info;
  if (FAILED(CreateErrorInfo(draft.GetAddressOf())) || FAILED(draft.As(&info))) return;
  draft->SetDescription(text.data());
  SetErrorInfo(0, info.Get());
}

template <typename Derived, typename... Interfaces>
class ComObject : public ky::lum::osdep::AtomicRefCounted<Derived, Interfaces...>, public Tracked {
 public:
  explicit ComObject(PluginScript& script) : Tracked(liveObjects), script_(script) {}
  ~ComObject() { RequireContext(); }

 protected:
  void RequireContext() const {
    Require(!context_ || context_ == ActiveContext(), "the server's context is not active");
  }

  // For a call that the plug-in's own objects know nothing of.
  std::optional<HRESULT> Intercept(const std::string& method) const {
    RequireContext();
    return script_.intercept ? script_.intercept(Derived::kLevel + ('.' + method)) : std::nullopt;
  }

  PluginScript& script_;

 private:
  HANDLE context_ = ActiveContext();
};

template <typename Derived, typename Interface, typename Inner>
class ComNode : public ComObject<Derived, Interface, IComProperties, ISupportErrorInfo> {
 public:
  ComNode(PluginScript& script, ComPtr<Inner> inner)
      : ComNode::ComObject(script), inner_(std::move(inner)) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IComProperties::kIid) {
      if (const auto result = this->Intercept("QueryProperties")) return *result;
      return AnswerQuery(static_cast<IComProperties*>(this), out);
    }
    if (iid == IID_ISupportErrorInfo && this->script_.errorText) {
      return AnswerQuery(static_cast<ISupportErrorInfo*>(this), out);
    }
    const bool offered = iid == Interface::kIid || iid == IID_IUnknown;
    return AnswerQuery(offered ? static_cast<Interface*>(this) : nullptr, out);
  }

  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
    const bool own = iid == Interface::kIid || iid == IComProperties::kIid;
    return own && this->script_.claimsErrorInfo ? S_OK : S_FALSE;
  }

  HRESULT GetName(BSTR* out) override { return Pass(inner_->GetName(out)); }
  HRESULT GetDescription(BSTR* out) override { return Pass(inner_->GetDescription(out)); }
  HRESULT GetPropertyCount(uint32_t* out) override { return Pass(inner_->GetPropertyCount(out)); }

  HRESULT GetProperty(uint32_t index, BSTR* name, VARIANT* value, uint32_t* found) override {
    const HRESULT result = inner_->GetProperty(index, name, value);
    if (result == S_OK) *found = 1;
    return Pass(result == S_FALSE ? S_OK : result);
  }

 protected:
  // Every call ends here.
  HRESULT Pass(HRESULT result) const {
    this->RequireContext();
    if (FAILED(result) && this->script_.errorText) DescribeFailure(*this->script_.errorText);
    return result;
  }

  template <typename Child, typename InnerChild, typename ChildInterface>
  HRESULT GetChild(HRESULT (Inner::*get)(uint32_t, InnerChild**), uint32_t index,
                   ChildInterface** out) {
    ComPtr<InnerChild> child;
    const HRESULT result = (inner_.Get()->*get)(index, child.GetAddressOf());
    *out = child ? new Child(this->script_, child) : nullptr;
    return Pass(result);
  }

  ComPtr<Inner> inner_;
};

class ComChannel final : public ComNode<ComChannel, IComChannel, IChannel> {
 public:
  static constexpr char kLevel[] = "Channel";
  using ComNode::ComNode;

  HRESULT GetValueCount(uint64_t* out) override { return Pass(inner_->GetValueCount(out)); }
  HRESULT GetUnit(BSTR* out) override { return Pass(inner_->GetUnit(out)); }
  HRESULT GetMinimum(double* out) override { return Pass(inner_->GetMinimum(out)); }
  HRESULT GetMaximum(double* out) override { return Pass(inner_->GetMaximum(out)); }
  HRESULT IsImplicit(uint32_t* out) override { return Pass(inner_->IsImplicit(out)); }
  HRESULT GetFlagCount(uint64_t* out) override { return Pass(inner_->GetFlagCount(out)); }

  HRESULT GetDataType(uint32_t* out) override {
    constexpr uint32_t kNoise = 0xABCD0000;  // the high half means nothing
    VARTYPE type = VT_EMPTY;
    const HRESULT result = inner_->GetDataType(&type);
    *out = kNoise | type;
    return Pass(result);
  }

  HRESULT GetValues(uint64_t start, uint32_t count, VARIANT* out) override {
    return Pass(inner_->GetValues(start, count, out));
  }

  HRESULT GetScaling(double offset, double factor, uint32_t* kind) override {
    return Pass(inner_->GetScaling(kind, &offset, &factor));
  }

  HRESULT GetFlags(uint64_t start, uint32_t count, VARIANT* out) override {
    return Pass(inner_->GetFlags(start, count, out));
  }
};

class ComGroup final : public ComNode<ComGroup, IComGroup, IGroup> {
 public:
  static constexpr char kLevel[] = "Group";
  using ComNode::ComNode;

  HRESULT GetChannelCount(uint32_t* out) override { return Pass(inner_->GetChannelCount(out)); }

  HRESULT GetChannel(uint32_t index, IComChannel** out) override {
    return GetChild<ComChannel>(&IGroup::GetChannel, index, out);
  }
};

class ComRoot final : public ComNode<ComRoot, IComRoot, IRoot> {
 public:
  static constexpr char kLevel[] = "Root";
  using ComNode::ComNode;

  HRESULT Open(BSTR fileName) override { return Pass(inner_->Open(&fileName)); }
  HRESULT Close() override { return Pass(Intercept("Close").value_or(S_OK)); }
  HRESULT GetGroupCount(uint32_t* out) override { return Pass(inner_->GetGroupCount(out)); }
  HRESULT GetTitle(BSTR* out) override { return Pass(inner_->GetTitle(out)); }
  HRESULT GetAuthor(BSTR* out) override { return Pass(inner_->GetAuthor(out)); }
  HRESULT GetDateTime(double* out) override { return Pass(inner_->GetDateTime(out)); }
  HRESULT SetParameters(BSTR text) override { return Pass(inner_->SetParameters(&text)); }
  HRESULT SetOption(uint32_t value) override { return Pass(inner_->SetOption(&value)); }

  HRESULT GetGroup(uint32_t index, IComGroup** out) override {
    return GetChild<ComGroup>(&IRoot::GetGroup, index, out);
  }
};

class ComRootFactory final : public ComObject<ComRootFactory, IComRootFactory, IRunnableObject> {
 public:
  static constexpr char kLevel[] = "Factory";
  using ComObject::ComObject;
  using ComObject::Intercept;

  HRESULT QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IComRootFactory::kIid) {
      if (const auto result = Intercept("QueryInterface")) return *result;
      return AnswerQuery(static_cast<IComRootFactory*>(this), out);
    }
    const bool offered = iid == IID_IRunnableObject || iid == IID_IUnknown;
    return AnswerQuery(offered ? static_cast<IRunnableObject*>(this) : nullptr, out);
  }

  HRESULT CreateRoot(IComRoot** out) override {
    if (const auto result = Intercept("CreateRoot")) return *result;
    *out = new ComRoot(script_, Adopt(NewPluginRoot(script_)));
    return script_.entryResult;
  }

  HRESULT Run(IBindCtx*) override { return Intercept("Run").value_or(S_OK); }
  BOOL IsRunning() override { return TRUE; }
  HRESULT GetRunningClass(CLSID*) override { return E_NOTIMPL; }
  HRESULT LockRunning(BOOL, BOOL) override { return E_NOTIMPL; }
  HRESULT SetContainedObject(BOOL) override { return E_NOTIMPL; }
};

}  // namespace

HRESULT CreateComRootFactory(REFIID iid, void** out) {
  const auto factory = Adopt(new ComRootFactory(PluginScript::Current()));
  if (const auto result = factory->Intercept("CreateInstance")) return *result;
  return factory->QueryInterface(iid, out);
}

bool HasLiveComObjects() { return liveObjects > 0; }

}  // namespace standins
