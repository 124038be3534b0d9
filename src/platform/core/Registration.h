#pragma once
// The typed builder a component's registration block fills in.

#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"

namespace zindelo {

template <class C>
class Registration {
 public:
  explicit Registration(ComponentType& type) : type_(type) {}

  // The member may belong to a base class of C, so state shared through a base
  // registers under each component that derives from it.
  template <class F, class B>
  requires std::is_base_of_v<B, C> Registration& field(std::string name, F B::*member) {
    static_assert(Registrable<F>, "no ValueTraits for this field type");
    type_.fields.push_back(
        FieldInfo{std::move(name), ValueTraits<F>::kind,
                  [member](const Component& c) { return ValueTraits<F>::write(self(c).*member); },
                  [member](Component& c, const Json& j, const ReadContext& ctx) {
                    ValueTraits<F>::read(j, self(c).*member, ctx);
                  },
                  [member](const Component& from, Component& to, const CopyContext& ctx) {
                    ValueTraits<F>::copy(self(from).*member, self(to).*member, ctx);
                  }});
    return *this;
  }

  // A get/set pair such as a mesh sprite's Width; a null setter makes it read-only.
  template <class G, class S = std::nullptr_t>
  Registration& property(std::string name, G getter, S setter = nullptr) {
    using V = std::decay_t<std::invoke_result_t<G, const C&>>;
    static_assert(Registrable<V>, "no ValueTraits for this property type");
    FieldInfo info{std::move(name), ValueTraits<V>::kind,
                   [getter](const Component& c) {
                     return ValueTraits<V>::write(std::invoke(getter, self(c)));
                   },
                   nullptr, nullptr};
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      info.read = [setter](Component& c, const Json& j, const ReadContext& ctx) {
        V value{};
        ValueTraits<V>::read(j, value, ctx);
        std::invoke(setter, self(c), value);
      };
    }
    type_.properties.push_back(std::move(info));
    return *this;
  }

  // Like a field, the operation may be a member of a base class of C.
  template <class R, class B, class... A>
  requires std::is_base_of_v<B, C> Registration& operation(std::string name, R (B::*method)(A...)) {
    type_.operations.push_back(OperationInfo{
        std::move(name), sizeof...(A),
        [method](Component& c, const Json& args, const ReadContext& ctx) {
          return call<R, B, A...>(self(c), method, args, ctx, std::index_sequence_for<A...>{});
        }});
    return *this;
  }

 private:
  static C& self(Component& c) { return static_cast<C&>(c); }
  static const C& self(const Component& c) { return static_cast<const C&>(c); }

  template <class R, class B, class... A, std::size_t... I>
  static Json call(C& target, R (B::*method)(A...), const Json& args, const ReadContext& ctx,
                   std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> values{};
    (ValueTraits<std::decay_t<A>>::read(args[I], std::get<I>(values), ctx), ...);
    if constexpr (std::is_void_v<R>) {
      (target.*method)(std::get<I>(values)...);
      return nullptr;
    } else if constexpr (std::is_same_v<R, Routine>) {
      // A stepped routine is started on its own component, as a UI binding would.
      target.startRoutine((target.*method)(std::get<I>(values)...));
      return nullptr;
    } else {
      return ValueTraits<std::decay_t<R>>::write((target.*method)(std::get<I>(values)...));
    }
  }

  ComponentType& type_;
};

template <class C>
struct TypeDescription {
  static void describe(Registration<C>& r);
};

template <class C>
bool registerComponent(const char* name) {
  ComponentType& type =
      Registry::instance().add(name, typeid(C), [] { return std::unique_ptr<Component>(new C()); });
  Registration<C> registration(type);
  TypeDescription<C>::describe(registration);
  return true;
}

}  // namespace zindelo

// In the class body: lets the registration block reach private members.
#define ZINDELO_COMPONENT(Type) friend struct ::zindelo::TypeDescription<Type>

// In the component's source file, at namespace scope of the class, followed
// by a block that describes the type through `r`.
#define ZINDELO_REGISTER(Type)                                                              \
  template <>                                                                               \
  void zindelo::TypeDescription<Type>::describe(::zindelo::Registration<Type>& r);          \
  namespace {                                                                               \
  [[maybe_unused]] const bool registered##Type = ::zindelo::registerComponent<Type>(#Type); \
  }                                                                                         \
  template <>                                                                               \
  void zindelo::TypeDescription<Type>::describe([[maybe_unused]] ::zindelo::Registration<Type>& r)
