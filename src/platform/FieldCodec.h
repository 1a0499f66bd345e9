#pragma once
#include <charconv>
#include <cmath>
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vector3.h"

namespace furrow {

/// What is wrong with one field value; the loader adds file, object path and field name.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Resolves the references a field value names. The scene loader resolves object paths against
/// the scene being built; the scenario runner resolves its richer REF forms.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// The object named by ref, or nullptr when nothing matches.
    virtual GameObject* ResolveObject(const std::string& ref) = 0;
    /// Values typed as text (scenario scripts) are parsed; scene files must use JSON types.
    bool fromText = false;
};

/// Reads, shows and follows field values of type T. Specialised below for every field type.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
inline std::string ShowNumber(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}
inline std::string TypeNameOf(const nlohmann::json& j) { return j.type_name(); }
[[noreturn]] inline void WrongType(const char* wanted, const nlohmann::json& j) {
    throw FieldError(std::string("expected ") + wanted + ", got " + (j.is_string() ? "\"" + j.get<std::string>() + "\"" : j.dump()));
}
inline double ParseNumber(const nlohmann::json& j, const FieldContext& ctx, const char* wanted) {
    if (j.is_number()) return j.get<double>();
    if (ctx.fromText && j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec == std::errc() && end == s.data() + s.size()) return v;
    }
    WrongType(wanted, j);
}
}  // namespace detail

template <class T>
class RecordBuilder;

namespace detail {
template <class T>
concept Record = requires(RecordBuilder<T>& r) { T::Describe(r); };
}  // namespace detail

template <>
struct FieldCodec<int> {
    static void Read(int& out, const nlohmann::json& j, FieldContext& ctx) {
        double v = detail::ParseNumber(j, ctx, "an integer");
        if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) detail::WrongType("an integer", j);
        out = static_cast<int>(v);
    }
    static std::string Show(const int& v) { return std::to_string(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const nlohmann::json& j, FieldContext& ctx) {
        out = static_cast<T>(detail::ParseNumber(j, ctx, "a number"));
    }
    static std::string Show(const T& v) { return detail::ShowNumber(v); }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_boolean()) {
            out = j.get<bool>();
            return;
        }
        if (ctx.fromText && j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if (s == "true" || s == "yes" || s == "1") { out = true; return; }
            if (s == "false" || s == "no" || s == "0") { out = false; return; }
        }
        detail::WrongType("true or false", j);
    }
    static std::string Show(const bool& v) { return v ? "true" : "false"; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_string()) detail::WrongType("a string", j);
        out = j.get<std::string>();
    }
    static std::string Show(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(Vector3& out, const nlohmann::json& j, FieldContext& ctx) {
        if (ctx.fromText && j.is_string()) {
            std::string s = j.get<std::string>();
            for (char& ch : s)
                if (ch == ',' || ch == '(' || ch == ')') ch = ' ';
            nlohmann::json parts = nlohmann::json::array();
            std::size_t pos = 0;
            while ((pos = s.find_first_not_of(' ', pos)) != std::string::npos) {
                std::size_t end = s.find(' ', pos);
                parts.push_back(s.substr(pos, end - pos));
                pos = end;
            }
            Read(out, parts, ctx);
            return;
        }
        if (!j.is_array() || j.size() != 3) detail::WrongType("[x, y, z]", j);
        out = {static_cast<float>(detail::ParseNumber(j[0], ctx, "a number")),
               static_cast<float>(detail::ParseNumber(j[1], ctx, "a number")),
               static_cast<float>(detail::ParseNumber(j[2], ctx, "a number"))};
    }
    static std::string Show(const Vector3& v) {
        return detail::ShowNumber(v.x) + " " + detail::ShowNumber(v.y) + " " + detail::ShowNumber(v.z);
    }
};

/// Object references: a path string ("/GamePlay/Levels/Level3"), or null / "none" for unset.
template <>
struct FieldCodec<GameObject*> {
    static void Read(GameObject*& out, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null() || (ctx.fromText && j == "none")) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) detail::WrongType("an object path", j);
        out = ctx.ResolveObject(j.get<std::string>());
        if (!out) throw FieldError("no object at \"" + j.get<std::string>() + "\"");
    }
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
    static std::string ComponentLabel();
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
        if (j.is_null() || (ctx.fromText && j == "none")) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) detail::WrongType("an asset name", j);
        out = AssetCatalog::Instance().Find<T>(j.get<std::string>());
        if (!out) throw FieldError(std::string("no ") + AssetKindName<T>() + " named \"" + j.get<std::string>() + "\"");
    }
    static std::string Show(T* const& v) { return v ? v->name : "none"; }
};

/// Lists: a JSON array of the element's form.
template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& out, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) detail::WrongType("a list", j);
        std::vector<E> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<E>::Read(values[i], j[i], ctx);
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

/// Plain records (a struct with `static void Describe(RecordBuilder<T>&)`): a JSON object of fields.
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(const nlohmann::json* in, T* out, FieldContext* ctx, std::string* shown)
        : in_(in), out_(out), ctx_(ctx), shown_(shown) {}
    template <class M>
    RecordBuilder& Field(const char* name, M T::*member) {
        if (in_) {
            auto it = in_->find(name);
            if (it != in_->end()) {
                try {
                    FieldCodec<M>::Read(out_->*member, *it, *ctx_);
                } catch (const FieldError& e) {
                    throw FieldError(std::string(name) + ": " + e.what());
                }
            }
            known_.push_back(name);
        }
        if (shown_) *shown_ += std::string(shown_->empty() ? "" : ", ") + name + ": " + FieldCodec<M>::Show(out_->*member);
        return *this;
    }
    void CheckUnknown() const {
        for (auto& [key, value] : in_->items())
            if (std::find(known_.begin(), known_.end(), key) == known_.end()) throw FieldError(key + ": unknown field");
    }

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
        if (!j.is_object()) detail::WrongType("an object of fields", j);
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
