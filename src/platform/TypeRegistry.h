#pragma once
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/Assets.h"
#include "platform/EngineFwd.h"
#include "platform/FieldContext.h"
#include "platform/GameObject.h"
#include "platform/NumberText.h"
#include "platform/SceneError.h"
#include "platform/Sequence.h"

namespace furrow {

/// An argument of a registered operation: a number, a text or an object.
using Value = std::variant<std::monostate, double, std::string, GameObject*>;

/// How an operation parameter is written in a scene's click binding or a scenario's `call`.
enum class ArgKind { Number, Text, Bool, Object };

/// What a scene must give a field for the code that uses it; `furrow validate` reads it.
struct FieldNeed {
    /// Optional: the code copes with an unset reference. Runtime: the code sets it, never the scene.
    enum class Use { Required, Optional, Runtime } use = Use::Required;
    /// A bool field of the same component: the reference is needed only while that one is true.
    std::string when;
    /// Components the referenced object must carry (registered types), each with its test.
    std::vector<std::pair<const std::type_info*, bool (*)(const GameObject&)>> components;
    /// The exact number of entries of a list; -1 for any number but none (or any at all, below).
    int entries = -1;
    bool mayBeEmpty = false;
    /// The referenced button gets its click handler from the code, so an empty click list is right.
    bool bindsClick = false;
    /// The referenced object (each entry, for a list) has at least this many children, because the
    /// code reaches them by index; `childrenWhy` says what they are.
    int children = 0;
    std::string childrenWhy;
    /// Direct children the code finds by name on the referenced object.
    std::vector<std::string> namedChildren;
    /// A list that must be as long as another: a field of the same component ("SkinPrice"), or
    /// "Type.field" of that type's first component among the scenes checked together.
    std::string sameLengthAs;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<std::string(const Component&)> show;
    /// The object a reference field names (index -1 for a single reference); null when not a reference.
    std::function<GameObject*(const Component&, int index)> object;
    /// Where the field lives inside a component; null for a field read through accessors.
    std::function<const void*(const Component&)> address;
    /// The asset a reference field names (index -1 for a single reference); null when not an asset reference.
    std::function<const Asset*(const Component&, int index)> asset;
    /// The number of entries of a list field; null when the field is no list.
    std::function<std::size_t(const Component&)> size;
    FieldNeed need;

    /// Sets the field from a scenario script's word: lists and records as JSON, anything else as
    /// the word itself; a FieldError when it does not read.
    void ReadText(Component& c, const std::string& text, FieldContext& ctx) const;
};

struct OperationInfo {
    std::string name;
    std::vector<ArgKind> params;
    bool isSequence = false;
    std::function<void(Component&, const std::vector<Value>&)> call;
};

/// A registered component type: its name, factory, fields and public operations.
class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::unique_ptr<Component> Create() const;
    const FieldInfo* FindField(const std::string& field) const;
    const OperationInfo* FindOperation(const std::string& op) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    std::type_index cppType() const { return cppType_; }
    /// The operations this type's code schedules by name (`Invoke(name, delay)`).
    const std::vector<std::string>& callsLater() const { return callsLater_; }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    ComponentType(std::string name, std::type_index cpp) : name_(std::move(name)), cppType_(cpp) {}
    /// Every component's `enabled`, registered here so that a type without fields needs no codecs.
    void AddEnabledField();

    std::string name_;
    std::type_index cppType_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::vector<std::string> callsLater_;
};

namespace detail {
template <class M>
constexpr bool kIsList = false;
template <class E>
constexpr bool kIsList<std::vector<E>> = true;
template <class M>
constexpr bool kIsAsset = std::is_pointer_v<M> && std::is_base_of_v<Asset, std::remove_pointer_t<M>>;
template <class M>
constexpr bool kIsAssetList = false;
template <class E>
constexpr bool kIsAssetList<std::vector<E>> = kIsAsset<E>;

template <class A>
constexpr ArgKind KindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_arithmetic_v<D>) return ArgKind::Number;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::Text;
    else return ArgKind::Object;
}

[[noreturn]] void BadArgument(const std::string& why);

template <class A>
std::remove_cvref_t<A> ArgFrom(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_arithmetic_v<D>) {
        auto* d = std::get_if<double>(&v);
        if (!d) BadArgument("expected a number");
        // A number the parameter cannot hold is refused: converting it would be undefined.
        if constexpr (std::is_floating_point_v<D>) {
            if (!(std::fabs(*d) <= std::numeric_limits<D>::max())) BadArgument(ShowNumber(*d) + " is out of range");
        } else if constexpr (!std::is_same_v<D, bool>) {
            const double top = std::ldexp(1.0, std::numeric_limits<D>::digits);
            if (!(*d >= (std::is_signed_v<D> ? -top : 0.0) && *d < top)) BadArgument(ShowNumber(*d) + " is out of range");
        }
        return static_cast<D>(*d);
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* d = std::get_if<double>(&v)) return ShowNumber(*d);
        BadArgument("expected a text");
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        if (auto* o = std::get_if<GameObject*>(&v)) return *o;
        BadArgument("expected an object");
    } else {
        static_assert(std::is_pointer_v<D>, "operation parameters: numbers, bool, std::string, objects, components");
        using C = std::remove_pointer_t<D>;
        auto* o = std::get_if<GameObject*>(&v);
        if (!o) BadArgument("expected an object");
        if (!*o) return nullptr;
        if (auto* c = (*o)->GetComponent<C>()) return c;
        BadArgument("\"" + (*o)->Path() + "\" lacks the component the operation needs");
    }
}
}  // namespace detail

/// Describes one component type: `registry.Add<GameManager>("GameManager").Field("canves", &GameManager::canves)
/// .Op("CompleteLevel", &GameManager::CompleteLevel)`. A file that registers fields includes
/// platform/FieldCodec.h, and the codec header of any value type it names (ColorCodec.h, ...).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M, class B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Field(const char* name, M B::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldCodec<M>::Read(static_cast<T&>(c).*member, j, ctx);
        };
        f.show = [member](const Component& c) { return FieldCodec<M>::Show(static_cast<const T&>(c).*member); };
        f.address = [member](const Component& c) -> const void* { return &(static_cast<const T&>(c).*member); };
        if constexpr (requires(const M& m) { FieldCodec<M>::Object(m); })
            f.object = [member](const Component& c, int) { return FieldCodec<M>::Object(static_cast<const T&>(c).*member); };
        else if constexpr (requires(const M& m) { FieldCodec<M>::ObjectAt(m, 0); })
            f.object = [member](const Component& c, int i) {
                return i < 0 ? nullptr : FieldCodec<M>::ObjectAt(static_cast<const T&>(c).*member, static_cast<std::size_t>(i));
            };
        if constexpr (detail::kIsAsset<M>)
            f.asset = [member](const Component& c, int) -> const Asset* { return static_cast<const T&>(c).*member; };
        else if constexpr (detail::kIsAssetList<M>)
            f.asset = [member](const Component& c, int i) -> const Asset* {
                const M& list = static_cast<const T&>(c).*member;
                return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
            };
        if constexpr (detail::kIsList<M>)
            f.size = [member](const Component& c) { return (static_cast<const T&>(c).*member).size(); };
        last_ = Replace(type_.fields_, std::move(f));
        return *this;
    }

    // What the scene must give the field registered last (see FieldNeed).
    TypeBuilder& Optional() { return Need([](FieldNeed& n) { n.use = FieldNeed::Use::Optional; }); }
    TypeBuilder& Runtime() { return Need([](FieldNeed& n) { n.use = FieldNeed::Use::Runtime; }); }
    TypeBuilder& NeededWhen(const char* boolField) { return Need([&](FieldNeed& n) { n.when = boolField; }); }
    TypeBuilder& Entries(int count) { return Need([&](FieldNeed& n) { n.entries = count; }); }
    TypeBuilder& MayBeEmpty() { return Need([](FieldNeed& n) { n.mayBeEmpty = true; }); }
    TypeBuilder& BindsClick() { return Need([](FieldNeed& n) { n.bindsClick = true; }); }
    TypeBuilder& Children(int count, const char* why) {
        return Need([&](FieldNeed& n) {
            n.children = count;
            n.childrenWhy = why;
        });
    }
    TypeBuilder& ChildNamed(const char* name) { return Need([&](FieldNeed& n) { n.namedChildren.emplace_back(name); }); }
    TypeBuilder& SameLengthAs(const char* field) { return Need([&](FieldNeed& n) { n.sameLengthAs = field; }); }
    template <class... C>
    TypeBuilder& With() {
        return Need([](FieldNeed& n) {
            (n.components.emplace_back(&typeid(C), +[](const GameObject& o) { return o.GetComponent<C>() != nullptr; }), ...);
        });
    }
    /// Names the operations this type's code schedules by name, so that they can be checked.
    template <class... S>
    TypeBuilder& CallsLater(S... names) {
        type_.callsLater_ = {std::string(names)...};
        return *this;
    }

    /// A field read and written through accessors (e.g. `enabled`).
    template <class V, class B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Property(const char* name, V (B::*get)() const, void (B::*set)(V)) {
        FieldInfo f;
        f.name = name;
        f.read = [set](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            std::remove_cvref_t<V> v{};
            FieldCodec<std::remove_cvref_t<V>>::Read(v, j, ctx);
            (static_cast<T&>(c).*set)(v);
        };
        f.show = [get](const Component& c) {
            return FieldCodec<std::remove_cvref_t<V>>::Show((static_cast<const T&>(c).*get)());
        };
        last_ = Replace(type_.fields_, std::move(f));
        return *this;
    }

    /// A public operation; one returning Sequence is started on the component when called.
    template <class R, class B, class... A>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Op(const char* name, R (B::*fn)(A...)) {
        OperationInfo op{name, {detail::KindOf<A>()...}, std::is_same_v<R, Sequence>, {}};
        op.call = [fn](Component& c, const std::vector<Value>& args) {
            if (args.size() != sizeof...(A)) detail::BadArgument("takes " + std::to_string(sizeof...(A)) + " argument(s)");
            Invoke(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        Replace(type_.operations_, std::move(op));
        return *this;
    }

    /// Takes the fields and operations of an already registered base type.
    template <class Base>
    TypeBuilder& Inherit();

private:
    template <class R, class B, class... A, std::size_t... I>
    static void Invoke(T& self, R (B::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
        if constexpr (std::is_same_v<R, Sequence>) self.StartCoroutine((self.*fn)(detail::ArgFrom<A>(args[I])...));
        else (self.*fn)(detail::ArgFrom<A>(args[I])...);
    }
    template <class Info>
    static std::size_t Replace(std::vector<Info>& list, Info info) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == info.name) {
                list[i] = std::move(info);
                return i;
            }
        list.push_back(std::move(info));
        return list.size() - 1;
    }
    template <class F>
    TypeBuilder& Need(F&& change) {
        assert(last_ < type_.fields_.size() && "a field's needs follow its Field");
        change(type_.fields_[last_].need);
        return *this;
    }
    ComponentType& type_;
    std::size_t last_ = static_cast<std::size_t>(-1);
};

/// Every component type the scenes may name: a description of code, filled once per process and
/// shared by every run. Platform types register through RegisterPlatformTypes, game types through
/// the game's own registration function.
class TypeRegistry {
public:
    /// The process's registry, holding the engine's own types from its first use.
    static TypeRegistry& Instance();

    template <class T>
    TypeBuilder<T> Add(const std::string& name) {
        auto& slot = byName_[name];
        if (!slot) slot.reset(new ComponentType(name, typeid(T)));
        slot->factory_ = [] { return std::make_unique<T>(); };
        byType_.insert_or_assign(std::type_index(typeid(T)), slot.get());
        slot->AddEnabledField();
        return TypeBuilder<T>(*slot);
    }
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(const std::type_info& type) const;
    template <class T>
    std::string NameOf() const {
        auto* t = Find(typeid(T));
        return t ? t->name() : typeid(T).name();
    }
    /// Calls a registered operation on c (by c's own type); a SceneError when unknown.
    void Call(Component& c, const std::string& op, const std::vector<Value>& args) const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    const ComponentType* base = TypeRegistry::Instance().Find(typeid(Base));
    if (!base) return *this;
    for (const FieldInfo& f : base->fields()) Replace(type_.fields_, f);
    for (const OperationInfo& op : base->operations()) Replace(type_.operations_, op);
    return *this;
}

/// The T on object; a SceneError naming the object and T's registered name when it has none.
template <class T>
T& RequireComponent(GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) throw SceneError("\"" + object.Path() + "\" has no " + TypeRegistry::Instance().NameOf<T>());
    return *component;
}

/// Registers the engine's own component types (colliders, UI widgets, renderers, ...); the
/// process's registry is filled with them on its first use.
void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace furrow
