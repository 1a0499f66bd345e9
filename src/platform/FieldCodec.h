#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Assets.h"
#include "platform/EngineFwd.h"
#include "platform/FieldContext.h"
#include "platform/GameObject.h"
#include "platform/NumberText.h"
#include "platform/Vector3.h"

// The codecs see a scene value only through the functions declared here and defined in
// FieldCodec.cpp, so a file that registers fields does not parse the JSON library.
namespace furrow {

namespace detail {
/// Throws the FieldError "expected WANTED, got VALUE", VALUE shown short and on one line.
[[noreturn]] void WrongType(const char* wanted, const nlohmann::json& j);
/// A number (or, from text, a word that reads as one); a FieldError naming `wanted` otherwise.
double ParseNumber(const nlohmann::json& j, const FieldContext& ctx, const char* wanted);
/// A number that fits a float; a FieldError for one that does not (3.5e38, or "inf" from text).
float ParseFloat(const nlohmann::json& j, const FieldContext& ctx);
/// The entries of a list value; a FieldError when j is no list.
std::size_t ListSize(const nlohmann::json& j);
const nlohmann::json& ListItem(const nlohmann::json& j, std::size_t i);
/// A FieldError unless j is an object of fields.
void ExpectRecord(const nlohmann::json& j);
/// The value of a record's field `name`, or nullptr when it is left out.
const nlohmann::json* RecordField(const nlohmann::json& j, const char* name);
/// A FieldError naming the first key of j that is not in `known`.
void RejectUnknownFields(const nlohmann::json& j, const std::vector<std::string>& known);
/// The name a reference value gives, or nullptr for unset (null, or "none" from text); a
/// FieldError naming `wanted` for anything but a string.
const std::string* ReferenceName(const nlohmann::json& j, const FieldContext& ctx, const char* wanted);
/// The registered name of a component type, for "has no BoxCollider".
std::string ComponentTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class RecordBuilder;

namespace detail {
template <class T>
concept Record = requires(RecordBuilder<T>& r) { T::Describe(r); };
}  // namespace detail

template <>
struct FieldCodec<int> {
    static void Read(int& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const int& v) { return std::to_string(v); }
};

/// Finite numbers within the float's range; a larger one is an error, never infinity.
template <>
struct FieldCodec<float> {
    static void Read(float& out, const nlohmann::json& j, FieldContext& ctx) { out = detail::ParseFloat(j, ctx); }
    static std::string Show(const float& v) { return detail::ShowNumber(v); }
};

template <>
struct FieldCodec<double> {
    static void Read(double& out, const nlohmann::json& j, FieldContext& ctx) {
        out = detail::ParseNumber(j, ctx, "a number");
    }
    static std::string Show(const double& v) { return detail::ShowNumber(v); }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const bool& v) { return v ? "true" : "false"; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const std::string& v) { return v; }
};

/// [x, y, z]; scenario scripts may write "x y z".
template <>
struct FieldCodec<Vector3> {
    static void Read(Vector3& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(const Vector3& v) {
        return detail::ShowNumber(v.x) + " " + detail::ShowNumber(v.y) + " " + detail::ShowNumber(v.z);
    }
};

/// Object references: a path string ("/GamePlay/Levels/Level3"), or null / "none" for unset.
template <>
struct FieldCodec<GameObject*> {
    static void Read(GameObject*& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string Show(GameObject* const& v) { return v ? v->Path() : "none"; }
    static GameObject* Object(GameObject* const& v) { return v; }
};

template <>
struct FieldCodec<Transform*> {
    static void Read(Transform*& out, const nlohmann::json& j, FieldContext& ctx) {
        GameObject* o = nullptr;
        FieldCodec<GameObject*>::Read(o, j, ctx);
        out = o ? &o->transform() : nullptr;
    }
    static std::string Show(Transform* const& v) { return v ? v->gameObject().Path() : "none"; }
    static GameObject* Object(Transform* const& v) { return v ? &v->gameObject() : nullptr; }
};

/// A component reference: the path of an object that carries a component of that type.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(T*& out, const nlohmann::json& j, FieldContext& ctx) {
        GameObject* o = nullptr;
        FieldCodec<GameObject*>::Read(o, j, ctx);
        out = o ? o->GetComponent<T>() : nullptr;
        if (o && !out) throw FieldError("\"" + o->Path() + "\" has no " + ComponentLabel());
    }
    static std::string Show(T* const& v) { return v ? v->gameObject().Path() : "none"; }
    static GameObject* Object(T* const& v) { return v ? &v->gameObject() : nullptr; }
    static std::string ComponentLabel() { return detail::ComponentTypeName(typeid(T)); }
};

/// A reference held as a handle: written as the pointer it wraps, and null once its target is gone.
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(Handle<T>& out, const nlohmann::json& j, FieldContext& ctx) {
        T* p = nullptr;
        FieldCodec<T*>::Read(p, j, ctx);
        out = p;
    }
    static std::string Show(const Handle<T>& v) { return FieldCodec<T*>::Show(v.get()); }
    static GameObject* Object(const Handle<T>& v) { return FieldCodec<T*>::Object(v.get()); }
};

/// An asset reference: its name in the catalog, or null.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(T*& out, const nlohmann::json& j, FieldContext& ctx) {
        const std::string* name = detail::ReferenceName(j, ctx, "an asset name");
        out = name ? ctx.assets().Find<T>(*name) : nullptr;
        if (name && !out) throw FieldError(std::string("no ") + AssetKindName<T>() + " named \"" + *name + "\"");
    }
    static std::string Show(T* const& v) { return v ? v->name : "none"; }
};

/// Lists: a JSON array of the element's form.
template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& out, const nlohmann::json& j, FieldContext& ctx) {
        std::vector<E> values(detail::ListSize(j));
        for (std::size_t i = 0; i < values.size(); ++i) {
            try {
                FieldCodec<E>::Read(values[i], detail::ListItem(j, i), ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        out = std::move(values);
    }
    static std::string Show(const std::vector<E>& v) {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldCodec<E>::Show(v[i]);
        return s + "]";
    }
    static GameObject* ObjectAt(const std::vector<E>& v, std::size_t i)
        requires requires(const E& e) { FieldCodec<E>::Object(e); }
    {
        return i < v.size() ? FieldCodec<E>::Object(v[i]) : nullptr;
    }
};

/// Plain records (a struct with `static void Describe(auto& r)`): a JSON object of fields.
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(const nlohmann::json* in, T* out, FieldContext* ctx, std::string* shown)
        : in_(in), out_(out), ctx_(ctx), shown_(shown) {}
    template <class M>
    RecordBuilder& Field(const char* name, M T::*member) {
        if (in_) {
            if (const nlohmann::json* value = detail::RecordField(*in_, name)) {
                try {
                    FieldCodec<M>::Read(out_->*member, *value, *ctx_);
                } catch (const FieldError& e) {
                    throw FieldError(std::string(name) + ": " + e.what());
                }
            }
            known_.push_back(name);
        }
        if (shown_) *shown_ += std::string(shown_->empty() ? "" : ", ") + name + ": " + FieldCodec<M>::Show(out_->*member);
        return *this;
    }
    void CheckUnknown() const { detail::RejectUnknownFields(*in_, known_); }

private:
    const nlohmann::json* in_;
    T* out_;
    FieldContext* ctx_;
    std::string* shown_;
    std::vector<std::string> known_;
};

template <detail::Record T>
struct FieldCodec<T> {
    static void Read(T& out, const nlohmann::json& j, FieldContext& ctx) {
        detail::ExpectRecord(j);
        T value{};
        RecordBuilder<T> builder(&j, &value, &ctx, nullptr);
        T::Describe(builder);
        builder.CheckUnknown();
        out = std::move(value);
    }
    static std::string Show(const T& v) {
        std::string shown;
        RecordBuilder<T> builder(nullptr, const_cast<T*>(&v), nullptr, &shown);
        T::Describe(builder);
        return "{" + shown + "}";
    }
};

}  // namespace furrow
