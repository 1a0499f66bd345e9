#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace furrow {

class AssetCatalog;
class GameObject;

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
    /// The catalog asset names are found in: that of the engine the values are for.
    virtual AssetCatalog& assets() = 0;
    /// Values typed as text (scenario scripts) are parsed; scene files must use JSON types.
    bool fromText = false;
};

/// Reads, shows and follows field values of type T: the general forms in FieldCodec.h, a value
/// type's own in a codec header beside it (Vector2Codec.h, ColorCodec.h).
template <class T, class Enable = void>
struct FieldCodec;

}  // namespace furrow
